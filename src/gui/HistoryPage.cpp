/*
 * Shows one currency's stored rates over a chosen period as a chart and a table, with a converter,
 * export, printing and a download of missing days. Each choice ends in refresh(), which reads the
 * series once and hands the same points to the table's model and the chart, then lets
 * recalculate() redo the converter. reload() is the wider step: it rebuilds the currency lists
 * first and then forces a refresh. The boxes, the preset and the table are also changed by the
 * code itself, so signal blockers and m_filling keep such changes from being taken for the user's.
 * While the page is hidden, changes only set m_stale, and showEvent() catches up.
 */
#include "HistoryPage.h"

#include "base/Clock.h"
#include "rates/CrossRate.h"
#include "DataModule.h"
#include "ChartSizeDialog.h"
#include "DialogHook.h"
#include "DisplayFormat.h"
#include "DocumentPrinter.h"
#include "GridLook.h"
#include "HistoryChartView.h"
#include "HistoryTableModel.h"
#include "base/KursError.h"
#include "base/NumberFormat.h"
#include "rates/RateHistoryCsv.h"
#include "rates/RateInForce.h"
#include "rates/RateLookup.h"
#include "rates/RatePeriodDownload.h"
#include "base/Settings.h"
#include "YUMessageDlg.h"
#include "print/HistoryChart.h"
#include "print/PrintedDocuments.h"

#include <QComboBox>
#include <QDebug>
#include <QScrollBar>
#include <QStyle>
#include <QDateEdit>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QTableView>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString DateFormat = DisplayFormat::dateFormat();
const QString Dinar = QStringLiteral("RSD");

QString shownDate(const QDate &day)
{
    return day.toString(DateFormat);
}

void warn(const QString &text)
{
    YUMessageDlg(text, MessageDialog::DialogKind::Warning, MessageDialog::OK, 0);
}

// The keys of the page's state in the window's section of the settings file.
const QString CurrencyKey = QStringLiteral("IstorijaValuta");
// The period is stored by name and not by number. The two day keys are written empty unless the
// period is a custom one, because a preset's days are counted anew from today.
const QString PeriodKey = QStringLiteral("IstorijaPeriod");
const QString FromKey = QStringLiteral("IstorijaOd");
const QString ToKey = QStringLiteral("IstorijaDo");

// The period as the settings file names it, in the order of HistoryPage::Preset.
const char *const PeriodNames[] = {"1m", "3m", "6m", "1g", "2g", "5g", "sve", "prilagodjen"};

// How far back a preset reaches, in months; 0 for "sve" and "prilagođen".
int presetMonths(int preset)
{
    // The entries follow the order of HistoryPage::Preset, as PeriodNames does, so a new preset
    // needs its place in both arrays and in the combo box. An index outside the table, such as the
    // -1 of a combo box without a choice, gives 0.
    static const int months[] = {1, 3, 6, 12, 24, 60, 0, 0};
    return preset >= 0 && preset < int(std::size(months)) ? months[preset] : 0;
}

} // namespace

