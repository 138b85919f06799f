#include "RatesPage.h"

#include "DayListModel.h"
#include "ui_RatesPage.h"

#include "Application.h"
#include "base/Clock.h"
#include "DataModule.h"
#include "DateDialog.h"
#include "DisplayFormat.h"
#include "DocumentPrinter.h"
#include "GridLook.h"
#include "LinkLabel.h"
#include "RateGridModel.h"
#include "rates/RateFreshness.h"
#include "rates/RateLookup.h"
#include "base/NumberFormat.h"
#include "base/Settings.h"
#include "StatusLine.h"
#include "base/SerbianText.h"
#include "UiFonts.h"
#include "UrlOpener.h"
#include "print/PrintedDocuments.h"
#include "YUMessageDlg.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTextDocument>
#include <QValidator>

using RateConverter::Box;

namespace {

// Accepts the empty text and whole numbers of decimal places from 0 to
// NumberFormat::MaxDecimals; an edit that would make anything else is undone.
class DecimalPlacesValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        return NumberFormat::resultDecimals(input) ? Acceptable : Invalid;
    }
};

// The page's width in its designed form: the amount and result boxes keep
// their distance to its right edge, and so do the labels placed there.
constexpr int DesignWidth = 799;
constexpr int BoxLeft = 352;
constexpr int BoxRightGap = DesignWidth - (352 + 388);
constexpr int RightLabelGap = DesignWidth - 750;
// The status line's room right of the decimal places, down to the amount box.
constexpr int StatusRoomHeight = 130 - 40;

// Each text once, in Serbian alphabetical order.
void fillSorted(QComboBox *box, const QStringList &texts)
{
    QStringList items = texts;
    items.removeDuplicates();
    SerbianText::sort(items);
    box->addItems(items);
}

} // namespace

void RatesPage::setControlFonts(Ui::RatesPage &ui)
{
    // Labels size themselves to their text, as the value labels do.
    for (QLabel *label : ui.pnlKurs->findChildren<QLabel *>()) {
        label->setFont(arialFont(17, true));
        label->adjustSize();
    }
    for (QWidget *box : {static_cast<QWidget *>(ui.cbxDatum), static_cast<QWidget *>(ui.edtBrDec),
                         static_cast<QWidget *>(ui.edtValuta), static_cast<QWidget *>(ui.cbxOznaka),
                         static_cast<QWidget *>(ui.cbxNazivZemlje), static_cast<QWidget *>(ui.edtCifra),
                         static_cast<QWidget *>(ui.edtKupovniRez), static_cast<QWidget *>(ui.edtSrednjiRez),
                         static_cast<QWidget *>(ui.edtProdajniRez), static_cast<QWidget *>(ui.bPutanja),
                         static_cast<QWidget *>(ui.bAzuriraj), static_cast<QWidget *>(ui.bZatvori)})
        box->setFont(arialFont(20));
}

