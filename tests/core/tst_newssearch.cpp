/*
 * Checks the news search from the stored rows up to the marked text. Most tests fill a database of
 * their own with a small fixture or a sixty-item archive, run a query through NewsSearch and
 * compare the titles in order. Writes to the news and article tables leave work in a queue table,
 * and that queue must be empty once a search or a feed store has folded the changes into the
 * search table. Each search is run with an index and as a plain scan, and both must give the same
 * rows. The tests of words, ranges and marks work on strings alone and need no database.
 */
#include "storage/DatabaseConnection.h"
#include "storage/SqlStatement.h"
#include "news/NewsFeedImport.h"
#include "news/NewsSearch.h"
#include "news/NewsSearchIndex.h"
#include "SampleRows.h"
#include "TestDatabase.h"

#include <QtTest>

namespace {

using SerbianText::Diacritics;

// The items searched: titles in both scripts, summaries as the feed writes
// them (HTML), and saved article texts.
struct Item
{
    // The texts are UTF-8 and go through QString::fromUtf8 before use. A null `article` means that
    // no article row is written.
    const char *title;
    QDate date;
    QTime time;
    const char *description;
    const char *article; // null: no saved text
};

// The tests name these items by position through title(). Newest first they are 3, 2, 1, 0, 4:
// items 2 and 3 share a day, and 11:00 comes before 10:00. A new item or a changed word can alter
// the results expected in search_data() and in the tests built on "guverner" and "stopa".
const Item Fixture[] = {
    {"Narodna banka Srbije menja kurs", QDate(2026, 12, 10), QTime(8, 0), "<p>Dinar jača prema evru.</p>", nullptr},
    {"Народна банка и каматне стопе", QDate(2026, 12, 11), QTime(9, 0), "Одлука о референтној стопи",
     "Guverner je rekao da stopa ostaje ista."},
    {"Vremenska prognoza", QDate(2026, 12, 12), QTime(10, 0), "Sunčano u Nišu",
     "Temperatura do 20 stepeni, popust 50% na ski-pas_karte."},
    {"Sport: Partizan pobedio", QDate(2026, 12, 12), QTime(11, 0), "Utakmica", "Navijači su se okupili na Zvezdari."},
    {"Ćevapi i đevrek", QDate(2026, 12, 9), QTime(7, 0), "", nullptr},
};

// Saves an article under the Id of its news item, which is what ties the two together. The html
// column stays empty, so a match can come only from the plain text.
void insertArticle(const QSqlDatabase &db, qint64 id, const QString &text)
{
    SqlStatement(db, QStringLiteral("INSERT INTO \"KursVestiTekst\" (\"Id\", \"adresa\", \"html\", \"tekst\", \"sacuvano\")"
                                    " VALUES (:id, 'https://www.b92.net/x', '', :tekst, :kada)"))
        .bind(QStringLiteral(":id"), id)
        .bind(QStringLiteral(":tekst"), text)
        .bind(QStringLiteral(":kada"), QStringLiteral("2026-12-12 12:00:00"))
        .exec();
}

// Gives -1 when there is no such title. With several equal titles it would give any one of them,
// so the stored titles have to differ.
qint64 idOf(const QSqlDatabase &db, const QString &title)
{
    SqlStatement find(db, QStringLiteral("SELECT \"Id\" FROM \"b92Vesti\" WHERE \"title\" = :t"));
    find.bind(QStringLiteral(":t"), title).exec();
    return find.next() ? find.value(0).toLongLong() : -1;
}

void storeFixture(const QSqlDatabase &db)
{
    // Items go in by array position and not by date, so a result in the order of insertion would
    // not pass for one sorted newest first.
    for (const Item &item : Fixture) {
        const QString title = QString::fromUtf8(item.title);
        SampleRows::insertNews(db, QStringLiteral("b92Vesti"),
                               {title, item.date, item.time, QString::fromUtf8(item.description),
                                QStringLiteral("https://www.b92.net/"), QString()});
        // The article needs the Id the database gave the item, so the item is inserted first and
        // then looked up by title.
        if (item.article)
            insertArticle(db, idOf(db, title), QString::fromUtf8(item.article));
    }
}

// Collects the titles in the order the search delivers them, so comparing lists checks the order
// as well as the matches.
QStringList found(const QSqlDatabase &db, DatabaseBackend backend, const QString &query, Diacritics diacritics)
{
    QStringList titles;
    NewsSearch::forEachMatch(db, backend, query, diacritics, [&titles](const StoredNewsItem &item) {
        titles << item.title;
        // Returning true asks for the next match.
        return true;
    });
    return titles;
}

// `k` must be a valid position in Fixture, 0 to 4; it is not checked.
QString title(int k)
{
    return QString::fromUtf8(Fixture[k].title);
}

// Counts the changes that still wait to be folded. If the count cannot be read the result is -1,
// which a check for 0 does not take for an empty queue.
int queuedItems(const QSqlDatabase &db)
{
    SqlStatement queued(db, QStringLiteral("SELECT COUNT(*) FROM \"KursVestiPretragaRed\""));
    queued.exec();
    return queued.next() ? queued.value(0).toInt() : -1;
}

// An archive for the first screen: item k (1 to 60) is dated a day for every
// four, so items share a date and a time and their "Id" orders them; one
// has no date. Words by how often they come: "obična" in every third item,
// "srednja" in six of the oldest, "retka" in two, "qx" (shorter than the
// index looks up) in two, "že" in most; "Čačak" in the article of a few.
void storeArchive(const QSqlDatabase &db)
{
    // The expected sizes in firstScreen_data() are counted from these conditions, so a change to
    // one of them means counting again.
    for (int k = 1; k <= 60; ++k) {
        // The number makes each title unique, which idOf() needs further down.
        QStringList words{QStringLiteral("Vest %1").arg(k)};
        // Twenty items, 3 to 60.
        if (k % 3 == 0)
            words << QStringLiteral("obična");
        // Items 5, 10, 15, 20, 25 and 30, dated 8 January at the latest.
        if (k <= 30 && k % 5 == 0)
            words << QStringLiteral("srednja");
        if (k == 7 || k == 41)
            words << QStringLiteral("retka");
        if (k == 11 || k == 12)
            words << QStringLiteral("qx");
        // Carries "že" inside a word. The eight multiples of 7 go without it, so 52 items have it.
        if (k % 7 != 0)
            words << QStringLiteral("Beže");
        const QString title = words.join(u' ');
        // The division drops the remainder: items 4 to 7 fall on 2 January, and item 60 stands
        // alone on 16 January. Item 50 gets a null date.
        const QDate date = k == 50 ? QDate() : QDate(2026, 1, 1).addDays(k / 4);
        SampleRows::insertNews(db, QStringLiteral("b92Vesti"),
                               {title, date, QTime(9, 0), QStringLiteral("<p>Opis</p>"),
                                QStringLiteral("https://www.b92.net/"), QString()});
        // Seven items, 8 to 56. The word is in the article only, so finding it shows that article
        // texts are searched.
        if (k % 8 == 0)
            insertArticle(db, idOf(db, title), QStringLiteral("Sajam u Čačku, Čačak slavi."));
    }
}

} // namespace