// Builds the widgets, restores the saved choice and only then connects the signals, so that
// filling the boxes here starts no reading of the database. The series is first read when reload()
// or refresh() runs.
HistoryPage::HistoryPage(Settings &settings, DataModule &data, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_data(data)
{
    setObjectName(QStringLiteral("TabSheet5"));

    m_currency = new QComboBox;
    m_currency->setObjectName(QStringLiteral("cbxValuta"));
    m_currency->setMinimumContentsLength(18);
    m_preset = new QComboBox;
    m_preset->setObjectName(QStringLiteral("cbxPeriod"));
    m_preset->addItems({tr("1 mesec"), tr("3 meseca"), tr("6 meseci"), tr("1 godina"), tr("2 godine"), tr("5 godina"),
                        tr("sve"), tr("prilagođen")});
    m_preset->setToolTip(tr("Izbor perioda popunjava datume; izmenjen datum daje prilagođen period"));
    m_from = new QDateEdit;
    m_from->setObjectName(QStringLiteral("dtpOd"));
    m_to = new QDateEdit;
    m_to->setObjectName(QStringLiteral("dtpDo"));
    for (QDateEdit *edit : {m_from, m_to}) {
        edit->setDisplayFormat(DateFormat);
        edit->setCalendarPopup(true);
        edit->setLocale(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
    }
    m_resetZoom = new QPushButton(tr("Poništi uvećanje"));
    m_resetZoom->setObjectName(QStringLiteral("bPonistiZum"));
    m_resetZoom->setToolTip(tr("Prevucite mišem preko grafikona da ga uvećate; ovo dugme vraća ceo period"));

    auto *choose = new QHBoxLayout;
    choose->addWidget(new QLabel(tr("Valuta:")));
    choose->addWidget(m_currency);
    choose->addSpacing(8);
    choose->addWidget(new QLabel(tr("Period:")));
    choose->addWidget(m_preset);
    choose->addWidget(new QLabel(tr("od")));
    choose->addWidget(m_from);
    choose->addWidget(new QLabel(tr("do")));
    choose->addWidget(m_to);
    choose->addStretch(1);
    choose->addWidget(m_resetZoom);

    m_download = new QPushButton(tr("Preuzmi period"));
    m_download->setObjectName(QStringLiteral("bPreuzmiPeriod"));
    m_download->setToolTip(tr("Preuzima kursne liste NBS-a za svaki radni dan izabranog perioda"));
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("pbPreuzimanje"));
    m_progress->setFormat(tr("dan %v od %m"));
    m_progress->setTextVisible(true);
    m_progress->setVisible(false);
    m_cancel = new QPushButton(tr("Otkaži"));
    m_cancel->setObjectName(QStringLiteral("bOtkazi"));
    m_cancel->setVisible(false);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("lStatus"));
    m_status->setWordWrap(true);
    auto *fetch = new QHBoxLayout;
    fetch->addWidget(m_download);
    fetch->addWidget(m_progress, 1);
    fetch->addWidget(m_cancel);
    fetch->addWidget(m_status, 2);

    // The chart is made when the page is first shown: most starts never
    // show it, and a chart costs the start-up a good part of its time.
    m_chartSlot = new QWidget;
    // makeChart() gives the chart this same minimum size, so the swap does not change how narrow
    // the left side may become.
    m_chartSlot->setMinimumSize(300, 200);
    m_model = new HistoryTableModel(this);
    m_table = new QTableView;
    m_table->setObjectName(QStringLiteral("grdIstorija"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    GridLook::fitToFont(m_table);
    // Widths from the widest texts the columns hold, never from measuring
    // thousands of rows.
    {
        // The font metrics are taken after GridLook::fitToFont(), so anything it changes in the
        // table's look is already counted in the widths.
        const QFontMetrics metrics = m_table->fontMetrics();
        const QFontMetrics headerMetrics = m_table->horizontalHeader()->fontMetrics();
        QHeaderView *header = m_table->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Fixed);
        const int pad = 2 * m_table->style()->pixelMetric(QStyle::PM_HeaderMargin) + 12;
        // Each column gets the wider of a sample value and its own header text, plus the padding,
        // so that a long translated header is not cut off either.
        header->resizeSection(0, std::max(metrics.horizontalAdvance(DisplayFormat::date(QDate(2000, 12, 28))),
                                          headerMetrics.horizontalAdvance(m_model->headerData(0, Qt::Horizontal).toString()))
                                     + pad);
        for (int column = 1; column < 4; ++column) {
            header->resizeSection(column, std::max(metrics.horizontalAdvance(QStringLiteral("00000.0000")),
                                                   headerMetrics.horizontalAdvance(
                                                       m_model->headerData(column, Qt::Horizontal).toString()))
                                              + pad);
        }
        header->setStretchLastSection(true);
        // Room for the four columns beside the chart.
        int columns = 0;
        for (int column = 0; column < 4; ++column)
            columns += header->sectionSize(column);
        // The scroll bar and the frame are added to the columns, otherwise the table at its
        // minimum width would need a horizontal scroll bar as soon as the vertical one appears.
        m_table->setMinimumWidth(columns + m_table->verticalScrollBar()->sizeHint().width() + 2 * m_table->frameWidth());
    }
    m_splitter = new QSplitter;
    m_splitter->setOrientation(Qt::Horizontal);
    m_splitter->addWidget(m_chartSlot);
    m_splitter->addWidget(m_table);
    // Extra width goes to the chart and the table in the ratio 3 to 1 when the window grows.
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setChildrenCollapsible(false);
    // The splitter scales these numbers to the width it really has. The large first number leaves
    // the table near its minimum width and gives the chart the rest.
    m_splitter->setSizes({1000, m_table->minimumWidth()});

    m_export = new QPushButton(tr("Izvezi CSV"));
    m_export->setObjectName(QStringLiteral("bIzveziCsv"));
    m_export->setToolTip(tr("Upisuje prikazane kurseve u CSV datoteku za tabelarne programe"));
    m_amount = new QLineEdit(QStringLiteral("1"));
    m_amount->setObjectName(QStringLiteral("edtIznosKonv"));
    m_amount->setMaximumWidth(110);
    m_convertFrom = new QComboBox;
    m_convertFrom->setObjectName(QStringLiteral("cbxIz"));
    m_convertTo = new QComboBox;
    m_convertTo->setObjectName(QStringLiteral("cbxU"));
    m_converted = new QLabel;
    m_converted->setObjectName(QStringLiteral("lKonverzija"));
    m_converted->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_export);
    // Creates m_saveChart and m_print, which refresh() enables and disables, so it has to run
    // before the first refresh().
    addDocumentButtons(bottom);
    bottom->addSpacing(16);
    bottom->addWidget(new QLabel(tr("Preračunaj:")));
    bottom->addWidget(m_amount);
    bottom->addWidget(m_convertFrom);
    bottom->addWidget(new QLabel(tr("u")));
    bottom->addWidget(m_convertTo);
    bottom->addWidget(m_converted, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(choose);
    layout->addLayout(fetch);
    layout->addWidget(m_splitter, 1);
    layout->addLayout(bottom);

    // The defaults are a year back from today. restoreState() then replaces them with what the
    // settings hold.
    m_to->setDate(Clock::today());
    m_from->setDate(Clock::today().addYears(-1));
    m_preset->setCurrentIndex(OneYear);
    restoreState();

    connect(m_currency, &QComboBox::currentIndexChanged, this, &HistoryPage::currencyChosen);
    // Activated, not changed: choosing the shown preset again fills the boxes again.
    connect(m_preset, &QComboBox::activated, this, &HistoryPage::presetChosen);
    // Only edits by the user should arrive here. Code that sets a box after this point blocks its
    // signals, as fillBoxes() and refresh() do, or the period would turn into a custom one.
    connect(m_from, &QDateEdit::dateChanged, this, &HistoryPage::boxEdited);
    connect(m_to, &QDateEdit::dateChanged, this, &HistoryPage::boxEdited);
    // The chart does not exist before the page is first shown, hence the test.
    connect(m_resetZoom, &QPushButton::clicked, this, [this] {
        if (m_chart)
            m_chart->zoomReset();
    });
    connect(m_download, &QPushButton::clicked, this, &HistoryPage::startDownload);
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_periodDownload)
            m_periodDownload->cancel();
    });
    connect(m_export, &QPushButton::clicked, this, &HistoryPage::exportClicked);
    connect(m_amount, &QLineEdit::textChanged, this, &HistoryPage::recalculate);
    connect(m_convertFrom, &QComboBox::currentIndexChanged, this, &HistoryPage::recalculate);
    connect(m_convertTo, &QComboBox::currentIndexChanged, this, &HistoryPage::recalculate);
    // Replacing the points and selecting the last row both move the current row. While refresh()
    // does that, m_filling keeps the converter quiet, and refresh() recalculates once at its end.
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!m_filling)
            recalculate();
    });
}