RatesPage::RatesPage(Settings &settings, DataModule &data, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_data(data)
    , m_ui(new Ui::RatesPage)
    , m_gridModel(new RateGridModel(this))
    , m_decimalPlaces(QStringLiteral("2"))
{
    // The page's font first, so its controls are made with it and not
    // laid out again for it.
    setFont(arialFont(13));
    m_ui->setupUi(this);
    m_days = new DayListModel(this);
    m_ui->cbxDatum->setModel(m_days);
    // Every day's text has the same width: the list need not measure them
    // all (thousands of days of history) to size itself.
    m_ui->cbxDatum->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_ui->cbxDatum->setMinimumContentsLength(10);
    setControlFonts(*m_ui);
    // The box takes no digit that would make it more decimals than a result
    // can show; the key filter below keeps out everything but digits.
    m_ui->edtBrDec->setValidator(new DecimalPlacesValidator(m_ui->edtBrDec));

    auto *label14 = new LinkLabel(settings.authorWebSite(), m_ui->pnlKurs);
    label14->setObjectName(QStringLiteral("Label14"));
    label14->move(496, 312);
    label14->adjustSize();
    // What the last download stored, right of the decimal places.
    m_status = StatusLine::place(m_ui->pnlKurs, "lStatusKurs", 464, 40, 330);
    // Which day's list the grid below shows, just above it.
    m_gridDay = StatusLine::place(m_ui->pnlKurs, "lKursnaLista", 464, 290, 330);

    // Old lists: a line with the newest stored day and a button for today's
    // list, right of the currency boxes. It asks nothing and blocks nothing.
    m_stale = new QWidget(m_ui->pnlKurs);
    m_stale->setObjectName(QStringLiteral("pnlZastarelo"));
    m_stale->setGeometry(464, 76, 330, 44);
    auto *staleLayout = new QHBoxLayout(m_stale);
    staleLayout->setContentsMargins(0, 0, 0, 0);
    m_staleText = new QLabel(m_stale);
    m_staleText->setObjectName(QStringLiteral("lZastarelo"));
    m_staleText->setFont(arialFont(13));
    m_staleText->setWordWrap(true);
    m_staleText->setTextFormat(Qt::PlainText);
    m_fetchToday = new QPushButton(tr("Preuzmi današnju"), m_stale);
    m_fetchToday->setObjectName(QStringLiteral("bPreuzmiDanasnju"));
    m_fetchToday->setFont(arialFont(13));
    m_fetchToday->setAutoDefault(false);
    staleLayout->addWidget(m_staleText, 1);
    staleLayout->addWidget(m_fetchToday, 0);
    m_stale->hide();
    connect(m_fetchToday, &QPushButton::clicked, this, &RatesPage::bPreuzmiDanasnjuClick);
    placePrintButton();

    connect(label14, &LinkLabel::clicked, this, [this] { UrlOpener::open(QUrl(m_settings.authorWebSite())); });

    m_gridModel->setSourceModel(m_data.adsKurs());
    m_ui->DBGrid1->setModel(m_gridModel);
    m_ui->DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_ui->DBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_ui->DBGrid1->verticalHeader()->setFixedWidth(12);
    GridLook::fitToFont(m_ui->DBGrid1);
    connect(m_gridModel, &QAbstractItemModel::modelReset, this, &RatesPage::applyGridColumns);
    applyGridColumns();
    connect(m_ui->DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                if (current.row() != previous.row() && !m_selectingGridRow)
                    adsKursAfterScroll();
            });

    m_ui->Splitter1->setStretchFactor(0, 1);
    m_ui->Splitter1->setStretchFactor(1, 0);
    m_ui->Splitter1->setSizes({330, 164});

    connect(m_ui->bPutanja, &QPushButton::clicked, this, &RatesPage::pathChangeRequested);
    connect(m_ui->bZatvori, &QPushButton::clicked, this, &RatesPage::closeRequested);
    connect(m_ui->bAzuriraj, &QPushButton::clicked, this, &RatesPage::bAzurirajClick);
    connect(m_ui->cbxDatum, &QComboBox::activated, this, &RatesPage::cbxDatumChange);
    // Every edit of the amount recomputes, also one that releases no key in
    // the box (pasting from its menu, dropping text); the results never stay
    // beside an amount they were not computed from. What the program writes
    // there itself (setText) is no edit.
    connect(m_ui->edtCifra, &QLineEdit::textEdited, this, [this] {
        m_writtenAmountText.clear(); // the text is the user's now
        RecalculateAmounts();
    });

    for (QObject *watched : {static_cast<QObject *>(m_ui->cbxOznaka), static_cast<QObject *>(m_ui->cbxNazivZemlje),
                             static_cast<QObject *>(m_ui->edtCifra), static_cast<QObject *>(m_ui->edtBrDec),
                             static_cast<QObject *>(m_ui->edtKupovniRez), static_cast<QObject *>(m_ui->edtSrednjiRez),
                             static_cast<QObject *>(m_ui->edtProdajniRez), static_cast<QObject *>(m_ui->DBGrid1),
                             static_cast<QObject *>(m_ui->pnlKurs)})
        watched->installEventFilter(this);
}