// Each test that needs a database makes its own as a local, so there is no init(). m_expectIndex
// is the one shared state: searchWithoutIndex() clears it for the time it reuses the body of
// search().
class TestNewsSearch : public QObject
{
    Q_OBJECT
    bool m_expectIndex = true;

private Q_SLOTS:
    void search_data();
    void search();
    void searchWithoutIndex_data() { search_data(); }
    void searchWithoutIndex();
    void indexFollowsTheStoredNews();
    void existingNewsIsFoldedWhenTheIndexIsMade();
    void queryReachesTheDatabaseOnlyAsValues();
    void firstScreen_data();
    void firstScreen();
    void storedFeedIsFoldedAtOnce();
    void words_data();
    void words();
    void matchRanges_data();
    void matchRanges();
    void highlightHtml_data();
    void highlightHtml();
};

void TestNewsSearch::words_data()
{
    // The words are expected in lower-case Latin, in the order typed, because that is the form
    // they are compared in.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("spaces, tabs and line breaks") << QStringLiteral("  Kurs\tdinara\n evra ")
                                                  << QStringList{"kurs", "dinara", "evra"};
    QTest::newRow("no-break space and NUL") << QStringLiteral("kurs\u00a0dinara") + QChar(0) + QStringLiteral("evra")
                                            << QStringList{"kurs", "dinara", "evra"};
    // All three spellings fold to "kurs", and only the first is kept.
    QTest::newRow("a word once, in either script") << QStringLiteral("Курс kurs KURS") << QStringList{"kurs"};
    // Nothing but separators gives an empty list, not one empty word.
    QTest::newRow("only separators") << QStringLiteral(" \t") + QChar(0) << QStringList{};
}

