// Timings of the search over the stored news on a large archive: items with
// titles, summaries and saved article texts of about 3 KB, searched with the
// trigram index and by a full scan of the folded copies (the same statement
// with the index left out), for the first screen of the news page (as
// NewsSearch::firstMatches finds it; the scan's first rows of its whole
// result) and for the whole result; then the news page's list as the page
// opens it (its first screen) and as it reads the rest when the grid first
// scrolls past that.
//
//   bench_news_search [ITEMS] [postgresql://...]   (ITEMS defaults to 100000)
//
// SQLite always; PostgreSQL too when a location is given here or in
// $KURS_BENCH_PG ("postgresql:///" under pg_virtualenv), in a schema of its
// own (kurs_bench_vesti), dropped after. KURS_BENCH_SKIP_SQLITE=1 measures
// PostgreSQL only. Exits with status 1 when the indexed search and the scan
// find different items, or when the first screen is not the whole result's
// first rows.

#include "BenchDatabase.h"
#include "DataModule.h"
#include "NewsListModel.h"
#include "base/KursError.h"
#include "news/NewsSearch.h"
#include "news/NewsSearchIndex.h"
#include "storage/DatabaseConnection.h"
#include "storage/DatabaseTransaction.h"
#include "storage/SqlStatement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>

namespace {

QTextStream out(stdout);

constexpr int Runs = 5;
// The rows the news page shows without scrolling, with some to spare.
constexpr int FirstScreen = 50;
constexpr int ArticleLength = 3000;
// Items that hold the selective word, spread over the archive.
constexpr int SelectiveItems = 10;

const QString Selective = QStringLiteral("zlatiborka");

// Words made of Serbian syllables, some with diacritics, a few thousand of
// them; drawn with a skew, so some are common and most are rare.
class WordSource
{
public:
    WordSource()
    {
        const QStringList syllables{
            QStringLiteral("ba"), QStringLiteral("ve"), QStringLiteral("go"), QStringLiteral("di"), QStringLiteral("đu"),
            QStringLiteral("že"), QStringLiteral("za"), QStringLiteral("ko"), QStringLiteral("li"), QStringLiteral("ma"),
            QStringLiteral("ne"), QStringLiteral("po"), QStringLiteral("ra"), QStringLiteral("si"), QStringLiteral("tu"),
            QStringLiteral("ći"), QStringLiteral("fa"), QStringLiteral("ho"), QStringLiteral("ce"), QStringLiteral("ča"),
            QStringLiteral("šo"), QStringLiteral("nje"), QStringLiteral("lju"), QStringLiteral("dža"),
            QStringLiteral("ski"), QStringLiteral("vić"), QStringLiteral("grad"), QStringLiteral("ban"),
        };
        QRandomGenerator random(24);
        for (int k = 0; k < 4000; ++k) {
            QString word;
            const int count = 2 + int(random.bounded(3));
            for (int s = 0; s < count; ++s)
                word += syllables.at(int(random.bounded(syllables.size())));
            m_words << word;
        }
    }

    QString word(QRandomGenerator &random) const
    {
        // Squaring a uniform draw favours the first words of the list.
        const double draw = random.generateDouble();
        return m_words.at(int(draw * draw * m_words.size()));
    }