// The state is saved while the child widgets it is read from still exist, since QWidget's
// destructor deletes them later. The download goes before m_downloadDb because it works on that
// connection's database.
HistoryPage::~HistoryPage()
{
    saveState();
    delete m_periodDownload;
    m_periodDownload = nullptr;
    m_downloadDb.reset();
}

// The table's model holds the list of points. The chart made later, the export, the printed
// documents and the converter all read it through here, so they agree with the rows shown.
const QList<RateHistoryPoint> &HistoryPage::points() const
{
    return m_model->points();
}

// Puts the chart in the place of the empty widget the constructor left in the splitter. Later
// calls do nothing.
void HistoryPage::makeChart()
{
    if (m_chart)
        return;
    m_chart = new HistoryChartView;
    m_chart->setMinimumSize(m_chartSlot->minimumSize());
    // The sizes are read before the swap and set again after it, so the division between chart and
    // table stays where it was.
    const QList<int> sizes = m_splitter->sizes();
    // replaceWidget() hands the replaced widget back to the caller, which must delete it. The
    // pointer is cleared next, as nothing may use the placeholder any more.
    delete m_splitter->replaceWidget(0, m_chart);
    m_chartSlot = nullptr;
    m_splitter->setSizes(sizes);
    // Points read before the chart existed are handed over now. refresh() keeps m_title for this
    // call.
    m_chart->setPoints(points(), m_title);
}

// The chart is made first, so that the reload or refresh below already finds it. A stale page is
// reloaded whole, which includes filling the boxes and a forced refresh, so the lighter path is
// skipped.
void HistoryPage::showEvent(QShowEvent *event)
{
    makeChart();
    QWidget::showEvent(event);
    if (m_stale) {
        reload();
        return;
    }
    // A preset counts from today, which may have moved on; another program
    // may have stored or deleted days of the period meanwhile.
    fillBoxes();
    // Without changes from outside, refresh() still reads again when fillBoxes() has moved the
    // days, because then the choice differs from the one last shown.
    refresh(changedOutside());
}

void HistoryPage::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    saveState();
}

// Marks the page's data as out of date. A hidden page stays marked until showEvent() reloads it.
void HistoryPage::markStale()
{
    m_stale = true;
    // Several changes in a row are read once, after the last of them.
    QTimer::singleShot(0, this, [this] {
        // The first of several waiting timers reloads and clears the flag, so the others find
        // nothing to do. With the page as the timer's context, a call due after its destruction is
        // dropped.
        if (m_stale && isVisible())
            reload();
    });
}