// A query's words: what the search looks for and marks.
void TestNewsSearch::words()
{
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    QCOMPARE(NewsSearch::words(query, SerbianText::Diacritics::Keep), expected);
}

void TestNewsSearch::search_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("ignoreDiacritics");
    QTest::addColumn<QStringList>("titles");

    // Newest first by date and then by time; an empty or blank query lists all the news in this
    // order.
    const QStringList all{title(3), title(2), title(1), title(0), title(4)};
    QTest::newRow("Latin finds both scripts, newest first") << "narodna BANKA" << false << QStringList{title(1), title(0)};
    QTest::newRow("Cyrillic finds both scripts") << "НАРОДНА" << false << QStringList{title(1), title(0)};
    QTest::newRow("summary with diacritics") << "nišu" << false << QStringList{title(2)};
    // This row and the next are a pair: "nisu" does not match "Nišu" until diacritics are ignored.
    QTest::newRow("diacritics kept") << "nisu" << false << QStringList{};
    QTest::newRow("bez kvačica") << "nisu" << true << QStringList{title(2)};
    QTest::newRow("bez kvačica, typed with them") << "ĆEVAPI" << true << QStringList{title(4)};
    // Without diacritics đ is folded to two letters, so "đevrek" is compared as "djevrek". The
    // next row shows that this does not happen when diacritics are kept.
    QTest::newRow("đ as dj bez kvačica") << "djevrek" << true << QStringList{title(4)};
    QTest::newRow("đ is no dj with diacritics kept") << "djevrek" << false << QStringList{};
    QTest::newRow("word in the article only") << "zvezdari" << false << QStringList{title(3)};
    // The words of a query may lie in different parts of an item, here one in the title and one in
    // the article.
    QTest::newRow("words from title and article") << "prognoza temperatura" << false << QStringList{title(2)};
    // Both words exist, but in two different items, so nothing is found.
    QTest::newRow("every word must be found") << "prognoza zvezdari" << false << QStringList{};
    QTest::newRow("empty query") << "" << false << all;
    QTest::newRow("blank query") << " \t " << false << all;
    QTest::newRow("short word") << "Ni" << false << QStringList{title(2)};
    QTest::newRow("percent is a letter") << "50%" << false << QStringList{title(2)};
    // As a wildcard this would match all five items; as a letter it is only in the article of item
    // 2.
    QTest::newRow("percent alone") << "%" << false << QStringList{title(2)};
    // Found in "pas_karte", where the underscore stands as typed.
    QTest::newRow("underscore is a letter") << "s_k" << false << QStringList{title(2)};
    // As a LIKE pattern this would match "50%" in item 2. Taken letter by letter it is nowhere.
    QTest::newRow("wildcards do not match others") << "5_%" << false << QStringList{};
    // The word "pas" alone is in item 2, so no match means that the quote and the backslash are
    // searched for as characters and break neither the SQL nor the index query.
    QTest::newRow("quote and backslash") << "\"pas\\" << false << QStringList{};
    QTest::newRow("no match") << "kriptovaluta" << false << QStringList{};
}