RatesPage::~RatesPage() = default;

void RatesPage::setDecimalPlacesText(const QString &places)
{
    m_decimalPlaces = places;
    m_ui->edtBrDec->setText(places);
}

void RatesPage::fillLists(const QStringList &codes, const QStringList &countries, const QList<QDate> &dates)
{
    m_ui->cbxOznaka->clear();
    m_ui->cbxNazivZemlje->clear();
    fillSorted(m_ui->cbxOznaka, codes);
    fillSorted(m_ui->cbxNazivZemlje, countries);
    m_days->setDays(dates);
    m_ui->cbxDatum->setCurrentIndex(m_ui->cbxDatum->count() - 1);
    m_shownDay = selectedDate();
    // A list stored since (through "Ažuriraj" or by another installation)
    // may have made the lists current; the line never comes back by itself.
    if (!m_stale->isHidden()) {
        // Only a list stored whole counts.
        if (RateFreshness::ofStoredDays(m_data.database(), m_data.backend(), Clock::today()).isCurrent())
            m_stale->hide();
    }
}

QDate RatesPage::selectedDate() const
{
    return m_ui->cbxDatum->currentData().toDate();
}

void RatesPage::openGrid(const QDate &day)
{
    m_data.openRateView(day);
    m_gridDate = day;
    m_print->setEnabled(day.isValid());
    // A list an import stored in part says so above its rows.
    const QString note = day.isValid() ? RateLookup::incompleteNote(m_data.database(), day) : QString();
    if (!note.isEmpty())
        m_gridDay->setText(note);
    else
        m_gridDay->setText(day.isValid() ? tr("Kursna lista za %1").arg(DisplayFormat::date(day)) : QString());
}

void RatesPage::openRateView()
{
    openGrid(selectedDate());
    if (m_gridModel->rowCount() > 0)
        selectGridRow(0);
}

void RatesPage::showCurrencyCode(const QString &code)
{
    m_ui->cbxOznaka->setEditText(code);
    cbxOznakaExit();
}

bool RatesPage::runStartUpOffer()
{
    if (!m_data.rateViewEmpty()) {
        const RateFreshness freshness =
            RateFreshness::ofStoredDays(m_data.database(), m_data.backend(), Clock::today());
        if (freshness.hasList() && !freshness.isCurrent())
            showStaleLine(freshness.newest());
        return false;
    }
    const int answer = YUMessageDlg(tr("Detektovao sam da vam je baza kursne liste prazna.\r"
                                       "Da li želite da je ažurirate sada?"),
                                    MessageDialog::DialogKind::Information, MessageDialog::Yes | MessageDialog::No, 0);
    if (answer != MessageDialog::ResultYes)
        return false;
    showFetched(DateDialog::fetchRateList(m_settings, m_data, Clock::today()), Clock::today());
    return true;
}

void RatesPage::showDatabaseClosed(const QString &cause)
{
    // The cause may name a long path or a server's answer: the line takes
    // the free room below it rather than cutting the reason off.
    const QString text = StatusLine::databaseClosed(cause);
    m_status->setWordWrap(true);
    m_status->setText(text);
    m_status->setToolTip(text);
    m_status->resize(m_status->width(), qMin(m_status->heightForWidth(m_status->width()), StatusRoomHeight));
    m_gridDay->clear();
    m_statusSaysClosed = true;
}

void RatesPage::showDatabaseOpen()
{
    if (!m_statusSaysClosed)
        return; // what the last download stored stays
    m_status->setWordWrap(false);
    m_status->clear();
    m_status->setToolTip(QString());
    m_status->resize(m_status->width(), m_status->fontMetrics().height() + 4);
    m_statusSaysClosed = false;
}

