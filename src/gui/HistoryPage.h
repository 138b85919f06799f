#pragma once

#include "print/PrintContent.h"
#include "rates/RateHistory.h"

#include <QDate>
#include <QWidget>
#include <memory>

class DataModule;
class DatabaseConnection;
class HistoryChartView;
class HistoryTableModel;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSplitter;
class QTableView;
class RatePeriodDownload;
class Settings;

// "Istorija kursa": the stored rates of one currency over a period as a chart
// and a table, the download of a period from the bank with its progress and
// cancel, the CSV export and a small converter between two currencies
// through the dinar at the middle rates of the chosen day.
//
// The two date boxes are the period: a preset only fills them, an edited box
// turns the preset into "prilagođen", and the chart, the table, the
// converter's day and the CSV always show the days between the boxes. The
// currency and the period are kept in the settings file for the next start.
class HistoryPage : public QWidget
{
    Q_OBJECT
public:
    // In the order of the period list.
    enum Preset { OneMonth, ThreeMonths, SixMonths, OneYear, TwoYears, FiveYears, All, Custom };

    HistoryPage(Settings &settings, DataModule &data, QWidget *parent = nullptr);
    ~HistoryPage() override;

    // Refills the currency lists from the database and reads the period again.
    void reload();
    // The stored rates may have changed: the next showing reads them again.
    void markStale();
    // Chooses the currency of a letter code; false when none is listed.
    bool chooseCurrency(const QString &code);
    // As the user's choice in the list: fills the boxes, also when the
    // preset is already the chosen one.
    void choosePreset(Preset preset);
    Preset preset() const;

    // Writes the shown history to `fileName`; false (after a warning) when it
    // cannot be written.
    bool exportCsv(const QString &fileName);
    // The name the export proposes: currency and the boxes' days.
    QString suggestedFileName() const;
    // Saves the shown chart as a PNG or SVG picture (by the name's suffix)
    // of `size` pixels; false (after a warning) when it cannot be written.
    bool saveChart(const QString &fileName, const QSize &size);
    // The shown currency, period and days, as printed and saved.
    RateHistoryContent documentContent() const;

    // Writes the currency and the period to the settings file when they
    // changed since the last write.
    void saveState();

    // Made when the page is first shown; null before.
    HistoryChartView *chartView() const { return m_chart; }
    const QList<RateHistoryPoint> &points() const;
    // How many times the rates were read from the database (one per action
    // that changes what is shown).
    int seriesReads() const { return m_seriesReads; }

Q_SIGNALS:
    // A period download stored days: other pages' lists of days are stale.
    void ratesChanged();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // What is shown: the currency and the days read, an open start for "sve".
    struct Shown
    {
        int valuta = -1;
        QDate from;
        QDate to;
        bool operator==(const Shown &other) const
        {
            return valuta == other.valuta && from == other.from && to == other.to;
        }
    };

    void makeChart();
    void restoreState();
    void presetChosen(int index);
    void boxEdited();
    void currencyChosen();
    // Fills the boxes for the chosen preset from today; false for "prilagođen".
    bool fillBoxes();
    // Reads and shows the period of the boxes; nothing when it is the one
    // shown, unless `force`.
    void refresh(bool force);
    bool changedOutside() const;
    void startDownload();
    void downloadFinished();
    void exportClicked();
    void addDocumentButtons(QHBoxLayout *row);
    void saveChartClicked();
    void printClicked();
    void recalculate();
    QDate converterDay() const;
    QString currentCode() const;
    QList<std::pair<QString, QString>> state() const;

    Settings &m_settings;
    DataModule &m_data;
    QList<RateCurrency> m_currencies;
    QString m_wantedCode;
    Shown m_shown;
    bool m_stale = true;
    bool m_filling = false;
    int m_seriesReads = 0;
    QList<std::pair<QString, QString>> m_savedState;

    QComboBox *m_currency;
    QComboBox *m_preset;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QPushButton *m_download;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QLabel *m_status;
    QSplitter *m_splitter;
    QWidget *m_chartSlot;
    HistoryChartView *m_chart = nullptr;
    QString m_title;
    QPushButton *m_resetZoom;
    HistoryTableModel *m_model;
    QTableView *m_table;
    QPushButton *m_export;
    QPushButton *m_saveChart = nullptr;
    QPushButton *m_print = nullptr;
    QSize m_chartSize = ChartSize::defaultSize();
    QLineEdit *m_amount;
    QComboBox *m_convertFrom;
    QComboBox *m_convertTo;
    QLabel *m_converted;

    std::unique_ptr<DatabaseConnection> m_downloadDb;
    RatePeriodDownload *m_periodDownload = nullptr;
};