void TestNewsSearch::search()
{
    QFETCH(QString, query);
    QFETCH(bool, ignoreDiacritics);
    QFETCH(QStringList, titles);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    // Checked before the search, because both ways give the same rows and a missing index would
    // otherwise go unnoticed.
    QCOMPARE(NewsSearchIndex::kind(db, connection.backend()),
             m_expectIndex ? NewsSearchIndex::Kind::Indexed : NewsSearchIndex::Kind::Scan);
    storeFixture(db);
    QCOMPARE(found(db, connection.backend(), query, ignoreDiacritics ? Diacritics::Ignore : Diacritics::Keep), titles);
}

// Where SQLite lacks FTS5 or PostgreSQL pg_trgm, the search table has no
// index and is scanned, with the same items found.
void TestNewsSearch::searchWithoutIndex()
{
    // Must be set before search() opens its database, since the search table is made with or
    // without an index at that point.
    NewsSearchIndex::setIndexAllowedForTesting(false);
    m_expectIndex = false;
    // A failed check returns from search() at once, and the guard still puts both flags back.
    // Without it the tests after this one would run without an index.
    const auto restore = qScopeGuard([this] {
        NewsSearchIndex::setIndexAllowedForTesting(true);
        m_expectIndex = true;
    });
    search();
}

// Whoever writes the news, the next search sees it: new items, a changed
// summary, an article saved, changed or dropped, an item deleted.
void TestNewsSearch::indexFollowsTheStoredNews()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    const DatabaseBackend backend = connection.backend();
    storeFixture(db);
    // Only the article of item 1 has the word at this point, so what the later searches find
    // beyond it comes from the changes made below.
    QCOMPARE(found(db, backend, QStringLiteral("guverner"), Diacritics::Keep), QStringList{title(1)});

    // Another installation writes through a connection of its own.
    DatabaseConnection other(testDb.location());
    // The writes below go through this connection and the searches through the first one, so
    // nothing remembered in the first connection can stand in for reading the changes.
    const QSqlDatabase otherDb = other.database();
    SampleRows::insertNews(otherDb, QStringLiteral("b92Vesti"),
                           {QStringLiteral("Guverner u poseti"), QDate(2026, 12, 13), QTime(9, 0), QString(), QString(),
                            QString()});
    QCOMPARE(found(db, backend, QStringLiteral("guverner"), Diacritics::Keep),
             (QStringList{QStringLiteral("Guverner u poseti"), title(1)}));

    SqlStatement(otherDb, QStringLiteral("UPDATE \"b92Vesti\" SET \"description\" = 'Novi guverner' WHERE \"Id\" = :id"))
        .bind(QStringLiteral(":id"), idOf(otherDb, title(4)))
        .exec();
    // The word leaves the article of item 1, which had it nowhere else, so this item must drop out
    // of the result.
    SqlStatement(otherDb, QStringLiteral("UPDATE \"KursVestiTekst\" SET \"tekst\" = 'Stopa ostaje' WHERE \"Id\" = :id"))
        .bind(QStringLiteral(":id"), idOf(otherDb, title(1)))
        .exec();
    insertArticle(otherDb, idOf(otherDb, title(0)), QStringLiteral("Guverner je govorio o kursu."));
    SqlStatement(otherDb, QStringLiteral("DELETE FROM \"b92Vesti\" WHERE \"title\" = 'Guverner u poseti'")).exec();
    // Four changes took effect at once: item 4 came in by its summary, item 0 by its new article,
    // item 1 lost the word and the added item is gone. Item 0 is from 10 December and item 4 from
    // the 9th, hence the order.
    QCOMPARE(found(db, backend, QStringLiteral("guverner"), Diacritics::Keep), (QStringList{title(0), title(4)}));

    SqlStatement(otherDb, QStringLiteral("DELETE FROM \"KursVestiTekst\" WHERE \"Id\" = :id"))
        .bind(QStringLiteral(":id"), idOf(otherDb, title(0)))
        .exec();
    // With its article dropped, item 0 has the word no more, though its own row was not touched.
    QCOMPARE(found(db, backend, QStringLiteral("guverner"), Diacritics::Keep), QStringList{title(4)});

    // The last search must have worked off what the writes queued, deletions included.
    QCOMPARE(queuedItems(db), 0);
}