void RatesPage::showStaleLine(const QDate &newest)
{
    m_staleText->setText(tr("Najnovija sačuvana kursna lista je od %1").arg(DisplayFormat::date(newest)));
    m_stale->show();
}

void RatesPage::bPreuzmiDanasnjuClick()
{
    // The start-up offer's download; an error leaves here and the line stays.
    const QDate today = Clock::today();
    const std::optional<int> fetched = DateDialog::fetchRateList(m_settings, m_data, today);
    if (!fetched)
        return; // the bank's warning has been shown; the line stays for another try
    m_stale->hide();
    showFetched(fetched, today);
    Q_EMIT refreshRequested();
}

void RatesPage::placePrintButton()
{
    // Beside the day it prints, in the room left of the decimal places.
    m_print = new QPushButton(tr("Štampaj…"), m_ui->pnlKurs);
    m_print->setObjectName(QStringLiteral("bStampaj"));
    m_print->setToolTip(tr("Štampa prikazanu kursnu listu ili je čuva kao PDF"));
    m_print->setFont(arialFont(20));
    m_print->setAutoDefault(false);
    m_print->setGeometry(176, 32, 121, 31);
    m_print->setEnabled(false);
    connect(m_print, &QPushButton::clicked, this, &RatesPage::bStampajClick);
}

void RatesPage::bStampajClick()
{
    if (!m_gridDate.isValid())
        return;
    RateListContent content;
    content.day = m_gridDate;
    content.rows = RateLookup::dayRows(m_data.database(), m_data.backend(), m_gridDate);
    content.incompleteNote = RateLookup::incompleteNote(m_data.database(), m_gridDate);
    content.printedAt = Clock::now();
    const auto document = PrintedDocuments::rateList(content);
    DocumentPrinter::print(this, *document);
}

void RatesPage::bAzurirajClick()
{
    {
        // Owned by the application, not by this window; gone when it closes.
        DateDialog dialog(m_settings, m_data);
        dialog.setNoticeText(tr("Kliknite u redu da bi se podaci skinuli sa Interneta."));
        if (dialog.exec() == QDialog::Accepted)
            showFetched(dialog.fetchedRates(), dialog.date());
    }
    // Whether a day was stored or the dialog was cancelled, the lists are refilled.
    Q_EMIT refreshRequested();
}

void RatesPage::showFetched(std::optional<int> count, const QDate &day)
{
    m_status->setText(count ? StatusLine::ratesFetched(*count, DisplayFormat::date(day)) : QString());
}

void RatesPage::cbxOznakaExit()
{
    showLookupRow(
        RateLookup::byCode(m_data.database(), m_data.backend(), selectedDate(), m_ui->cbxOznaka->currentText()),
        false);
    RecalculateAmounts();
}

void RatesPage::cbxNazivZemljeExit()
{
    showLookupRow(
        RateLookup::byCountry(m_data.database(), m_data.backend(), selectedDate(), m_ui->cbxNazivZemlje->currentText()),
        true);
    RecalculateAmounts();
}

void RatesPage::showLookupRow(const std::optional<RateRow> &row, bool fromCountry)
{
    m_ui->edtValuta->setText(row ? RateLookup::wholeText(row->valuta) : QString());
    if (fromCountry)
        m_ui->cbxOznaka->setEditText(row ? row->code : QString());
    else
        m_ui->cbxNazivZemlje->setEditText(row ? row->country : QString());
    // The labels hold the converter's inputs: rateTexts() reads them back.
    // A stored middle rate of 0 is shown, and used, as computed.
    bool middleComputed = false;
    const RateConverter::RateTexts rates = RateLookup::shownRateTexts(row, &middleComputed);
    setValueLabel(m_ui->lKupovni, rates.buying);
    QFont middleFont = m_ui->lSrednji->font();
    middleFont.setItalic(middleComputed);
    m_ui->lSrednji->setFont(middleFont);
    m_ui->lSrednji->setToolTip(middleComputed ? MiddleRate::computedHint() : QString());
    setValueLabel(m_ui->lSrednji, rates.middle);
    setValueLabel(m_ui->lProdajni, rates.selling);
    setValueLabel(m_ui->lZa, rates.unit);
    // The code exactly as typed or chosen, not as stored.
    setValueLabel(m_ui->lOznaka, m_ui->cbxOznaka->currentText());
}

