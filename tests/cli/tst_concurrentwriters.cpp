/*
 * Runs nine kurs-cli writers at a time against one database and checks what they stored together.
 * Small generators derive a round's input from its number: a rate list file, an RSS feed and
 * linked result pages, the last two served by a loopback server in the test's own event loop. From
 * round 1 on the input also repeats data of the round before, so writers meet rows stored earlier
 * as well as rows another writer is storing just then. Exit codes, stderr and printed counts are
 * judged after each round; after the last, the same generators give the rows expected in the
 * tables.
 */
#include "base/Cp1250.h"
#include "storage/DatabaseConnection.h"
#include "LoopbackServer.h"
#include "base/NumberFormat.h"
#include "storage/SqlStatement.h"
#include "TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <vector>

// Several real kurs-cli processes store the same rate lists, feeds and result
// pages into one database at the same moment, round after round. Each must
// wait for the others within the busy time-out, and the tables must end up
// with every row exactly once.

namespace {

// With three rounds, day 0 is imported in rounds 0 and 1, day 1 in rounds 1 and 2, and day 2 in
// round 2 alone.
constexpr int Rounds = 3;
// Writers of one kind get identical arguments, so each new row of a round is offered by three
// processes.
constexpr int WritersPerKind = 3;
constexpr int Currencies = 40;
constexpr int NewsPerRound = 15;
// routeResultPages cuts a round's entries at the fixed offsets 5 and 10, so a value below 10 would
// put entries of the next round on this round's pages.
constexpr int EntriesPerRound = 15;
// Far more than a loaded machine needs; SQLite itself waits at most 10 s.
constexpr int RoundTimeoutMs = 90000;

const QByteArray FeedPath = "/info/rss/vesti.xml";

QDate rateDay(int round)
{
    return QDate(2006, 3, 1).addDays(round);
}

// The rate of a currency on a day, as the import of `round` writes it: each
// list carries its own day and, corrected, the day before.
QString rateText(int currency, int round, bool selling)
{
    // The round shows in the hundredths, so a stored rate tells which import wrote it: currency 7
    // in round 2 is bought at 7.02 and sold at 7.52.
    return NumberFormat::toGeneralText(currency + round / 100.0 + (selling ? 0.5 : 0.0));
}

QByteArray rateList(int round)
{
    QString text = QStringLiteral(
        "Broj kursne liste,Datum,Sifra valute,Naziv zemlje,Oznaka valute,Vazi za,Kupovni kurs,Prodajni kurs,\r\n");
    // The newest day comes first. Round 0 has only day 0 and 40 rows; round 2 has days 2 and 1 and
    // 80 rows, all with the rates of round 2, so day 1 must be overwritten and not added again.
    for (int day = round; day >= std::max(0, round - 1); --day) {
        for (int currency = 1; currency <= Currencies; ++currency) {
            // A single arg() call fills every %3, so the currency's code, country name and mark
            // all come from one number.
            text += QStringLiteral("%1,%2,%3,Zemlja %3,V%3,1,%4,%5,\r\n")
                        .arg(day + 1)
                        .arg(rateDay(day).toString(QStringLiteral("dd.MM.yyyy")))
                        .arg(currency)
                        .arg(rateText(currency, round, false), rateText(currency, round, true));
        }
    }
    return Cp1250::encode(text);
}

QString newsTitle(int number)
{
    return QStringLiteral("Vest broj %1").arg(number);
}

QDate newsDay(int number)
{
    // The remainder keeps the day between 1 and 28 June, which feed() relies on because it writes
    // the month as fixed text. Days repeat after 28 items (numbers 2 and 30 both fall on 3 June),
    // so only the title tells all items apart.
    return QDate(2007, 6, 1).addDays(number % 28);
}

// The feed of a round: its own items and again those of the round before.
QByteArray feed(int round)
{
    QByteArray items;
    // Round 0 offers items 0 to 14, round 1 items 0 to 29 and round 2 items 15 to 44, so 15 are
    // new each time.
    for (int number = std::max(0, round - 1) * NewsPerRound; number < (round + 1) * NewsPerRound; ++number) {
        // 10:00 at +0200 is 08:00 UTC, so the item has the same date in local time and in UTC, the
        // date newsDay() gives.
        items += "<item><title>" + newsTitle(number).toUtf8() + "</title>"
            + "<link>http://www.b92.net/info/vesti/index.php?nav_id=" + QByteArray::number(number) + "</link>"
            + "<description>Tekst vesti " + QByteArray::number(number) + ".</description>"
            + "<pubDate>Fri, " + newsDay(number).toString(QStringLiteral("dd")).toLatin1() + " Jun 2007 10:00:00 +0200"
            + "</pubDate></item>\n";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel>\n<title>B92</title>\n" + items
        + "</channel></rss>\n";
}

// Ime, Prezime, Broj telefona, Ulica, Broj, Grad.
QStringList directoryEntry(int number)
{
    // The order of the fields is also that of the final SELECT on ImenikSrbije, whose rows are
    // compared with this list as they are. Entry 7 is IME7, PREZIME7, 021/100007, ULICA 7, 8, NOVI
    // SAD.
    return {QStringLiteral("IME%1").arg(number),
            QStringLiteral("PREZIME%1").arg(number),
            QStringLiteral("021/%1").arg(100000 + number),
            QStringLiteral("ULICA %1").arg(number),
            QString::number(number % 50 + 1),
            QStringLiteral("NOVI SAD")};
}

QByteArray resultPage(const QList<int> &entries, const QStringList &links)
{
    QByteArray page = "<HTML>\n<BODY>\n<P>Strane:";
    // The link's text is its place in the list plus one. indexOf finds the first equal link, so
    // the links must differ from each other.
    for (const QString &link : links)
        page += " <A HREF=\"" + link.toLatin1() + "\">" + QByteArray::number(links.indexOf(link) + 1) + "</a>";
    page += " </P>\n<TABLE BORDER=1>\n<TR>\n<TD><B>Pretplatnik</B></TD>\n<TD>Strana</TD>\n<TD>Adresa</TD>\n"
            "<TD>&nbsp;</TD>\n</TR>\n";
    for (const int number : entries) {
        const QStringList entry = directoryEntry(number);
        // The page puts the surname before the given name, the reverse of directoryEntry, and
        // joins street, number and city in one cell. The importer has to take these apart again
        // for the final comparison to hold.
        page += "<TR>\n<TD><B>" + entry.at(1).toLatin1() + ", " + entry.at(0).toLatin1() + "</B></TD>\n"
            + "<TD ALIGN=\"center\">" + entry.at(2).toLatin1() + "</TD>\n"
            + "<TD>" + entry.at(3).toLatin1() + " " + entry.at(4).toLatin1() + ", " + entry.at(5).toLatin1()
            + "</TD>\n<TD>&nbsp;</TD>\n</TR>\n";
    }
    return page + "</TABLE>\n</BODY>\n</HTML>\n";
}

CannedResponse answer(const QByteArray &contentType, const QByteArray &body)
{
    CannedResponse response;
    response.contentType = contentType;
    response.body = body;
    return response;
}

// The range is half open: numbers(5, 10) gives 5 to 9, and equal bounds give an empty list.
QList<int> numbers(int from, int to)
{
    QList<int> list;
    for (int n = from; n < to; ++n)
        list.append(n);
    return list;
}

// The result pages of a round. Every page names the three pages of the round,
// as the site's pages do, and the search walks pages 2 and 3 and the start
// page after the first; the third page repeats entries of the round before.
void routeResultPages(LoopbackServer &server, int round)
{
    const int first = round * EntriesPerRound;
    // The ampersand is escaped because the links go into HTML as they stand. The routes below use
    // the same escaped text, so links and routes must be changed together.
    const QString query = QStringLiteral("ResultPage.asp?runda=%1&amp;strana=").arg(round);
    const QStringList links{query + QLatin1Char('1'), query + QLatin1Char('2'), query + QLatin1Char('3')};
    // In round 1 the pages hold entries 15 to 19, 20 to 24, and 25 to 29 followed by 10 to 14.
    // That makes 20 entries offered, of which the last five are already stored from round 0.
    QList<int> third = numbers(first + 10, first + EntriesPerRound);
    if (round > 0)
        third += numbers(first - 5, first);
    server.route("/WhitePages/ResultPage.asp", answer("text/html", resultPage(numbers(first, first + 5), links)));
    server.route("/WhitePages/" + links.at(1).toLatin1(), answer("text/html", resultPage(numbers(first + 5, first + 10), links)));
    server.route("/WhitePages/" + links.at(2).toLatin1(), answer("text/html", resultPage(third, links)));
    // The start page has links but no entries, so visiting it adds nothing to the counts.
    server.route("/WhitePages/", answer("text/html", resultPage({}, links)));
}

// The process is held by pointer because a QProcess can be neither copied nor moved, while the
// vector moves its elements when it grows. The kind only labels failure messages.
struct Writer
{
    QString kind;
    std::unique_ptr<QProcess> process;
};

// The SELECTs name no order, so the rows are sorted here as lists of strings. A duplicate row
// stays in the list and makes the comparison fail.
QList<QStringList> queryRows(const QSqlDatabase &db, const QString &sql)
{
    SqlStatement query(db, sql);
    query.exec();
    QList<QStringList> rows;
    const int columns = query.query().record().count();
    while (query.next()) {
        QStringList row;
        for (int column = 0; column < columns; ++column)
            row.append(query.value(column).toString());
        rows.append(row);
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

class TestConcurrentWriters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writersOfEveryKindAtOnce();
};

void TestConcurrentWriters::writersOfEveryKindAtOnce()
{
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/kurs-cli");
    QVERIFY2(QFileInfo(cli).isExecutable(), qPrintable(QStringLiteral("%1 is not built").arg(cli)));

    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    // The schema is made before the writers start; they only store.
    DatabaseConnection connection(testDb.location());
    const QSqlDatabase db = connection.database();

    LoopbackServer server;
    // The items link to the real site: the writers store items, no articles.
    const QString config = testDb.writeSettings(
        {{QStringLiteral("Serveri/Imenik"), server.baseUrl() + QStringLiteral("/WhitePages/")},
         {QStringLiteral("Vesti/CeoTekst"), QStringLiteral("ne")}});
    const QString feedUrl = server.baseUrl() + QString::fromLatin1(FeedPath);

    for (int round = 0; round < Rounds; ++round) {
        const QString listFile = testDb.folder() + QStringLiteral("/kursna-lista-%1.csv").arg(round);
        {
            // The inner block ends the life of the file, which flushes and closes it before any
            // writer reads the list.
            QFile file(listFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(rateList(round));
        }
        // The feed's address stays the same in all rounds; only the answer changes, and at this
        // point no writer of the previous round is still running.
        server.route(FeedPath, answer("application/rss+xml", feed(round)));
        routeResultPages(server, round);

        std::vector<Writer> writers;
        // Only prepares a process. Starting is left to a separate loop, so that setting up later
        // writers does not give the first ones a head start.
        const auto addWriter = [&](const QString &kind, const QStringList &args) {
            Writer writer{kind, std::make_unique<QProcess>()};
            writer.process->setProgram(cli);
            writer.process->setArguments(QStringList{"--config", config} + args);
            writers.push_back(std::move(writer));
        };
        for (int i = 0; i < WritersPerKind; ++i) {
            addWriter(QStringLiteral("rates"), {"rates", "import", listFile});
            addWriter(QStringLiteral("news"), {"news", "fetch", "--url", feedUrl});
            addWriter(QStringLiteral("imenik"),
                      {"imenik", "search-web", "--prezime", QStringLiteral("PREZIME%1").arg(round)});
        }
        // start() returns without waiting, so the processes overlap. Blocking in waitForFinished()
        // instead would keep the event loop from running, and the news and imenik writers would
        // get no answers.
        for (Writer &writer : writers)
            writer.process->start();
        // The loopback server answers from this event loop meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(writers.cbegin(), writers.cend(),
                                             [](const Writer &w) { return w.process->state() == QProcess::NotRunning; }),
                                 RoundTimeoutMs);

        int newsAdded = 0;
        int entriesStored = 0;
        for (Writer &writer : writers) {
            const QString out = QString::fromUtf8(writer.process->readAllStandardOutput());
            const QString err = QString::fromUtf8(writer.process->readAllStandardError());
            const QString what = QStringLiteral("round %1, %2: exit %3\n%4%5")
                                     .arg(round)
                                     .arg(writer.kind)
                                     .arg(writer.process->exitCode())
                                     .arg(out, err);
            // The exit status comes first because an exit code means something only after a normal
            // exit.
            QVERIFY2(writer.process->exitStatus() == QProcess::NormalExit, qPrintable(what));
            QVERIFY2(writer.process->exitCode() == 0, qPrintable(what));
            // PostgreSQL's notices (a table that exists already) are no failure.
            QStringList complaints = err.split(u'\n', Qt::SkipEmptyParts);
            complaints.removeIf([](const QString &line) { return line.startsWith(QLatin1String("NOTICE:")); });
            QVERIFY2(complaints.isEmpty(), qPrintable(what));
            // The multiline option lets ^ and $ match at each line, since the count may stand
            // among other output. The pattern for entries has no $ because more text follows the
            // number on that line.
            const QRegularExpressionMatch news = QRegularExpression(QStringLiteral("^Novih vesti: (\\d+)$"),
                                                                    QRegularExpression::MultilineOption)
                                                     .match(out);
            const QRegularExpressionMatch entries = QRegularExpression(QStringLiteral("^Sačuvano novih unosa: (\\d+)"),
                                                                       QRegularExpression::MultilineOption)
                                                        .match(out);
            // A writer that prints no such line, as a rates writer, counts as zero. How the
            // writers share the new rows is left open: 15, 0, 0 and 5, 5, 5 both pass, while a row
            // counted by two writers gives 16.
            newsAdded += news.hasMatch() ? news.captured(1).toInt() : 0;
            entriesStored += entries.hasMatch() ? entries.captured(1).toInt() : 0;
        }
        // Together the writers of a round add each new item once.
        QCOMPARE(newsAdded, NewsPerRound);
        QCOMPARE(entriesStored, EntriesPerRound);
    }

    // Every day's list once per currency, with the rates of its last import.
    QList<QStringList> rates;
    for (int day = 0; day < Rounds; ++day) {
        // A day is imported in its own round and the next, if there is one: day 0 ends with the
        // rates of round 1, days 1 and 2 with those of round 2.
        const int lastRound = std::min(day + 1, Rounds - 1);
        for (int currency = 1; currency <= Currencies; ++currency) {
            rates.append({rateDay(day).toString(Qt::ISODate), QString::number(currency),
                          rateText(currency, lastRound, false), rateText(currency, lastRound, true)});
        }
    }
    std::sort(rates.begin(), rates.end());
    QList<QStringList> storedRates;
    // Dates and rates are brought to the text form used for the expected rows, as the database may
    // hand them out in another form.
    for (QStringList row : queryRows(db, QStringLiteral("SELECT \"Datum\", \"Valuta\", \"Kupovni\", \"Prodajni\" FROM \"Kurs\""))) {
        row[0] = SqlValue::toDate(row.at(0)).toString(Qt::ISODate);
        row[2] = NumberFormat::toGeneralText(row.at(2).toDouble());
        row[3] = NumberFormat::toGeneralText(row.at(3).toDouble());
        storedRates.append(row);
    }
    // queryRows sorted the raw text. The conversion above can change that order, so the rows are
    // sorted again before comparing.
    std::sort(storedRates.begin(), storedRates.end());
    QCOMPARE(storedRates, rates);

    // Every news item once.
    QList<QStringList> news;
    // Three rounds of 15 make 45 items, although the feeds offered 75 to each series of writers.
    for (int number = 0; number < Rounds * NewsPerRound; ++number)
        news.append({newsDay(number).toString(Qt::ISODate), newsTitle(number)});
    std::sort(news.begin(), news.end());
    QList<QStringList> storedNews;
    for (QStringList row : queryRows(db, QStringLiteral("SELECT \"pubdate\", \"title\" FROM \"b92Vesti\""))) {
        row[0] = SqlValue::toDate(row.at(0)).toString(Qt::ISODate);
        storedNews.append(row);
    }
    std::sort(storedNews.begin(), storedNews.end());
    QCOMPARE(storedNews, news);

    // Every directory entry once.
    QList<QStringList> entries;
    for (int number = 0; number < Rounds * EntriesPerRound; ++number)
        entries.append(directoryEntry(number));
    std::sort(entries.begin(), entries.end());
    // These columns need no conversion, so the sorted rows are compared directly: 45 entries,
    // numbered 0 to 44.
    QCOMPARE(queryRows(db, QStringLiteral("SELECT \"Ime\", \"Prezime\", \"Broj telefona\", \"Ulica\", \"Broj\","
                                          " \"Grad\" FROM \"ImenikSrbije\"")),
             entries);
}

QTEST_GUILESS_MAIN(TestConcurrentWriters)
#include "tst_concurrentwriters.moc"