// A database made before the search had its news folded when the search
// table was made.
void TestNewsSearch::existingNewsIsFoldedWhenTheIndexIsMade()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    {
        // The block closes this connection before the database is opened again below, so the
        // second opening finds the older schema.
        DatabaseConnection connection(testDb.location());
        const QSqlDatabase db = connection.database();
        const bool pg = connection.backend() == DatabaseBackend::Postgres;
        storeFixture(db);
        // Back to the schema before the search: its table, queue and triggers gone.
        for (const char *trigger : {"b92VestiPretragaUnos", "b92VestiPretragaIzmena", "b92VestiPretragaBrisanje"}) {
            // PostgreSQL wants the table named when a trigger is dropped and SQLite does not,
            // hence the optional ending.
            SqlStatement::execute(db, QStringLiteral("DROP TRIGGER \"%1\"%2")
                                          .arg(QLatin1String(trigger), pg ? QStringLiteral(" ON \"b92Vesti\"") : QString()));
        }
        for (const char *trigger :
             {"KursVestiTekstPretragaUnos", "KursVestiTekstPretragaIzmena", "KursVestiTekstPretragaBrisanje"}) {
            SqlStatement::execute(db, QStringLiteral("DROP TRIGGER \"%1\"%2")
                                          .arg(QLatin1String(trigger),
                                               pg ? QStringLiteral(" ON \"KursVestiTekst\"") : QString()));
        }
        SqlStatement::execute(db, QStringLiteral("DROP TABLE \"KursVestiPretraga\""));
        SqlStatement::execute(db, QStringLiteral("DROP TABLE \"KursVestiPretragaRed\""));
        // The tables are gone but the recorded version would still be the newest. Setting it back
        // makes the next opening run the step that creates the search table.
        SqlStatement::execute(db, QStringLiteral("UPDATE \"KursVerzija\" SET \"verzija\" = 6"));
    }
    // Opening the database brings the schema up to date; the test makes no other call for it.
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    QCOMPARE(NewsSearchIndex::kind(db, connection.backend()), NewsSearchIndex::Kind::Indexed);
    // Both words occur only in articles that were saved before the search table was made again, so
    // the old rows must have been folded with their articles.
    QCOMPARE(found(db, connection.backend(), QStringLiteral("stopa"), Diacritics::Keep), QStringList{title(1)});
    QCOMPARE(found(db, connection.backend(), QStringLiteral("Zvezdari"), Diacritics::Keep), QStringList{title(3)});
}

void TestNewsSearch::queryReachesTheDatabaseOnlyAsValues()
{
    const QString query = QStringLiteral("x'); DROP TABLE \"b92Vesti\"; --");
    // The statement is built from the backend and the kind given as arguments, so the SQL for both
    // databases is checked without connecting to either.
    for (const DatabaseBackend backend : {DatabaseBackend::Sqlite, DatabaseBackend::Postgres}) {
        for (const auto kind : {NewsSearchIndex::Kind::Indexed, NewsSearchIndex::Kind::Scan}) {
            const NewsSearch::Statement statement = NewsSearch::statement(query, Diacritics::Keep, backend, kind);
            QVERIFY2(!statement.sql.contains(QStringLiteral("DROP")), qPrintable(statement.sql));
        }
    }
}

