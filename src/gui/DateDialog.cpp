#include "DateDialog.h"
#include "ui_DateDialog.h"

#include "base/Clock.h"
#include "DataModule.h"
#include "DisplayFormat.h"
#include "OverrideCursor.h"
#include "UserInputBlocker.h"
#include "rates/RateListDownload.h"
#include "base/Settings.h"
#include "UiFonts.h"
#include "WindowKeyFilter.h"
#include "YUMessageDlg.h"

#include <QApplication>
#include <QLabel>
#include <QShowEvent>
#include <QScreen>

namespace {

QFont msSansSerif(int pixelSize)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

DateDialog::DateDialog(Settings &settings, DataModule &data, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
    , m_data(data)
    , m_ui(new Ui::DateDialog)
{
    m_ui->setupUi(this);
    // An empty title would show the program's name instead: a blank one.
    setWindowTitle(QStringLiteral(" "));
    setFont(msSansSerif(11));
    m_ui->Label4->setFont(arialFont(17, true));
    m_ui->lObavestenje->setFont(arialFont(17, true));
    m_ui->DateTimePicker1->setFont(msSansSerif(20));
    m_ui->DateTimePicker1->setDisplayFormat(DisplayFormat::dateFormat());
    m_ui->bAzuriraj->setFont(arialFont(20));
    m_ui->Button1->setFont(arialFont(20));
    fitQuestion();

    // 508 x 142 outside on the reference desktop, centred on the screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(508 / 2, 142 / 2));

    connect(m_ui->bAzuriraj, &QPushButton::clicked, this, &DateDialog::bAzurirajClick);
    connect(m_ui->Button1, &QPushButton::clicked, this, &DateDialog::Button1Click);
    // Enter moves on as Tab does and never presses a button; Escape is "Otkaži".
    m_keys = std::make_unique<WindowKeyFilter>(
        this, [this] { focusNextPrevChild(true); }, [this] { Button1Click(); });
}

DateDialog::~DateDialog() = default;

// The question keeps its whole text and a gap before the date picker in any
// font: what it needs beyond its designed width moves the picker and the
// buttons right and widens the dialog.
void DateDialog::fitQuestion()
{
    QLabel *question = m_ui->Label4;
    const int gap = 8;
    const int needed = question->fontMetrics().horizontalAdvance(question->text()) + 2;
    const int room = m_ui->DateTimePicker1->x() - gap - question->x();
    question->resize(qMax(question->width(), needed), question->height());
    const int extra = needed - room;
    if (extra <= 0)
        return;
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->DateTimePicker1), static_cast<QWidget *>(m_ui->bAzuriraj),
                            static_cast<QWidget *>(m_ui->Button1)})
        widget->move(widget->x() + extra, widget->y());
    resize(width() + extra, height());
}

void DateDialog::setNoticeText(const QString &text)
{
    m_ui->lObavestenje->setText(text);
}

QDate DateDialog::date() const
{
    return m_ui->DateTimePicker1->date();
}

std::optional<int> DateDialog::fetchRateList(Settings &settings, DataModule &data, const QDate &date)
{
    RateListDownloadResult result;
    {
        // The window does not react until the bank has answered and the list
        // is stored: the hourglass says so. It is gone before any message.
        OverrideCursor hourglass;
        // The window repaints while the bank answers; what the user clicks
        // or types meanwhile is dropped, not run as a second action after.
        UserInputBlocker blocker;
        result = DownloadRateList(settings, data.database(), date);
    }
    if (!result.imported) {
        YUMessageDlg(RateListDownload::tooFewLinesWarning(), MessageDialog::DialogKind::Warning, MessageDialog::OK, 0);
        return std::nullopt;
    }
    return result.counts.inserted + result.counts.updated;
}

void DateDialog::FormShow()
{
    // The bank has no list for a day still to come.
    const QDate today = Clock::today();
    m_ui->DateTimePicker1->setMaximumDate(today);
    m_ui->DateTimePicker1->setDate(today);
}

void DateDialog::bAzurirajClick()
{
    // An error leaves here: the dialog stays open with the chosen day.
    m_fetchedRates = fetchRateList(m_settings, m_data, date());
    accept();
}

void DateDialog::Button1Click()
{
    reject();
}

void DateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}