void RatesPage::cbxDatumChange()
{
    // Picking the day already shown is no change: the grid row, the currency
    // and the results stay as they are.
    if (selectedDate() == m_shownDay)
        return;
    m_shownDay = selectedDate();
    if (m_ui->cbxOznaka->currentText().isEmpty()) {
        // The grid keeps the rows of the day shown before.
        RecalculateAmounts();
        return;
    }
    cbxOznakaExit();
    openGrid(selectedDate());
    // A reload always lands on the first row, or on none, and that row's
    // currency becomes the current one.
    if (m_gridModel->rowCount() > 0)
        selectGridRow(0);
    else
        adsKursAfterScroll();
    RecalculateAmounts();
}

void RatesPage::adsKursAfterScroll()
{
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    QString code;
    if (current.isValid()) {
        const int row = m_gridModel->mapToSource(current).row();
        code = RateLookup::fromRecord(m_data.adsKurs()->record(row)).code;
    }
    m_ui->cbxOznaka->setEditText(code);
    cbxOznakaExit();
}

void RatesPage::selectGridRow(int row)
{
    m_selectingGridRow = true;
    m_ui->DBGrid1->setCurrentIndex(m_gridModel->index(row, 0));
    m_ui->DBGrid1->selectRow(row);
    m_selectingGridRow = false;
    adsKursAfterScroll();
}

void RatesPage::applyGridColumns()
{
    for (int column = 0; column < m_gridModel->columnCount(); ++column) {
        const int width = RateGridModel::columnWidth(column);
        if (width > 0)
            m_ui->DBGrid1->setColumnWidth(column, width);
    }
}

RateConverter::RateTexts RatesPage::rateTexts() const
{
    return {m_ui->lZa->text(), m_ui->lKupovni->text(), m_ui->lSrednji->text(), m_ui->lProdajni->text()};
}

QLineEdit *RatesPage::box(Box which) const
{
    switch (which) {
    case Box::Amount:
        return m_ui->edtCifra;
    case Box::Buying:
        return m_ui->edtKupovniRez;
    case Box::Middle:
        return m_ui->edtSrednjiRez;
    case Box::Selling:
        break;
    }
    return m_ui->edtProdajniRez;
}

void RatesPage::apply(const QList<RateConverter::BoxText> &written)
{
    for (const RateConverter::BoxText &result : written) {
        box(result.box)->setText(result.text);
        if (result.box == Box::Amount)
            m_writtenAmountText = result.text;
    }
}

void RatesPage::RecalculateAmounts()
{
    // The program's own grouped text without decimals ("1,000" after a reverse
    // calculation with no decimal places) means the number it was written from;
    // the same text typed by the user is ambiguous and is not read.
    QString amountText = m_ui->edtCifra->text();
    if (!m_writtenAmountText.isEmpty() && amountText == m_writtenAmountText)
        amountText.remove(QLatin1Char(','));
    apply(RateConverter::recalculate(rateTexts(), amountText, m_decimalPlaces));
}

void RatesPage::reverseFrom(Box edited)
{
    apply(RateConverter::reverse(rateTexts(), edited, box(edited)->text(), m_decimalPlaces));
}

void RatesPage::edtCifraKeyUp()
{
    RecalculateAmounts();
}

void RatesPage::edtKupovniRezKeyUp()
{
    reverseFrom(Box::Buying);
}

void RatesPage::edtSrednjiRezKeyUp()
{
    reverseFrom(Box::Middle);
}