void TestNewsSearch::firstScreen_data()
{
    // The counts below refer to storeArchive(). `count` is how many rows are asked for, and `size`
    // is smaller where fewer items match.
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("ignoreDiacritics");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("walked");
    QTest::addColumn<int>("sampled"); // of the walked, judged first where each is read
    QTest::addColumn<int>("size"); // how many the first screen holds

    // The index's findings are counted up to 4: more is a common word, for
    // which the newest `walked` items are tried one by one first.
    QTest::newRow("common word, found among the newest") << "obicna" << true << 3 << 10 << 10 << 3;
    QTest::newRow("common word, with diacritics") << "Обична" << false << 5 << 10 << 10 << 5;
    // Of the ten newest dated items four have the word: 60, 57, 54 and either 51 or 48. Eight are
    // asked for, so the walk cannot fill the screen.
    QTest::newRow("common word, fewer among the newest than asked") << "obicna" << true << 8 << 10 << 10 << 8;
    // All twenty items with the word, though thirty are asked for.
    QTest::newRow("common word, more asked than there are") << "obicna" << true << 30 << 10 << 10 << 20;
    // Six findings are more than the 4 counted, so the word passes for common, yet the newest item
    // with it is number 30, far beyond the ten walked.
    QTest::newRow("common enough, but only among the oldest") << "srednja" << false << 3 << 10 << 10 << 3;
    // Two findings are below the limit, so the index already has the whole answer.
    QTest::newRow("rare word") << "retka" << false << 3 << 10 << 10 << 2;
    // Only the multiples of 15 up to 30 have both words: items 15 and 30.
    QTest::newRow("two words") << "obična srednja" << false << 3 << 10 << 10 << 2;
    QTest::newRow("word in articles") << "cacak" << true << 3 << 10 << 10 << 3;
    QTest::newRow("diacritics kept in articles") << "čačak" << false << 3 << 10 << 10 << 3;
    QTest::newRow("diacritics kept, none found") << "cacak" << false << 3 << 10 << 10 << 0;
    QTest::newRow("short, common") << "že" << false << 5 << 10 << 10 << 5;
    // Items 11 and 12 are far older than the ten walked, and the index does not look up so short a
    // word.
    QTest::newRow("short, rare, past the walk") << "qx" << false << 5 << 10 << 10 << 2;
    // There are only sixty items, so a walk of up to 1000 sees them all and its two findings are
    // the full answer.
    QTest::newRow("short, rare, the walk reaches the end") << "qx" << false << 5 << 1000 << 1000 << 2;
    QTest::newRow("one letter") << "ž" << false << 4 << 10 << 10 << 4;
    QTest::newRow("no such word") << "kriptovaluta" << false << 5 << 10 << 10 << 0;
    QTest::newRow("empty query") << "" << false << 5 << 10 << 10 << 5;
    // The newest few hold enough to go on walking, or too few to fill the
    // screen by the end of the walk.
    QTest::newRow("common word, walked in two stretches") << "obicna" << true << 5 << 30 << 6 << 5;
    // The first ten items hold four matches, enough to go on towards eight. The twenty newest
    // dated ones hold seven (60, 57, 54, 51, 48, 45, 42), one short, so the screen cannot be
    // filled from the walk.
    QTest::newRow("common word, too few after the second stretch") << "obicna" << true << 8 << 20 << 10 << 8;
    // None of the five newest has the word, so the walk stops there instead of going on to forty.
    QTest::newRow("common enough, the walk gives up") << "srednja" << false << 3 << 40 << 5 << 3;
    QTest::newRow("short, rare, the walk gives up") << "qx" << false << 5 << 1000 << 5 << 2;
    // The first stretch may take 100 items and so covers the whole archive by itself.
    QTest::newRow("short, rare, the first stretch reaches the end") << "qx" << false << 5 << 1000 << 100 << 2;
}

