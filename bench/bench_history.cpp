// Timing of the "Istorija kursa" page on a long history against its floor,
// both measured in this run on the same SQLite database, offscreen.
//
//   bench_history [YEARS] [CURRENCIES]   (20 years, 30 currencies)
//
// The floor of an action is the least any page could do for it: the same
// SELECT of the currency's rows read into three lists of points, shown by a
// bare QChartView (a date axis, a value axis and three line series) of the
// page's size, painted once. The page's time is the action through its own
// controls up to the page painted once. Each figure is the median of
// alternating runs; the goal is every action at most 1.2x its floor.
//
// Actions: choosing "sve" (from "1 godina"), switching the currency with
// "sve" chosen, and coming back to the page with nothing changed. The
// pointer is timed apart: moving it across the chart costs about as much on
// the whole history as on one year.

#include "DataModule.h"
#include "GeneratedRateHistory.h"
#include "HistoryChartView.h"
#include "HistoryPage.h"
#include "base/Settings.h"
#include "storage/DatabaseConnection.h"
#include "storage/SqlStatement.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDateTimeAxis>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineSeries>
#include <QMouseEvent>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

QTextStream out(stdout);

const QSize WindowSize(1000, 640);


// The least a chart of one currency's history can do: read the rows, make
// the points, show them, paint.
class FloorChart
{
public:
    explicit FloorChart(const QSqlDatabase &db)
        : m_db(db)
    {
        auto *chart = new QChart;
        for (QLineSeries *series : {&m_buying, &m_middle, &m_selling}) {
            series->setUseOpenGL(false);
            chart->addSeries(series);
        }
        chart->addAxis(&m_axisX, Qt::AlignBottom);
        chart->addAxis(&m_axisY, Qt::AlignLeft);
        for (QLineSeries *series : {&m_buying, &m_middle, &m_selling}) {
            series->attachAxis(&m_axisX);
            series->attachAxis(&m_axisY);
        }
        m_axisX.setFormat(QStringLiteral("dd.MM.yyyy."));
        m_view.setChart(chart);
        m_view.setRenderHint(QPainter::Antialiasing, false);
        m_view.resize(WindowSize);
        m_view.show();
    }
    ~FloorChart()
    {
        // The series and axes live here, not in the chart.
        for (QLineSeries *series : {&m_buying, &m_middle, &m_selling})
            m_view.chart()->removeSeries(series);
        m_view.chart()->removeAxis(&m_axisX);
        m_view.chart()->removeAxis(&m_axisY);
    }