    QString text(QRandomGenerator &random, int length) const
    {
        QString text;
        text.reserve(length + 16);
        while (text.size() < length) {
            text += word(random);
            text += text.size() % 11 == 0 ? QStringLiteral(". ") : QStringLiteral(" ");
        }
        return text;
    }

private:
    QStringList m_words;
};

QString ms(double value)
{
    return QStringLiteral("%1 ms").arg(value, 8, 'f', value < 10 ? 2 : 1);
}

QString ratio(double slow, double fast)
{
    return fast > 0 ? QStringLiteral("%1x").arg(slow / fast, 0, 'f', 1) : QStringLiteral("-");
}

// Stores `items` items, one in 20 with the common word "narodna" in its title,
// one in 100 with the less common "srednja", SelectiveItems with the
// selective word in their article only.
void fill(const DatabaseConnection &connection, int items)
{
    const QSqlDatabase db = connection.database();
    const WordSource words;
    QRandomGenerator random(92);
    const int selectiveEvery = std::max(1, items / SelectiveItems);
    DatabaseTransaction unit(db);
    SqlStatement item(db, QStringLiteral("INSERT INTO \"b92Vesti\" (\"Id\", \"title\", \"pubdate\", \"description\","
                                         " \"pubtime\", \"link\", \"comments\") VALUES (:id, :t, :d, :o, :v, :l, '')"));
    SqlStatement article(db, QStringLiteral("INSERT INTO \"KursVestiTekst\" (\"Id\", \"adresa\", \"html\", \"tekst\","
                                            " \"sacuvano\") VALUES (:id, :a, '', :tekst, '2026-12-17 12:00:00')"));
    const QDate first(2000, 1, 1);
    for (int k = 1; k <= items; ++k) {
        QString title = words.text(random, 60).trimmed();
        if (k % 20 == 0)
            title = QStringLiteral("Narodna ") + title;
        if (k % 100 == 50)
            title = QStringLiteral("Srednja ") + title;
        QString text = words.text(random, ArticleLength);
        if (k % selectiveEvery == selectiveEvery / 2)
            text.insert(text.size() / 2, QLatin1Char(' ') + Selective + QLatin1Char(' '));
        const QString link = QStringLiteral("https://www.b92.net/info/vesti/%1").arg(k);
        item.bind(QStringLiteral(":id"), k)
            .bind(QStringLiteral(":t"), title)
            .bind(QStringLiteral(":d"), SqlValue::date(first.addDays(k / 20)))
            .bind(QStringLiteral(":o"), words.text(random, 200))
            .bind(QStringLiteral(":v"), SqlValue::time(QTime(k % 24, k % 60)))
            .bind(QStringLiteral(":l"), link)
            .exec();
        article.bind(QStringLiteral(":id"), k).bind(QStringLiteral(":a"), link).bind(QStringLiteral(":tekst"), text).exec();
    }
    unit.commit();
}

// The first screen of a search as the news page asks for it.
QList<qint64> firstScreen(const DatabaseConnection &connection, const QString &query, SerbianText::Diacritics diacritics,
                          NewsSearchIndex::Kind kind)
{
    const QSqlDatabase db = connection.database();
    NewsSearchIndex::catchUp(db, connection.backend());
    QList<qint64> ids;
    for (const StoredNewsItem &item :
         NewsSearch::firstMatches(db, connection.backend(), query, diacritics, kind, FirstScreen))
        ids.append(item.id);
    return ids;
}

// The first `limit` items of a search (all for -1), as the statement of
// `kind` finds them.
QList<qint64> run(const DatabaseConnection &connection, const QString &query, SerbianText::Diacritics diacritics,
                  NewsSearchIndex::Kind kind, int limit)
{
    const QSqlDatabase db = connection.database();
    NewsSearchIndex::catchUp(db, connection.backend());
    const NewsSearch::Statement statement = NewsSearch::statement(query, diacritics, connection.backend(), kind);
    SqlStatement select(db, statement.sql);
    for (const auto &value : statement.values)
        select.bind(value.first, value.second);
    select.exec();
    QList<qint64> ids;
    while ((limit < 0 || ids.size() < limit) && select.next())
        ids.append(select.value(0).toLongLong());
    return ids;
}

// PostgreSQL is kept off the trigram index for the scan's runs.
void allowIndex(const DatabaseConnection &connection, bool allowed)
{
    if (connection.backend() != DatabaseBackend::Postgres)
        return;
    const QString value = allowed ? QStringLiteral("on") : QStringLiteral("off");
    SqlStatement::execute(connection.database(), QStringLiteral("SET enable_bitmapscan = %1").arg(value));
    SqlStatement::execute(connection.database(), QStringLiteral("SET enable_indexscan = %1").arg(value));
}

struct Query
{
    const char *label;
    QString text;
    SerbianText::Diacritics diacritics = SerbianText::Diacritics::Keep;
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The news page's list on the database at `location`, as the page opens it
// and reads the rest; false when it does not list the whole result.
bool measurePage(const DatabaseConnection &connection, const QString &location, const QList<Query> &queries)
{
    out << "\nThe news page's list (the data module's news view), median of " << Runs
        << " runs: opened with its first screen, and the rest read when the grid first scrolls past it"
           " (goal: opened < 50 ms):\n";
    out << QStringLiteral("  %1 | %2 | %3 | %4\n")
               .arg(QStringLiteral("query"), -34)
               .arg(QStringLiteral("found"), 7)
               .arg(QStringLiteral("opened"), 10)
               .arg(QStringLiteral("rest read"), 10);
    DataModule data;
    data.open(location);
    NewsListModel *list = data.adsB92Vesti();
    bool same = true;
    for (const Query &query : queries) {
        data.setNewsSearch(query.text, query.diacritics);
        QList<double> opened;
        QList<double> rest;
        QElapsedTimer timer;
        for (int k = 0; k < Runs; ++k) {
            // The last run's whole list is let go first: freeing it is not
            // the opening's own cost.
            list->close();
            timer.start();
            data.openNewsView();
            opened.append(double(timer.nsecsElapsed()) / 1e6);
            timer.start();
            while (list->canFetchMore(QModelIndex()))
                list->fetchMore(QModelIndex());
            rest.append(double(timer.nsecsElapsed()) / 1e6);
        }
        QList<qint64> listed;
        for (int row = 0; row < list->rowCount(); ++row)
            listed.append(list->item(row).id);
        const NewsSearchIndex::Kind kind = NewsSearchIndex::kind(connection.database(), connection.backend());
        const QList<qint64> whole = run(connection, query.text, query.diacritics, kind, -1);
        out << QStringLiteral("  %1 | %2 | %3 | %4\n")
                   .arg(QString::fromUtf8(query.label), -34)
                   .arg(listed.size(), 7)
                   .arg(ms(median(opened)), 10)
                   .arg(ms(median(rest)), 10);
        out.flush();
        if (listed != whole) {
            out << "  !!!!!!!! MISMATCH for \"" << query.text << "\": the page lists " << listed.size()
                << " items, the search finds " << whole.size() << "\n";
            same = false;
        }
    }
    data.close();
    return same;
}

bool measure(const QString &backendName, const QString &location, int items)
{
    out << "\n=== " << backendName << ", " << items << " items with " << ArticleLength << "-character articles ===\n";
    DatabaseConnection connection(location, DatabaseConnection::OpenMode::CreateIfMissing);
    QElapsedTimer timer;
    timer.start();
    fill(connection, items);
    out << QStringLiteral("Stored the items in %1 s\n").arg(double(timer.elapsed()) / 1000, 0, 'f', 1);
    out.flush();
    timer.restart();
    NewsSearchIndex::catchUp(connection.database(), connection.backend());
    // The planner learns the sizes of the filled tables, as autovacuum
    // would tell it soon after in a database in use.
    if (connection.backend() == DatabaseBackend::Postgres)
        SqlStatement::execute(connection.database(), QStringLiteral("ANALYZE"));
    const NewsSearchIndex::Kind kind = NewsSearchIndex::kind(connection.database(), connection.backend());
    out << QStringLiteral("Folded them into the search table in %1 s (%2)\n")
               .arg(double(timer.elapsed()) / 1000, 0, 'f', 1)
               .arg(kind == NewsSearchIndex::Kind::Indexed ? QStringLiteral("indexed") : QStringLiteral("scan"));
    out.flush();

    const Query queries[] = {
        {"selective word, article only", Selective},
        {"selective word, Cyrillic", QStringLiteral("златиборка")},
        {"selective, bez kvačica", QStringLiteral("zlatiborka"), SerbianText::Diacritics::Ignore},
        {"common word (1 item in 20)", QStringLiteral("narodna")},
        {"common word, bez kvačica", QStringLiteral("narodna"), SerbianText::Diacritics::Ignore},
        {"less common word (1 in 100)", QStringLiteral("srednja")},
        {"two words", QStringLiteral("narodna ") + Selective},
        {"no such word", QStringLiteral("kriptovaluta")},
        {"2 letters, rare", QStringLiteral("zl")},
        {"2 letters, common", QStringLiteral("ko")},
        {"1 letter", QStringLiteral("ž")},
    };
    out << "\nFirst screen (" << FirstScreen << " items, newest first) and whole result, median of " << Runs
        << " runs; scan = the same search without the index (goal: first screen < 50 ms, scan/indexed >= 10x"
           " for a selective word):\n";
    out << QStringLiteral("  %1 | %2 | %3 | %4 | %5 | %6 | %7\n")
               .arg(QStringLiteral("query"), -34)
               .arg(QStringLiteral("found"), 7)
               .arg(QStringLiteral("first, indexed"), 14)
               .arg(QStringLiteral("first, scan"), 12)
               .arg(QStringLiteral("ratio"), 7)
               .arg(QStringLiteral("whole, indexed"), 14)
               .arg(QStringLiteral("whole, scan"), 12);
    bool same = true;
    for (const Query &query : queries) {
        QList<qint64> first;
        QList<qint64> indexed;
        QList<qint64> scan;
        const double firstIndexed =
            BenchDatabase::medianMs(Runs, [&] { first = firstScreen(connection, query.text, query.diacritics, kind); });
        const double wholeIndexed =
            BenchDatabase::medianMs(Runs, [&] { indexed = run(connection, query.text, query.diacritics, kind, -1); });
        allowIndex(connection, false);
        const double firstScan = BenchDatabase::medianMs(Runs, [&] {
            run(connection, query.text, query.diacritics, NewsSearchIndex::Kind::Scan, FirstScreen);
        });
        const double wholeScan = BenchDatabase::medianMs(
            Runs, [&] { scan = run(connection, query.text, query.diacritics, NewsSearchIndex::Kind::Scan, -1); });
        allowIndex(connection, true);
        out << QStringLiteral("  %1 | %2 | %3 | %4 | %5 | %6 | %7\n")
                   .arg(QString::fromUtf8(query.label), -34)
                   .arg(indexed.size(), 7)
                   .arg(ms(firstIndexed), 14)
                   .arg(ms(firstScan), 12)
                   .arg(ratio(firstScan, firstIndexed), 7)
                   .arg(ms(wholeIndexed), 14)
                   .arg(ms(wholeScan), 12);
        out.flush();
        if (indexed != scan) {
            out << "  !!!!!!!! MISMATCH for \"" << query.text << "\": indexed " << indexed.size() << " items, scan "
                << scan.size() << "\n";
            same = false;
        }
        if (first != indexed.mid(0, FirstScreen)) {
            out << "  !!!!!!!! MISMATCH for \"" << query.text << "\": the first screen is not the whole result's first "
                << FirstScreen << " items\n";
            same = false;
        }
    }
    return measurePage(connection, location,
                       {{"no search (whole table)", QString()}, queries[3], queries[4], queries[5], queries[0]})
        && same;
}

} // namespace

int main(int argc, char **argv)
{
    // The page's list is a model of the window's, made without showing one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int items = argc > 1 && QString::fromLocal8Bit(argv[1]).toInt() > 0 ? QString::fromLocal8Bit(argv[1]).toInt()
                                                                               : 100000;
    const QString postgres = BenchDatabase::postgresLocation(argc, argv, 2);
    bool same = true;
    try {
        if (qEnvironmentVariableIsEmpty("KURS_BENCH_SKIP_SQLITE")) {
            QTemporaryDir dir;
            same = measure(QStringLiteral("SQLite"), dir.filePath(QStringLiteral("vesti.db")), items);
        }
        if (!postgres.isEmpty()) {
            const QString schema = QStringLiteral("kurs_bench_vesti");
            same = measure(QStringLiteral("PostgreSQL %1").arg(DatabaseConnection::displayLocation(postgres)),
                           BenchDatabase::freshPostgresSchema(postgres, schema), items)
                && same;
            BenchDatabase::dropPostgresSchema(postgres, schema);
        }
    } catch (const KursError &error) {
        out << "\nFAILED: " << error.message() << "\n";
        return 1;
    }
    if (!same) {
        out << "\n!!!!!!!! MISMATCH: the searches found different items (see above)\n";
        return 1;
    }
    out << "\nThe indexed search and the scan found the same items.\n";
    return 0;
}