// The first screen is the whole result's first rows, whichever way it was
// found: from the index, by the newest items, or by the search itself after
// the newest items held too few.
void TestNewsSearch::firstScreen()
{
    QFETCH(QString, query);
    QFETCH(bool, ignoreDiacritics);
    QFETCH(int, count);
    QFETCH(int, walked);
    QFETCH(int, sampled);
    QFETCH(int, size);
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    const DatabaseBackend backend = connection.backend();
    storeArchive(db);
    const Diacritics diacritics = ignoreDiacritics ? Diacritics::Ignore : Diacritics::Keep;
    // The full search is the reference: each shorter way must give exactly its first rows.
    const QStringList whole = found(db, backend, query, diacritics);
    NewsSearch::FirstScreen effort;
    // Small limits let sixty items reach the branches meant for a large archive: a word with more
    // than 4 findings already counts as common.
    effort.probed = 4;
    effort.probedFromIndex = 4;
    effort.walked = walked;
    effort.sampled = sampled;
    // The kind is passed in and not asked of the database, so the scanning way is tried on the
    // same data as the indexed one.
    for (const auto kind : {NewsSearchIndex::Kind::Indexed, NewsSearchIndex::Kind::Scan}) {
        QStringList first;
        for (const StoredNewsItem &item : NewsSearch::firstMatches(db, backend, query, diacritics, kind, count, effort))
            first << item.title;
        // The size is checked against a fixed number as well, because a fault shared with the full
        // search would make both lists wrong in the same way.
        QCOMPARE(first.size(), size);
        // mid() gives what there is when `count` is larger than the list, so rows that ask for
        // more than exists need no case of their own.
        QCOMPARE(first, whole.mid(0, count));
    }
    // As the window and the command line ask for it.
    QStringList limited;
    NewsSearch::forEachMatch(db, backend, query, diacritics, [&limited](const StoredNewsItem &item) {
        limited << item.title;
        return true;
    }, count);
    // The limit given to forEachMatch must lead to the same rows, here without the small limits
    // set above.
    QCOMPARE(limited, whole.mid(0, count));
}

// A stored feed is folded before the store returns: a search by a role that
// may only read finds its items.
void TestNewsSearch::storedFeedIsFoldedAtOnce()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();
    const QByteArray feed = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>B92</title>"
                            "<item><title>Guverner u poseti</title><pubDate>Wed, 06 Jun 2007 09:00:00 +0200</pubDate>"
                            "</item></channel></rss>\n";
    QCOMPARE(StoreNewsFeed(db, QStringLiteral("b92Vesti"), feed), 1);
    // No search has run yet, so it was the store that emptied the queue. A reader without the
    // right to write could not do it.
    QCOMPARE(queuedItems(db), 0);
    SqlStatement folded(db, QStringLiteral("SELECT \"SveBezKvacica\" FROM \"KursVestiPretraga\""));
    folded.exec();
    QVERIFY(folded.next());
    // The column holds the text in folded form, in lower case. Only its beginning is compared,
    // because more of the item may follow the title.
    QVERIFY(folded.value(0).toString().startsWith(QStringLiteral("guverner u poseti")));
}

void TestNewsSearch::matchRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("ignoreDiacritics");
    // A flat list of pairs: {8, 5} means five characters from position 8. The positions count in
    // the text as given, not in its folded form.
    QTest::addColumn<QList<int>>("ranges"); // start, length, ...

    QTest::newRow("case ignored") << "Narodna BANKA Srbije" << "banka" << false << QList<int>{8, 5};
    // "kurs" is marked at 0 and again inside "kursna" at 7, "lista" at 14; the ranges come sorted
    // by place.
    QTest::newRow("every place, every word") << "kurs i kursna lista" << "kurs lista" << false
                                             << QList<int>{0, 4, 7, 4, 14, 5};
    // Љ and Њ are one character each but fold to "lj" and "nj", so four letters of the query cover
    // three of the text.
    QTest::newRow("Latin word in Cyrillic text") << "Љубав и Њиве" << "ljub njiv" << false
                                                 << QList<int>{0, 3, 8, 3};
    QTest::newRow("Cyrillic word in Latin text") << "u Nišu danas" << "НИШ" << false << QList<int>{2, 3};
    // The six letters of the query cover the four of "Đorđ", since each đ counts as "dj".
    QTest::newRow("dj covers đ bez kvačica") << "Đorđe" << "djordj" << true << QList<int>{0, 4};
    QTest::newRow("diacritics kept") << "Nišu i Nisu" << "nisu" << false << QList<int>{7, 4};
    // "bank" covers 0 to 3 and "ankar" 1 to 5. They are given as one range of six, so that no
    // character is marked twice.
    QTest::newRow("overlapping words joined") << "bankarski" << "bank ankar" << false << QList<int>{0, 6};
    QTest::newRow("wildcards are letters") << "50% popusta" << "0%" << false << QList<int>{1, 2};
    QTest::newRow("empty query marks nothing") << "banka" << "  " << false << QList<int>{};
}