// Rebuilds the currency combo box and the two converter lists from the database, puts the earlier
// choices back where they still exist, and reads the series again in any case.
void HistoryPage::reload()
{
    m_stale = false;
    // Until a currency has been selected, the one wanted is the code restored from the settings.
    const QString chosen = m_currency->currentIndex() >= 0 ? currentCode() : m_wantedCode;
    const QString from = m_convertFrom->currentText();
    const QString to = m_convertTo->currentText();
    m_currencies.clear();
    if (m_data.isOpen()) {
        try {
            m_currencies = RateHistory::currencies(m_data.database(), m_data.backend());
        } catch (const KursError &) {
            // The page stays empty; the "Kurs" page reports the database.
        }
    }
    // Clearing and filling would otherwise emit index changes and start currencyChosen() and
    // recalculate() on half-filled lists. The refresh(true) at the end does that work once.
    const QSignalBlocker blockCurrency(m_currency);
    const QSignalBlocker blockFrom(m_convertFrom);
    const QSignalBlocker blockTo(m_convertTo);
    m_currency->clear();
    m_convertFrom->clear();
    m_convertTo->clear();
    m_convertFrom->addItem(Dinar);
    m_convertTo->addItem(Dinar);
    for (const RateCurrency &currency : std::as_const(m_currencies)) {
        // An item carries two values: the currency's number in the default user role, used to read
        // the series, and its code in the next role, used for matching, file names and settings.
        m_currency->addItem(currency.oznaka + QStringLiteral(" – ") + currency.nazivZemlje, currency.valuta);
        m_currency->setItemData(m_currency->count() - 1, currency.oznaka, Qt::UserRole + 1);
        // A code that occurs twice among the currencies is listed once in the converter. Testing
        // one list is enough, as both are filled in step.
        if (m_convertFrom->findText(currency.oznaka) < 0) {
            m_convertFrom->addItem(currency.oznaka);
            m_convertTo->addItem(currency.oznaka);
        }
    }
    int index = -1;
    const QString wanted = chosen.isEmpty() ? QStringLiteral("EUR") : chosen;
    // The first item with the wanted code is taken, whatever its letter case. If there is none,
    // the first currency is chosen, and an empty list gets -1.
    for (int i = 0; i < m_currency->count() && index < 0; ++i) {
        if (m_currency->itemData(i, Qt::UserRole + 1).toString().compare(wanted, Qt::CaseInsensitive) == 0)
            index = i;
    }
    m_currency->setCurrentIndex(index >= 0 ? index : (m_currency->count() > 0 ? 0 : -1));
    // On the first filling both texts are empty, so the converter goes from the chart's currency
    // to RSD. A code no longer present gives -1 from findText(), which std::max turns into 0, the
    // RSD entry.
    const int fromIndex = m_convertFrom->findText(from.isEmpty() ? currentCode() : from);
    m_convertFrom->setCurrentIndex(std::max(fromIndex, 0));
    m_convertTo->setCurrentIndex(std::max(m_convertTo->findText(to.isEmpty() ? Dinar : to), 0));
    fillBoxes();
    refresh(true);
}

// Empty when no currency is selected.
QString HistoryPage::currentCode() const
{
    return m_currency->currentData(Qt::UserRole + 1).toString();
}

