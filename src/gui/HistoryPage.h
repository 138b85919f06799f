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
class QTableView;
class RatePeriodDownload;
class Settings;

// "Istorija kursa": the stored rates of one currency over a period as a chart
// and a table, the download of a period from the bank with its progress and
// cancel, the CSV export and a small converter between two currencies
// through the dinar at the middle rates of the chosen day.
class HistoryPage : public QWidget
{
    Q_OBJECT
public:
    enum Preset { OneMonth, ThreeMonths, OneYear, FiveYears, All };

    HistoryPage(Settings &settings, DataModule &data, QWidget *parent = nullptr);
    ~HistoryPage() override;

    // Refills the currency lists from the database and redraws the chart.
    void reload();
    // Chooses the currency of a letter code; false when none is listed.
    bool chooseCurrency(const QString &code);
    void choosePreset(Preset preset);

    // Writes the shown history to `fileName`; false (after a warning) when it
    // cannot be written.
    bool exportCsv(const QString &fileName);
    // Saves the shown chart as a PNG or SVG picture (by the name's suffix)
    // of `size` pixels; false (after a warning) when it cannot be written.
    bool saveChart(const QString &fileName, const QSize &size);
    // The shown currency, period and days, as printed and saved.
    RateHistoryContent documentContent() const;

    HistoryChartView *chartView() const { return m_chart; }
    const QList<RateHistoryPoint> &points() const;

Q_SIGNALS:
    // A period download stored days: other pages' lists of days are stale.
    void ratesChanged();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void reloadSeries();
    void presetChanged();
    void startDownload();
    void downloadFinished();
    void exportClicked();
    void addDocumentButtons(QHBoxLayout *row);
    void saveChartClicked();
    void printClicked();
    void recalculate();
    QDate converterDay() const;

    Settings &m_settings;
    DataModule &m_data;
    QList<RateCurrency> m_currencies;

    QComboBox *m_currency;
    QComboBox *m_preset;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QPushButton *m_download;
    QProgressBar *m_progress;
    QPushButton *m_cancel;
    QLabel *m_status;
    HistoryChartView *m_chart;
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
