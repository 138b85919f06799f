/*
 * Runs the news commands: the first argument picks a handler, and that handler gets the rest as
 * its own copy. A handler first takes its known options out of the list, then has any other option
 * refused, then checks what is left, and only after that asks the context for the database. A bad
 * command line ends in CliUsageError and work that cannot be done in KursError, so a handler that
 * returns at all returns 0. Results go to context.out; articles that could not be saved go to
 * context.err. Listing and searching write items from a callback while the store is being read.
 */
#include "NewsCli.h"

#include "CliContext.h"
#include "base/FileProblem.h"
#include "base/KursError.h"
#include "news/NewsFeedImport.h"
#include "news/NewsSearch.h"
#include "base/Settings.h"
#include "news/NewsArticleDownload.h"
#include "news/NewsArticleStore.h"
#include "news/NewsFetch.h"
#include "news/NewsStore.h"
#include "news/NewsText.h"
#include "storage/DatabaseConnection.h"

#include <QJsonObject>

#include <QFile>

namespace {

// Shared by the import and the list, so that "news list" reads the table "news import" fills.
// Changing one use without the other would hide imported items.
const QString NewsTable = QStringLiteral("b92Vesti");

// Date and time texts of an item (ISO date, HH:mm:ss), written without Qt's
// pattern machinery, which is most of the cost of a listed row.

QString twoDigits(int value)
{
    // Holds for 0 to 99: 7 gives "07" and 42 gives "42". A value of 100 would give ':' as its
    // first character, since '0' + 10 is ':', so callers pass only month, day and clock parts.
    const QChar digits[2] = {QChar(u'0' + value / 10), QChar(u'0' + value % 10)};
    return QString(digits, 2);
}

// The fast way writes 5 March 2024 as "2024-03-05", the same text Qt's ISO format gives.
QString dateText(const QDate &date)
{
    // The year is written without padding, so a year below 1000 would come out too short here;
    // such years, years past 9999 and invalid dates go to Qt, which gives an empty text for an
    // invalid date.
    if (date.isValid() && date.year() >= 1000 && date.year() <= 9999)
        return QString::number(date.year()) + u'-' + twoDigits(date.month()) + u'-' + twoDigits(date.day());
    return date.toString(Qt::ISODate);
}

// Fractions of a second are dropped, as the text ends with the seconds.
QString timeText(const QTime &time)
{
    // The parts of an invalid time are -1, which twoDigits would turn into "0/", so a missing time
    // must end here as an empty text.
    if (!time.isValid())
        return QString();
    return twoDigits(time.hour()) + u':' + twoDigits(time.minute()) + u':' + twoDigits(time.second());
}

// Downloads the feed and the articles' texts through NewsFetch and prints its summary. An article
// that fails is reported on stderr and leaves the exit status at 0.
int fetch(CliContext &context, QStringList args)
{
    QString url;
    const bool urlGiven = CliArgs::takeOption(args, QStringLiteral("--url"), &url);
    const bool full = CliArgs::takeFlag(args, QStringLiteral("--full"));
    // Comes after the known options are taken: at this point any option still in the list is one
    // this command does not have.
    CliArgs::rejectUnknownOptions(args);
    if (!args.isEmpty())
        throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news fetch [--url URL] [--full]"));
    NewsFetchOptions options = NewsFetchOptions::fromSettings(context.settings());
    // Replaces the address alone; the other fetch options stay as the settings give them.
    if (urlGiven)
        options.feedAddress = url;
    options.olderToo = full;
    const NewsFetchSummary summary = NewsFetch::run(context.database().database(), options);
    context.out << summary.text() << "\n";
    // Each article not saved, and why; the fetch itself went well.
    for (const ArticleFailure &failure : summary.articles.failed) {
        // The title and the reason go in with one arg call, so a title that itself contains "%3"
        // is not filled in a second time.
        context.err << QStringLiteral("Ceo tekst vesti %1 („%2“) nije sačuvan: %3")
                           .arg(failure.id)
                           .arg(failure.title, failure.reason)
                    << "\n";
    }
    return 0;
}

// Downloads the full text of one stored item, saves it and prints it. The item must already be in
// the database, since its source is read from there.
int article(CliContext &context, QStringList args)
{
    CliArgs::rejectUnknownOptions(args);
    bool ok = false;
    // With no argument or more than one, ok stays false, so a wrong count ends in the same usage
    // error as "12abc", 0 or a negative number.
    const qint64 id = args.size() == 1 ? args.first().toLongLong(&ok) : 0;
    if (!ok || id < 1)
        throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news article ID (broj iz „news list“)"));
    const QSqlDatabase db = context.database().database();
    // Looked up before the download object is made, so an unknown number is reported as such and
    // causes no network traffic.
    const std::optional<ArticleSource> source = NewsArticleStore::source(db, id);
    if (!source)
        throw KursError(QStringLiteral("Vest %1 nije sačuvana u bazi.").arg(id));
    NewsArticleDownload download(NetworkOptions::fromSettings(context.settings()), context.settings().b92FeedUrl());
    StoredArticle saved;
    try {
        // Both the download and the saving happen in this call; the text is printed only after it
        // has returned.
        saved = download.fetchOne(db, *source);
    } catch (const KursError &error) {
        // The inner message need not say which item it is about, so the number is put in front of
        // it.
        throw KursError(QStringLiteral("Ceo tekst vesti %1 nije sačuvan: %2").arg(id).arg(error.message()));
    }
    context.out << saved.text << "\n";
    return 0;
}

// A feed saved to a file, stored as a fetch stores the server's answer:
// the same import, without the network.
int importFile(CliContext &context, QStringList args)
{
    CliArgs::rejectUnknownOptions(args);
    if (args.size() != 1)
        throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news import DATOTEKA"));
    const QString fileName = args.constFirst();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw KursError(FileProblem::cannotRead(file));
    // Also bounds the memory used: with a limit of 1000 bytes at most 1001 are read, however large
    // the file is.
    const qint64 maxBytes = context.settings().newsFeedMaxBytes();
    // One byte past the limit is enough for the import to refuse it.
    const QByteArray body = file.read(maxBytes + 1);
    // A failed read and the end of the file can both give fewer bytes than asked for. Without this
    // check a file read in part would go on to the import as if it were whole.
    if (file.error() != QFileDevice::NoError)
        throw KursError(FileProblem::cannotRead(file));
    int added = 0;
    try {
        // The limit is passed along with the body, because it is the import that refuses a body
        // longer than that.
        added = StoreNewsFeed(context.database().database(), NewsTable, body, maxBytes);
    } catch (const KursError &error) {
        throw KursError(QStringLiteral("Ne mogu da uvezem vesti iz datoteke %1: %2").arg(fileName, error.message()));
    }
    context.out << "Novih vesti: " << added << "\n";
    return 0;
}

// Prints the stored items, as text or as a JSON array, without holding them in memory.
int list(CliContext &context, QStringList args)
{
    // -1 stands for no limit. A limit given on the command line is at least 1, so the two cannot
    // be confused in the callback.
    int limit = -1;
    QString limitText;
    if (CliArgs::takeOption(args, QStringLiteral("--limit"), &limitText)) {
        limit = CliArgs::toInt(QStringLiteral("--limit"), limitText);
        if (limit < 1)
            throw CliUsageError(QStringLiteral("Vrednost opcije --limit mora biti veća od nule."));
    }
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    const bool unread = CliArgs::takeFlag(args, QStringLiteral("--unread"));
    CliArgs::rejectUnknownOptions(args);
    if (!args.isEmpty())
        throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news list [--limit N] [--unread] [--json]"));

    // Each item is written as it is read; nothing holds the list.
    JsonArrayStream items(context.out, 0);
    // Opened before the first item is read, so that a table without items still gives a complete,
    // empty array.
    if (json)
        items.open();
    int count = 0;
    NewsStore::forEachItem(
        context.database().database(), NewsTable,
        [&](const StoredNewsItem &item) {
            // Tested before the item is counted or written: with --limit 2 two items go out, and
            // the third call returns false to stop the reading.
            if (limit >= 0 && count >= limit)
                return false;
            ++count;
            // Made once per item, since both the JSON and the text output need it.
            const QString summary = NewsText::toPlainText(item.description);
            if (json) {
                // The summary as stored, and as text.
                items.object(QJsonObject{{QStringLiteral("id"), item.id},
                                         {QStringLiteral("title"), item.title},
                                         {QStringLiteral("pubdate"), dateText(item.pubdate)},
                                         {QStringLiteral("pubtime"), timeText(item.pubtime)},
                                         {QStringLiteral("description"), item.description},
                                         {QStringLiteral("descriptionText"), summary},
                                         {QStringLiteral("link"), item.link},
                                         {QStringLiteral("comments"), item.comments}});
                return true;
            }
            context.out << item.id << "  " << dateText(item.pubdate) << ' ' << timeText(item.pubtime) << "  "
                        << item.title << '\n';
            // The summary below its headline, indented.
            const QStringList lines = summary.split(QLatin1Char('\n'));
            for (const QString &line : lines) {
                // Blank lines are left out, so an item whose summary has no text shows its
                // headline alone.
                if (!line.trimmed().isEmpty())
                    context.out << "    " << line.trimmed() << '\n';
            }
            return true;
        },
        unread ? NewsStore::Items::Unread : NewsStore::Items::All);
    if (json) {
        items.close();
        context.out << '\n';
    }
    return 0;
}

// The stored items that hold every word of the text, newest first, listed as
// "news list" lists them.
int search(CliContext &context, QStringList args)
{
    const QString usage = QStringLiteral("Upotreba: kurs-cli news search TEKST [--json] [--bez-kvacica]");
    // The flags are taken before the arguments are joined; otherwise "--json" would become one of
    // the words searched for.
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    const SerbianText::Diacritics diacritics = CliArgs::takeFlag(args, QStringLiteral("--bez-kvacica"))
        ? SerbianText::Diacritics::Ignore
        : SerbianText::Diacritics::Keep;
    CliArgs::rejectUnknownOptions(args);
    // The words may come as one argument or as several.
    const QString text = args.join(u' ');
    // Asks the search itself for its words, under the same diacritics choice, so that a text
    // leaving nothing to look for is refused before the database is opened.
    if (NewsSearch::words(text, diacritics).isEmpty())
        throw CliUsageError(QStringLiteral("Nije zadato šta se traži.\n") + usage);

    DatabaseConnection &connection = context.database();
    // The field names are fixed here and the values are matched to them by position, so this order
    // and the indexes used in the callback must change together.
    JsonArrayStream items(context.out, 0,
                          {QStringLiteral("title"), QStringLiteral("pubdate"), QStringLiteral("pubtime"),
                           QStringLiteral("description"), QStringLiteral("link"), QStringLiteral("comments")});
    if (json)
        items.open();
    // One list serves all matches. Each slot that is read is overwritten first; in the text output
    // slots 3 to 5 stay empty and are not read.
    QStringList values(6);
    NewsSearch::forEachMatch(connection.database(), connection.backend(), text, diacritics,
                             [&](const StoredNewsItem &item) {
                                 values[0] = item.title;
                                 values[1] = dateText(item.pubdate);
                                 values[2] = timeText(item.pubtime);
                                 if (json) {
                                     values[3] = item.description;
                                     values[4] = item.link;
                                     values[5] = item.comments;
                                     items.stringObject(values);
                                 } else {
                                     context.out << values.at(1) << ' ' << values.at(2) << "  " << values.at(0)
                                                 << '\n';
                                 }
                                 // Goes on to the next match: a search has no limit.
                                 return true;
                             });
    if (json) {
        items.close();
        context.out << '\n';
    }
    return 0;
}

} // namespace

// Removes the command word before handing the arguments on, so a handler sees only its own. With
// no arguments the command is an empty text, which matches no name and ends in the usage message.
int runNewsCommand(CliContext &context, QStringList args)
{
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("fetch"))
        return fetch(context, args);
    if (command == QLatin1String("list"))
        return list(context, args);
    if (command == QLatin1String("import"))
        return importFile(context, args);
    if (command == QLatin1String("article"))
        return article(context, args);
    if (command == QLatin1String("search"))
        return search(context, args);
    throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news fetch [--url URL] [--full] | news import DATOTEKA"
                                       " | news list [--limit N] [--unread] [--json] | news article ID"
                                       " | news search TEKST [--json] [--bez-kvacica]"));
}
