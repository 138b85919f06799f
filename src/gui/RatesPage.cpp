#include "RatesPage.h"

#include "DataModule.h"
#include "LinkLabel.h"
#include "Settings.h"
#include "UiFonts.h"
#include "UrlOpener.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {
template <typename W>
W *place(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *widget = new W(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(arialFont(17, true));
    l->move(left, top);
    l->adjustSize();
    return l;
}

void insertSorted(QComboBox *box, const QString &text)
{
    if (box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive) >= 0)
        return;
    int at = 0;
    while (at < box->count() && QString::compare(box->itemText(at), text, Qt::CaseInsensitive) <= 0)
        ++at;
    box->insertItem(at, text);
}
} // namespace

RatesPage::RatesPage(Settings &settings, DataModule &data, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_data(data)
{
    setObjectName(QStringLiteral("TabSheet1"));
    setFont(arialFont(13));

    auto *top = new QWidget;
    top->setMinimumHeight(330);

    label(top, "Label9", QStringLiteral("Na dan:"), 16, 8);
    m_cbxDatum = place<QComboBox>(top, "cbxDatum", 16, 32, 145, 31);
    label(top, "Label10", QStringLiteral("Broj decimalnih mesta:"), 312, 8);
    m_edtBrDec = place<QLineEdit>(top, "edtBrDec", 312, 32, 137, 31);
    m_edtBrDec->setText(QStringLiteral("2"));
    m_edtBrDec->setToolTip(QStringLiteral("Broj decimalnih mesta koje zelite da vidite u rezultatu izracunavanja kursa"));
    label(top, "Label11", QStringLiteral("Valuta:"), 16, 72);
    label(top, "Label12", QStringLiteral("Oznaka:"), 80, 72);
    label(top, "Label13", QStringLiteral("Naziv zemlje:"), 232, 72);
    m_edtValuta = place<QLineEdit>(top, "edtValuta", 16, 96, 57, 31);
    m_cbxOznaka = place<QComboBox>(top, "cbxOznaka", 80, 96, 145, 31);
    m_cbxOznaka->setEditable(true);
    m_cbxOznaka->setInsertPolicy(QComboBox::NoInsert);
    m_cbxNazivZemlje = place<QComboBox>(top, "cbxNazivZemlje", 232, 96, 217, 31);
    m_cbxNazivZemlje->setEditable(true);
    m_cbxNazivZemlje->setInsertPolicy(QComboBox::NoInsert);
    for (QWidget *box : {static_cast<QWidget *>(m_cbxDatum), static_cast<QWidget *>(m_edtBrDec),
                         static_cast<QWidget *>(m_edtValuta), static_cast<QWidget *>(m_cbxOznaka),
                         static_cast<QWidget *>(m_cbxNazivZemlje)})
        box->setFont(arialFont(20));

    auto *bPutanja = place<QPushButton>(top, "bPutanja", 16, 285, 241, 41);
    bPutanja->setText(QStringLiteral("Promeni putanju ka bazi"));
    bPutanja->setFont(arialFont(20));
    bPutanja->setToolTip(QStringLiteral("Klikom na ovim dugmetom menjate putanju gde se nalazi baza, "
                                        "time mozete da pristupite bazi preko mreze"));
    connect(bPutanja, &QPushButton::clicked, this, &RatesPage::pathChangeRequested);
    auto *bAzuriraj = place<QPushButton>(top, "bAzuriraj", 272, 285, 81, 41);
    bAzuriraj->setText(QStringLiteral("Ažuriraj"));
    bAzuriraj->setFont(arialFont(20));
    bAzuriraj->setToolTip(QStringLiteral("Klikom na ovo dugme preuzimate kursnu listu NBS-a za željeni datum"));
    auto *bZatvori = place<QPushButton>(top, "bZatvori", 368, 285, 81, 41);
    bZatvori->setText(QStringLiteral("Zatvori"));
    bZatvori->setFont(arialFont(20));
    connect(bZatvori, &QPushButton::clicked, this, &RatesPage::closeRequested);
    auto *label14 = new LinkLabel(settings.authorWebSite(), top);
    label14->setObjectName(QStringLiteral("Label14"));
    label14->move(496, 312);
    label14->adjustSize();
    connect(label14, &LinkLabel::clicked, this, [this] { UrlOpener::open(QUrl(m_settings.authorWebSite())); });

    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_data.adsKurs());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    splitter->setHandleWidth(7);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(top);
    splitter->addWidget(m_grid);
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    splitter->setSizes({330, 164});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);
}

void RatesPage::setDecimalPlacesText(const QString &places)
{
    m_edtBrDec->setText(places);
}

void RatesPage::fillLists(const QStringList &codes, const QStringList &countries, const QList<QDate> &dates)
{
    m_cbxOznaka->clear();
    m_cbxNazivZemlje->clear();
    m_cbxDatum->clear();
    for (const QString &code : codes)
        insertSorted(m_cbxOznaka, code);
    for (const QString &country : countries)
        insertSorted(m_cbxNazivZemlje, country);
    const QLocale locale = QLocale::system();
    for (const QDate &date : dates)
        m_cbxDatum->addItem(locale.toString(date, QLocale::ShortFormat), date);
    m_cbxDatum->setCurrentIndex(m_cbxDatum->count() - 1);
}

QDate RatesPage::selectedDate() const
{
    return m_cbxDatum->currentData().toDate();
}

void RatesPage::openRateView()
{
    m_data.openRateView(selectedDate());
}

void RatesPage::showCurrencyCode(const QString &code)
{
    m_cbxOznaka->setEditText(code);
    cbxOznakaExit();
}

void RatesPage::cbxOznakaExit()
{
}

bool RatesPage::runStartUpOffer()
{
    return false;
}