// Selecting another item emits the index change and so runs currencyChosen(). If the currency is
// already selected, nothing is read, and the result is still true.
bool HistoryPage::chooseCurrency(const QString &code)
{
    for (int i = 0; i < m_currency->count(); ++i) {
        if (m_currency->itemData(i, Qt::UserRole + 1).toString().compare(code, Qt::CaseInsensitive) == 0) {
            m_currency->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// setCurrentIndex() does not emit activated(), the signal connected to presetChosen(), so the
// handler is called directly.
void HistoryPage::choosePreset(Preset preset)
{
    m_preset->setCurrentIndex(preset);
    presetChosen(preset);
}

HistoryPage::Preset HistoryPage::preset() const
{
    return Preset(m_preset->currentIndex());
}

// Choosing the custom preset leaves the days in the boxes as they are, so there is nothing new to
// read.
void HistoryPage::presetChosen(int)
{
    if (fillBoxes())
        refresh(false);
}

// Sets both boxes for the chosen preset and returns false for a custom period, whose days belong
// to the user. The signals are blocked because boxEdited() would switch the preset to custom.
bool HistoryPage::fillBoxes()
{
    const int chosen = m_preset->currentIndex();
    if (chosen == Custom)
        return false;
    const QDate today = Clock::today();
    const QSignalBlocker blockFrom(m_from);
    const QSignalBlocker blockTo(m_to);
    // "sve" starts on the first stored day, which the reading finds.
    if (chosen != All)
        m_from->setDate(today.addMonths(-presetMonths(chosen)));
    m_to->setDate(today);
    return true;
}

// An edited day makes the period custom, even if the two days happen to match a preset.
void HistoryPage::boxEdited()
{
    {
        const QSignalBlocker block(m_preset);
        m_preset->setCurrentIndex(Custom);
    }
    refresh(false);
}

void HistoryPage::currencyChosen()
{
    {
        // The converter starts from the chart's currency.
        const QSignalBlocker block(m_convertFrom);
        // The signal is blocked here because refresh() recalculates after the new points are in
        // place. A code missing from the list leaves the converter's choice as it was.
        const int index = m_convertFrom->findText(currentCode());
        if (index >= 0)
            m_convertFrom->setCurrentIndex(index);
    }
    refresh(false);
}

// Reads the points for the current choice and passes them to the table, the chart, the buttons and
// the converter. Without `force` it returns early when currency and days equal those last shown.
void HistoryPage::refresh(bool force)
{
    const bool all = m_preset->currentIndex() == All;
    // The key of what is shown: -1 stands for a closed database, and a null first day for a period
    // without a lower bound. For "sve" the day in the first box is therefore not part of the
    // comparison.
    const Shown wanted{m_data.isOpen() ? m_currency->currentData().toInt() : -1, all ? QDate() : m_from->date(),
                       m_to->date()};
    if (!force && wanted == m_shown && m_currency->currentIndex() >= 0)
        return;
    // changedOutside() later asks the database about exactly this currency and period, so the key
    // must be the one the points were read with.
    m_shown = wanted;
    QList<RateHistoryPoint> points;
    QString title;
    if (m_data.isOpen() && m_currency->currentIndex() >= 0) {
        try {
            ++m_seriesReads;
            points = RateHistory::series(m_data.database(), wanted.valuta, wanted.from, wanted.to);
        } catch (const KursError &error) {
            // The points stay empty after a failure, so the table and the chart are cleared and
            // the buttons below are disabled.
            m_status->setText(error.message());
        }
        title = tr("%1, kurs za jednu jedinicu (din.)").arg(m_currency->currentText());
    }
    if (all && !points.isEmpty()) {
        // The box shows where "sve" begins: the first stored day.
        const QSignalBlocker block(m_from);
        // Setting the box does not touch m_shown, whose first day stays null, so the next refresh
        // under "sve" still recognises the same choice.
        m_from->setDate(points.constFirst().datum);
    }
    m_filling = true;
    m_model->setPoints(points);
    m_title = title;
    if (m_chart)
        m_chart->setPoints(points, title);
    if (!points.isEmpty()) {
        // The last point is the newest day, and selecting it makes it the converter's day.
        m_table->selectRow(int(points.size() - 1));
        m_table->scrollToBottom();
    }
    m_filling = false;
    m_export->setEnabled(!points.isEmpty());
    m_saveChart->setEnabled(!points.isEmpty());
    m_print->setEnabled(!points.isEmpty());
    // Called after m_filling is reset, and also without points, so that the converter's text never
    // refers to the previous series.
    recalculate();
}

// Compares the number of stored days and the last of them with the points held, without reading
// the series. With 22 points held and 23 days stored the answer is true. If nothing was read for a
// currency yet, it is false.
bool HistoryPage::changedOutside() const
{
    if (!m_data.isOpen() || m_shown.valuta < 0)
        return false;
    try {
        const RateHistory::Extent extent = RateHistory::extent(m_data.database(), m_shown.valuta, m_shown.from, m_shown.to);
        // constLast() is reached only when the counts are equal and above zero, so the list cannot
        // be empty there.
        return extent.days != points().size() || (extent.days > 0 && extent.last != points().constLast().datum);
    } catch (const KursError &) {
        // Answering true makes showEvent() force a refresh, which meets the failure itself and
        // shows its message.
        return true;
    }
}

// The choice as key and value pairs, for saving and for telling whether anything changed. The
// clamp keeps the index inside PeriodNames when the combo box has no selection.
QList<std::pair<QString, QString>> HistoryPage::state() const
{
    const int chosen = std::clamp(m_preset->currentIndex(), 0, int(Custom));
    const bool custom = chosen == Custom;
    // Before the currencies are loaded the restored code is returned, so saving a page that was
    // never shown does not erase the stored currency.
    const QString code = m_currency->currentIndex() >= 0 ? currentCode() : m_wantedCode;
    return {{CurrencyKey, code},
            {PeriodKey, QLatin1String(PeriodNames[chosen])},
            {FromKey, custom ? m_from->date().toString(Qt::ISODate) : QString()},
            {ToKey, custom ? m_to->date().toString(Qt::ISODate) : QString()}};
}

// Runs in the constructor before the signals are connected, which is why the boxes can be set here
// without blocking them.
void HistoryPage::restoreState()
{
    m_wantedCode = m_settings.windowValue(CurrencyKey).value_or(QString()).trimmed();
    const QString period = m_settings.windowValue(PeriodKey).value_or(QString()).trimmed();
    int chosen = OneYear;
    // The loop relies on Custom being the last preset and on PeriodNames having its order. A
    // missing or unknown name leaves one year.
    for (int i = 0; i <= Custom; ++i) {
        if (period == QLatin1String(PeriodNames[i]))
            chosen = i;
    }
    const QDate from = QDate::fromString(m_settings.windowValue(FromKey).value_or(QString()), Qt::ISODate);
    const QDate to = QDate::fromString(m_settings.windowValue(ToKey).value_or(QString()), Qt::ISODate);
    // A period of the user's own without both days is the default one.
    if (chosen == Custom && !(from.isValid() && to.isValid()))
        chosen = OneYear;
    m_preset->setCurrentIndex(chosen);
    if (chosen == Custom) {
        m_from->setDate(from);
        m_to->setDate(to);
    } else {
        fillBoxes();
    }
    // Taken after the defaults were filled in, so that merely opening and closing the page writes
    // nothing.
    m_savedState = state();
}

void HistoryPage::saveState()
{
    const QList<std::pair<QString, QString>> now = state();
    if (now == m_savedState)
        return;
    try {
        m_settings.setWindowValues(now);
        // Updated only after a successful write. After a failure the state still differs, so the
        // next hiding of the page or its destruction tries again.
        m_savedState = now;
    } catch (const KursError &error) {
        // The page works on; only the next start does not find its choice.
        qWarning().noquote() << error.message();
    }
}

// Starts fetching the rate lists for the days in the boxes. Only one download exists at a time,
// and a call while there is one does nothing.
void HistoryPage::startDownload()
{
    if (m_periodDownload)
        return;
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    const QString error = RatePeriodDownload::periodError(from, to, Clock::today());
    if (!error.isEmpty()) {
        warn(error);
        return;
    }
    try {
        // A connection of its own: the shared one may be reopened meanwhile.
        m_downloadDb = std::make_unique<DatabaseConnection>(m_settings.databasePath());
        m_periodDownload = new RatePeriodDownload(m_settings, m_downloadDb->database());
        connect(m_periodDownload, &RatePeriodDownload::progress, this, [this](int done, int total) {
            // At least 1, because a progress bar whose minimum and maximum are both 0 shows a busy
            // indicator instead of progress.
            m_progress->setMaximum(std::max(total, 1));
            m_progress->setValue(done);
        });
        connect(m_periodDownload, &RatePeriodDownload::finished, this, &HistoryPage::downloadFinished);
        // The buttons are switched before start(), so they would end up right even if the download
        // finished within that call.
        m_download->setEnabled(false);
        m_progress->setValue(0);
        m_progress->setVisible(true);
        m_cancel->setVisible(true);
        m_status->clear();
        m_periodDownload->start({from, to, RatePeriodDownload::DefaultJobs, false, false});
    } catch (const KursError &failure) {
        // Puts everything back to where it was before the click, whichever step failed; deleting a
        // null pointer is harmless. The download again goes before its connection.
        delete m_periodDownload;
        m_periodDownload = nullptr;
        m_downloadDb.reset();
        m_download->setEnabled(true);
        m_progress->setVisible(false);
        m_cancel->setVisible(false);
        warn(failure.message());
    }
}

// Reports the outcome, puts the buttons back and reloads the page if any day was stored. A
// database error takes precedence over a cancellation in the text, since either one leaves days
// not done.
void HistoryPage::downloadFinished()
{
    const RatePeriodSummary summary = m_periodDownload->summary();
    QString text = tr("Sačuvano dana: %1, već u bazi: %2, neuspelo: %3.")
                       .arg(summary.stored.size())
                       .arg(summary.skipped.size())
                       .arg(summary.failed.size());
    if (!summary.databaseError.isEmpty())
        text += QLatin1Char(' ') + summary.databaseError
            + tr(" Preuzimanje je zaustavljeno; nije preuzeto dana: %1.").arg(summary.notDone.size());
    else if (summary.cancelled)
        text += tr(" Preuzimanje je otkazano; nije preuzeto dana: %1.").arg(summary.notDone.size());
    QStringList details;
    for (const RatePeriodFailure &failure : summary.failed)
        details << shownDate(failure.day) + QStringLiteral(": ") + failure.reason;
    // With one failed day the text names it. With three it names the first and points to the
    // tooltip, which lists all three with their reasons.
    if (!details.isEmpty())
        text += (details.size() > 1 ? tr(" Neuspeli dani: %1 i drugi (pogledajte opis).") : tr(" Neuspeli dani: %1."))
                    .arg(shownDate(summary.failed.constFirst().day));
    m_status->setText(text);
    // Without failures this sets an empty tooltip, which removes the list left by an earlier
    // download.
    m_status->setToolTip(details.join(QLatin1Char('\n')));
    m_progress->setVisible(false);
    m_cancel->setVisible(false);
    m_download->setEnabled(true);
    // Released once the download has returned from its signal.
    QTimer::singleShot(0, this, [this] {
        delete m_periodDownload;
        m_periodDownload = nullptr;
        m_downloadDb.reset();
    });
    // A cancelled or interrupted download may also have stored days, so the test is on the stored
    // days and not on how it ended.
    if (!summary.stored.isEmpty()) {
        Q_EMIT ratesChanged();
        markStale();
    }
}

// Writes the points shown in the table. Returns false after telling the user when any step fails.
bool HistoryPage::exportCsv(const QString &fileName)
{
    QSaveFile file(fileName);
    // The steps run in order and stop at the first failure. QSaveFile writes to a temporary file
    // and replaces the target only in commit(), so an existing file survives a failed export.
    if (!file.open(QIODevice::WriteOnly) || file.write(RateHistoryCsv::write(points())) < 0 || !file.commit()) {
        warn(tr("Ne mogu da upišem datoteku %1: %2").arg(fileName, file.errorString()));
        return false;
    }
    return true;
}

// For EUR from 2024-01-01 to 2024-06-30 this gives kurs-EUR-2024-01-01-2024-06-30.csv. For "sve"
// the first box holds the first stored day once there are points.
QString HistoryPage::suggestedFileName() const
{
    return QStringLiteral("kurs-%1-%2-%3.csv")
        .arg(currentCode(), m_from->date().toString(Qt::ISODate), m_to->date().toString(Qt::ISODate));
}

void HistoryPage::exportClicked()
{
    const QString fileName
        = QFileDialog::getSaveFileName(this, tr("Izvezi CSV"), suggestedFileName(), tr("CSV datoteke (*.csv)"));
    if (!fileName.isEmpty())
        exportCsv(fileName);
}

void HistoryPage::addDocumentButtons(QHBoxLayout *row)
{
    m_saveChart = new QPushButton(tr("Sačuvaj grafikon…"));
    m_saveChart->setObjectName(QStringLiteral("bSacuvajGrafikon"));
    m_saveChart->setToolTip(tr("Čuva grafikon kao PNG sliku ili SVG crtež izabrane veličine"));
    m_print = new QPushButton(tr("Štampaj…"));
    m_print->setObjectName(QStringLiteral("bStampajIstoriju"));
    m_print->setToolTip(tr("Štampa grafikon i tabelu ili ih čuva kao PDF"));
    row->addWidget(m_saveChart);
    row->addWidget(m_print);
    connect(m_saveChart, &QPushButton::clicked, this, &HistoryPage::saveChartClicked);
    connect(m_print, &QPushButton::clicked, this, &HistoryPage::printClicked);
}

// Gathers what the saved chart and the printed document are made from, so both show the same
// points as the page, whatever part of the chart is zoomed.
RateHistoryContent HistoryPage::documentContent() const
{
    RateHistoryContent content;
    content.currency = m_currency->currentText();
    // "sve": the period is that of the stored days.
    if (m_preset->currentIndex() != All) {
        content.from = m_from->date();
        content.to = m_to->date();
    }
    content.points = points();
    content.printedAt = Clock::now();
    return content;
}

// The name's suffix decides the format: .svg in any letter case gives SVG, and every other name
// gives PNG. Failures are shown to the user and returned as false.
bool HistoryPage::saveChart(const QString &fileName, const QSize &size)
{
    const ChartFormat format
        = fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) ? ChartFormat::Svg : ChartFormat::Png;
    try {
        PrintedDocuments::writeFile(fileName, HistoryChart::picture(documentContent(), format, size));
    } catch (const KursError &error) {
        warn(error.message());
        return false;
    }
    return true;
}

void HistoryPage::saveChartClicked()
{
    const QString code = m_currency->currentData(Qt::UserRole + 1).toString();
    const QString pngFilter = tr("PNG slika (*.png)");
    const QString svgFilter = tr("SVG crtež (*.svg)");
    QString fileName;
    // Also the kind used when the name comes from DialogHook, where no filter is chosen: a name
    // without a known suffix then gets .png.
    QString filter = pngFilter;
    if (DialogHook::hasNextSaveFileName()) {
        fileName = DialogHook::takeNextSaveFileName();
    } else {
        const QString suggested = QStringLiteral("kurs-%1-%2-%3.png")
                                      .arg(code, m_from->date().toString(Qt::ISODate), m_to->date().toString(Qt::ISODate));
        fileName = QFileDialog::getSaveFileName(this, tr("Sačuvaj grafikon"), suggested,
                                                pngFilter + QStringLiteral(";;") + svgFilter, &filter);
    }
    if (fileName.isEmpty())
        return;
    // A name without a known suffix takes the one of the chosen kind.
    if (!fileName.endsWith(QLatin1String(".png"), Qt::CaseInsensitive)
        && !fileName.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        fileName += filter == svgFilter ? QStringLiteral(".svg") : QStringLiteral(".png");
    // Only .png and .svg count as known suffixes, so "kurs.2024" has become "kurs.2024.png" by
    // now. The size is asked for after the name, and cancelling here writes nothing.
    ChartSizeDialog dialog(m_chartSize, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept so that the size dialog opens with this size next time.
    m_chartSize = dialog.chosenSize();
    saveChart(fileName, m_chartSize);
}

void HistoryPage::printClicked()
{
    const auto document = PrintedDocuments::rateHistory(documentContent());
    DocumentPrinter::print(this, *document);
}

// The day of the table's current row, or the newest day when there is no such row. The result is
// null without points, which recalculate() tests for.
QDate HistoryPage::converterDay() const
{
    const QModelIndex current = m_table->currentIndex();
    if (current.isValid() && current.row() < points().size())
        return points().at(current.row()).datum;
    return points().isEmpty() ? QDate() : points().constLast().datum;
}

// Converts the amount by the middle rates of one day and writes the result, or the reason there is
// none, into the label. It runs on each change of the amount, the two currencies, the table's row
// or the series.
void HistoryPage::recalculate()
{
    QDate day = converterDay();
    if (!day.isValid() || !m_data.isOpen()) {
        m_converted->setText(tr("Izaberite dan sa kursom."));
        return;
    }
    const std::optional<long double> amount = NumberFormat::toAmount(m_amount->text());
    if (!amount) {
        m_converted->setText(tr("Iznos \"%1\" nije broj.").arg(m_amount->text()));
        return;
    }
    const QString fromCode = m_convertFrom->currentText();
    const QString toCode = m_convertTo->currentText();
    try {
        // On the period's newest day, or with none chosen in the table: the
        // list in force on the period's last day, when one is (on a weekend
        // or a holiday the list before it, which is that newest day's).
        QString inForceNote;
        const QModelIndex current = m_table->currentIndex();
        if (!current.isValid() || current.row() == points().size() - 1) {
            // The search starts from the second box's day, not from the selected row. If a list is
            // found, its day replaces the row's day for both rates and in the text; otherwise the
            // row's day stays.
            const RateListInForce inForce = RateInForce::find(m_data.database(), m_to->date());
            if (inForce.found()) {
                day = inForce.listDay;
                inForceNote = RateInForce::sourceNote(inForce);
            }
        }
        const CrossRate::Side from = CrossRate::side(m_data.database(), m_data.backend(), day, fromCode);
        const CrossRate::Side to = CrossRate::side(m_data.database(), m_data.backend(), day, toCode);
        // The source currency is checked first, so it is the one named when both have no rate.
        for (const CrossRate::Side *side : {&from, &to}) {
            if (side->state == CrossRate::Side::State::NoRate) {
                m_converted->setText(tr("Valuta %1 nema kurs za dan %2").arg(side == &from ? fromCode : toCode,
                                                                              shownDate(day)));
                return;
            }
        }
        // Any other state that is not Usable, on either side, ends in the message below about the
        // missing middle rate, as does a conversion without a result.
        const std::optional<double> result = from.state == CrossRate::Side::State::Usable
                && to.state == CrossRate::Side::State::Usable
            ? CrossRate::convert(double(*amount), from.rate, to.rate)
            : std::nullopt;
        if (!result) {
            m_converted->setText(tr("Za dan %1 nema srednjeg kursa za preračunavanje.").arg(shownDate(day)));
            return;
        }
        // One computed rate is enough for the whole result to be marked as computed, in the text
        // and in the tooltip.
        const bool computed = from.computed || to.computed;
        // If the configured number of decimals yields no text, the result is shown with two.
        const QString resultText = NumberFormat::toResultText(*result, m_settings.decimalPlaces())
                                       .value_or(NumberFormat::toGroupedText(*result, 2));
        const QString converted =
            (computed ? tr("= %1 %2 (srednji kurs na dan %3, izračunat)") : tr("= %1 %2 (srednji kurs na dan %3)"))
                .arg(resultText, toCode, shownDate(day));
        m_converted->setText(inForceNote.isEmpty() ? converted : converted + QStringLiteral(". ") + inForceNote);
        m_converted->setToolTip(computed ? MiddleRate::computedHint() : QString());
    } catch (const KursError &error) {
        // Shown in the label and not in a dialog, which would interrupt typing, as this method
        // runs at every change of the amount.
        m_converted->setText(error.message());
    }
}