void RatesPage::edtProdajniRezKeyUp()
{
    reverseFrom(Box::Selling);
}

void RatesPage::edtBrDecExit()
{
    // Stored as typed, even empty; what the file then holds is what counts.
    m_settings.setDecimalPlaces(m_ui->edtBrDec->text());
    if (QFileInfo::exists(m_settings.filePath()))
        m_decimalPlaces = m_settings.decimalPlaces();
    RecalculateAmounts();
}

bool RatesPage::edtBrDecKeyPress(const QKeyEvent *event) const
{
    // Only the digits 0 to 9 are typed; Backspace and the control
    // characters of Ctrl+C, Ctrl+V, Ctrl+X are discarded as well. Keys that
    // type nothing (Delete, arrows, Tab) keep working.
    switch (event->key()) {
    case Qt::Key_Backspace:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return false;
    default:
        break;
    }
    if ((event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z)
        return true;
    const QString text = event->text();
    for (const QChar c : text) {
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return true;
    }
    return false;
}

void RatesPage::deleteCurrentRate()
{
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    if (!current.isValid())
        return;
    if (YUMessageDlg(tr("Da li želite da obrišete izabrani red?"), MessageDialog::DialogKind::Confirmation,
                     MessageDialog::OK | MessageDialog::Cancel, 0)
        != MessageDialog::ResultOK)
        return;
    const int row = current.row();
    const RateRow shown = RateLookup::fromRecord(m_data.adsKurs()->record(m_gridModel->mapToSource(current).row()));
    if (shown.valuta)
        RateLookup::deleteRow(m_data.database(), shown.datum, *shown.valuta);
    openGrid(selectedDate());
    // The grid stays on the row that took the deleted one's place.
    if (m_gridModel->rowCount() > 0)
        selectGridRow(qMin(row, m_gridModel->rowCount() - 1));
    else
        adsKursAfterScroll();
}

void RatesPage::setValueLabel(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize();
    if (label == m_ui->lOznaka)
        placeRightEdgeControls();
}

void RatesPage::placeRightEdgeControls()
{
    const int width = m_ui->pnlKurs->width();
    const int boxWidth = qMax(40, width - BoxLeft - BoxRightGap);
    for (QLineEdit *edit : {m_ui->edtCifra, m_ui->edtKupovniRez, m_ui->edtSrednjiRez, m_ui->edtProdajniRez})
        edit->resize(boxWidth, edit->height());
    const int labelLeft = qMax(BoxLeft + boxWidth + 10, width - RightLabelGap);
    for (QLabel *label : {m_ui->lOznaka, m_ui->Label15, m_ui->Label16, m_ui->Label17})
        label->move(labelLeft, label->y());
}

bool RatesPage::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_ui->pnlKurs) {
        if (type == QEvent::Resize)
            placeRightEdgeControls();
        return false;
    }
    if (type == QEvent::FocusOut) {
        // Opening a drop-down list or leaving the window is not leaving the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        if (watched == m_ui->cbxOznaka)
            cbxOznakaExit();
        else if (watched == m_ui->cbxNazivZemlje)
            cbxNazivZemljeExit();
        else if (watched == m_ui->edtBrDec)
            edtBrDecExit();
        return false;
    }
    if (type == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_ui->edtBrDec)
            return edtBrDecKeyPress(key);
        if (watched == m_ui->DBGrid1 && key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            deleteCurrentRate();
            return true;
        }
        return false;
    }
    if (type == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent *>(event)->isAutoRepeat())
            return false;
        if (watched == m_ui->edtCifra)
            edtCifraKeyUp();
        else if (watched == m_ui->edtKupovniRez)
            edtKupovniRezKeyUp();
        else if (watched == m_ui->edtSrednjiRez)
            edtSrednjiRezKeyUp();
        else if (watched == m_ui->edtProdajniRez)
            edtProdajniRezKeyUp();
        return false;
    }
    return QWidget::eventFilter(watched, event);
}