void TestNewsSearch::matchRanges()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(bool, ignoreDiacritics);
    QFETCH(QList<int>, ranges);
    QList<NewsSearch::TextRange> expected;
    // Turns the flat list into pairs; the condition needs both numbers of a pair to be there.
    for (qsizetype k = 0; k + 1 < ranges.size(); k += 2)
        expected.append({ranges.at(k), ranges.at(k + 1)});
    QCOMPARE(NewsSearch::matchRanges(text, query, ignoreDiacritics ? Diacritics::Ignore : Diacritics::Keep), expected);
}

void TestNewsSearch::highlightHtml_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("expected"); // [ and ] for the marks

    QTest::newRow("words in text nodes") << "<p>Narodna <b>banka</b></p>" << "banka narodna"
                                         << "<p>[Narodna] <b>[banka]</b></p>";
    // The word in the address must stay as it is, because a mark inside an attribute would break
    // the link.
    QTest::newRow("attributes untouched") << "<a href=\"https://b92.net/banka\">Banka</a>" << "banka"
                                          << "<a href=\"https://b92.net/banka\">[Banka]</a>";
    // The query matches the decoded character, and the mark goes around the whole entity as
    // written, not into it.
    QTest::newRow("entity marked whole") << "<p>Tom &amp; Jerry</p>" << "&" << "<p>Tom [&amp;] Jerry</p>";
    QTest::newRow("entity names are not text") << "<p>a &amp; b &lt;p&gt;</p>" << "amp" << "<p>a &amp; b &lt;p&gt;</p>";
    // The entity decodes to š, so the word is found although the source text does not spell it.
    // The source is kept unchanged inside the mark.
    QTest::newRow("decoded entity inside a word") << "<p>Ni&#353;</p>" << "niš" << "<p>[Ni&#353;]</p>";
    QTest::newRow("tag names are not text") << "<p>pre</p>" << "p" << "<p>[p]re</p>";
    // Each piece of text is searched by itself, so a word that runs across a tag is not marked.
    QTest::newRow("word split by a tag") << "<p>Beo<i>grad</i></p>" << "beograd" << "<p>Beo<i>grad</i></p>";
    QTest::newRow("comment untouched") << "<!-- banka --><p>banka</p>" << "banka" << "<!-- banka --><p>[banka]</p>";
    QTest::newRow("empty query") << "<p>banka</p>" << "" << "<p>banka</p>";
}

void TestNewsSearch::highlightHtml()
{
    QFETCH(QString, html);
    QFETCH(QString, query);
    QFETCH(QString, expected);
    QString marked = NewsSearch::highlightHtml(html, query, Diacritics::Keep);
    // Matches a span with a background colour whatever the colour is, so the shade can change
    // without touching the test.
    const QRegularExpression start(QStringLiteral("<span style=\"[^\"]*background-color[^\"]*\">"));
    // The input rows have no span of their own, so each closing tag belongs to a mark. Equal
    // counts show that none was left open before the tags are turned into brackets.
    QVERIFY2(marked.count(start) == marked.count(QStringLiteral("</span>")), qPrintable(marked));
    marked.replace(start, QStringLiteral("["));
    marked.replace(QStringLiteral("</span>"), QStringLiteral("]"));
    QCOMPARE(marked, expected);
}

QTEST_GUILESS_MAIN(TestNewsSearch)
#include "tst_newssearch.moc"