    void show(int valuta)
    {
        SqlStatement query(m_db, QStringLiteral("SELECT \"Datum\", \"Vazi za\", \"Kupovni\", \"Srednji\", \"Prodajni\""
                                                " FROM \"Kurs\" WHERE \"Valuta\" = :Valuta AND \"Datum\" >= :Od"
                                                " AND \"Datum\" <= :Do ORDER BY \"Datum\""));
        query.bind(QStringLiteral(":Valuta"), valuta)
            .bind(QStringLiteral(":Od"), SqlValue::date(QDate(1, 1, 1)))
            .bind(QStringLiteral(":Do"), SqlValue::date(QDate(9999, 12, 31)))
            .exec();
        QList<QPointF> buying;
        QList<QPointF> middle;
        QList<QPointF> selling;
        double low = 1e300;
        double high = -1e300;
        while (query.next()) {
            const qreal x = qreal(SqlValue::toDate(query.value(0)).startOfDay(Qt::UTC).toMSecsSinceEpoch());
            const double unit = query.value(1).toDouble();
            buying.append({x, query.value(2).toDouble() / unit});
            middle.append({x, query.value(3).toDouble() / unit});
            selling.append({x, query.value(4).toDouble() / unit});
            low = std::min(low, buying.constLast().y());
            high = std::max(high, selling.constLast().y());
        }
        m_buying.replace(buying);
        m_middle.replace(middle);
        m_selling.replace(selling);
        if (!buying.isEmpty()) {
            m_axisX.setRange(QDateTime::fromMSecsSinceEpoch(qint64(buying.constFirst().x()), Qt::UTC),
                             QDateTime::fromMSecsSinceEpoch(qint64(buying.constLast().x()), Qt::UTC));
            m_axisY.setRange(low, high);
        }
        m_view.repaint();
    }

private:
    QSqlDatabase m_db;
    QChartView m_view;
    QLineSeries m_buying;
    QLineSeries m_middle;
    QLineSeries m_selling;
    QDateTimeAxis m_axisX;
    QValueAxis m_axisY;
};

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double timed(const std::function<void()> &run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Moves the pointer across the plot in `steps` steps, each followed by the
// repaint it causes.
void sweepPointer(HistoryChartView *view, int steps)
{
    QWidget *viewport = view->viewport();
    const QRectF plot = view->chart()->plotArea();
    for (int i = 0; i < steps; ++i) {
        const QPointF at(plot.left() + (plot.width() - 2) * (i + 0.5) / steps, plot.center().y());
        const QPoint inView = view->mapFromScene(view->chart()->mapToScene(at));
        QMouseEvent move(QEvent::MouseMove, inView, viewport->mapToGlobal(inView), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        // The view repaints what the pointer changed, as it does on screen.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void report(const char *action, double page, double floor)
{
    out << QStringLiteral("  %1: page %2 ms, floor %3 ms, ratio %4x (goal: <= 1.2x)\n")
               .arg(QLatin1String(action))
               .arg(page, 0, 'f', 1)
               .arg(floor, 0, 'f', 1)
               .arg(page / floor, 0, 'f', 2);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int years = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 20;
    const int currencies = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 30;
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("Kurs.db"));
    QElapsedTimer filling;
    filling.start();
    GeneratedRateHistory::fillYears(database, years, currencies);
    qint64 rows = 0;
    {
        DatabaseConnection connection(database);
        QSqlQuery count(connection.database());
        count.exec(QStringLiteral("SELECT COUNT(*) FROM \"Kurs\""));
        if (count.next())
            rows = count.value(0).toLongLong();
    }
    out << QStringLiteral("History page, %1 years x %2 currencies (%3 rows, filled in %4 s), SQLite, offscreen %5x%6,"
                          " medians of 15:\n")
               .arg(years)
               .arg(currencies)
               .arg(rows)
               .arg(double(filling.elapsed()) / 1000, 0, 'f', 1)
               .arg(WindowSize.width())
               .arg(WindowSize.height());
    out.flush();

    const QString settingsPath = dir.filePath(QStringLiteral("kurs.ini"));
    {
        QFile file(settingsPath);
        file.open(QIODevice::WriteOnly);
        file.write(QStringLiteral("[Putanja]\r\nPutanja=%1\r\n[DecMesta]\r\nDecMesta=2\r\n").arg(database).toUtf8());
    }
    Settings settings(settingsPath);
    DataModule data;
    data.open(database, DatabaseConnection::OpenMode::ExistingOnly, 30);
    HistoryPage page(settings, data);
    page.resize(WindowSize);
    page.show();
    page.chooseCurrency(QStringLiteral("EUR"));
    page.choosePreset(HistoryPage::OneYear);
    QCoreApplication::processEvents();
    page.repaint();

    DatabaseConnection floorConnection(database);
    FloorChart floor(floorConnection.database());
    floor.show(100);
    QCoreApplication::processEvents();

    auto *currency = page.findChild<QComboBox *>(QStringLiteral("cbxValuta"));
    constexpr int Runs = 15;
    std::vector<double> pageAll, floorAll, pageSwitch, floorSwitch, pageVisit, floorVisit;
    // Reads of the rates during the timed actions: one each, none when coming back.
    int readsAll = 0;
    int readsSwitch = 0;
    int readsVisit = 0;
    const auto counted = [&page](int &reads, const std::function<void()> &action) {
        const int before = page.seriesReads();
        const double ms = timed(action);
        reads += page.seriesReads() - before;
        return ms;
    };
    for (int run = 0; run < Runs; ++run) {
        // "sve" after a year: the whole history of the currency.
        page.choosePreset(HistoryPage::OneYear);
        page.repaint();
        pageAll.push_back(counted(readsAll, [&] {
            page.choosePreset(HistoryPage::All);
            page.repaint();
        }));
        floorAll.push_back(timed([&] { floor.show(100); }));

        // Another currency, "sve" still chosen.
        const int other = 1 + run % (currencies - 1);
        pageSwitch.push_back(counted(readsSwitch, [&] {
            currency->setCurrentIndex(other);
            page.repaint();
        }));
        floorSwitch.push_back(timed([&] { floor.show(100 + other); }));
        currency->setCurrentIndex(0);
        page.repaint();

        // Away and back with nothing changed.
        page.hide();
        pageVisit.push_back(counted(readsVisit, [&] {
            page.show();
            page.repaint();
        }));
        floorVisit.push_back(timed([&] { floor.show(100); }));
    }
    report("choosing \"sve\"", median(pageAll), median(floorAll));
    report("switching the currency (\"sve\")", median(pageSwitch), median(floorSwitch));
    report("coming back, nothing changed", median(pageVisit), median(floorVisit));
    out << QStringLiteral("  reads of the rates in %1 runs: \"sve\" %2, currency %3, coming back %4 (goal: %1, %1, 0)\n")
               .arg(Runs)
               .arg(readsAll)
               .arg(readsSwitch)
               .arg(readsVisit);

    // The pointer over the whole history and over one year.
    constexpr int Steps = 40;
    std::vector<double> pointerAll, pointerYear;
    for (int run = 0; run < Runs; ++run) {
        page.choosePreset(HistoryPage::All);
        page.repaint();
        pointerAll.push_back(timed([&] { sweepPointer(page.chartView(), Steps); }) / Steps);
        page.choosePreset(HistoryPage::OneYear);
        page.repaint();
        pointerYear.push_back(timed([&] { sweepPointer(page.chartView(), Steps); }) / Steps);
    }
    out << QStringLiteral("  pointer move and paint: %1 years %2 ms, 1 year %3 ms, ratio %4x (goal: about 1x)\n")
               .arg(years)
               .arg(median(pointerAll), 0, 'f', 2)
               .arg(median(pointerYear), 0, 'f', 2)
               .arg(median(pointerAll) / median(pointerYear), 0, 'f', 2);
    out.flush();
    return 0;
}
