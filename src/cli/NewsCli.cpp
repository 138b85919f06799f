#include "NewsCli.h"

#include "CliContext.h"
#include "storage/DatabaseConnection.h"
#include "news/NewsFeedImport.h"
#include "news/NewsSearch.h"
#include "news/NewsSearchIndex.h"
#include "base/Settings.h"
#include "storage/SqlStatement.h"
#include "storage/StoredQueries.h"


namespace {

const QString NewsTable = QStringLiteral("b92Vesti");

// Date and time texts of a row, as SqlValue reads them and Qt writes them
// (ISO date, HH:mm:ss), without Qt's pattern machinery for the plain stored
// forms, which are most of the cost of a listed row; anything else takes
// the general way.

bool digitsAt(QStringView text, std::initializer_list<int> positions)
{
    for (const int k : positions) {
        if (!text[k].isDigit() || text[k].unicode() > u'9')
            return false;
    }
    return true;
}

int number(QStringView text, int from, int length)
{
    int value = 0;
    for (int k = from; k < from + length; ++k)
        value = value * 10 + (text[k].unicode() - u'0');
    return value;
}

QString twoDigits(int value)
{
    const QChar digits[2] = {QChar(u'0' + value / 10), QChar(u'0' + value % 10)};
    return QString(digits, 2);
}

QString dateText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        const QStringView date = QStringView(text).left(10);
        if (date.size() == 10 && digitsAt(date, {0, 1, 2, 3, 5, 6, 8, 9}) && date[4] == u'-' && date[7] == u'-'
            && QDate::isValid(number(date, 0, 4), number(date, 5, 2), number(date, 8, 2)))
            return date.toString();
    } else if (value.metaType().id() == QMetaType::QDate) {
        const QDate date = value.toDate();
        if (date.isValid() && date.year() >= 1000 && date.year() <= 9999)
            return QString::number(date.year()) + u'-' + twoDigits(date.month()) + u'-' + twoDigits(date.day());
    }
    return SqlValue::toDate(value).toString(Qt::ISODate);
}

QString timeText(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        const QStringView time = QStringView(text).left(8);
        if (time.size() == 8 && digitsAt(time, {0, 1, 3, 4, 6, 7}) && time[2] == u':' && time[5] == u':'
            && QTime::isValid(number(time, 0, 2), number(time, 3, 2), number(time, 6, 2)))
            return time.toString();
    } else if (value.metaType().id() == QMetaType::QTime) {
        const QTime time = value.toTime();
        if (time.isValid())
            return twoDigits(time.hour()) + u':' + twoDigits(time.minute()) + u':' + twoDigits(time.second());
    }
    return SqlValue::toTime(value).toString(QStringLiteral("HH:mm:ss"));
}

int fetch(CliContext &context, QStringList args)
{
    QString url;
    const bool urlGiven = CliArgs::takeOption(args, QStringLiteral("--url"), &url);
    CliArgs::rejectUnknownOptions(args);
    if (!args.isEmpty())
        throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news fetch [--url URL]"));
    if (!urlGiven)
        url = context.settings().b92FeedUrl();
    const int added = ImportNewsFeed(context.database().database(), NewsTable, url,
                                     NetworkOptions::fromSettings(context.settings()),
                                     context.settings().newsFeedMaxBytes());
    // The new items are made searchable now, while a role that may write is at work.
    NewsSearchIndex::catchUp(context.database().database(), context.database().backend());
    context.out << "Novih vesti: " << added << "\n";
    return 0;
}

int list(CliContext &context, QStringList args)
{
    int limit = -1;
    QString limitText;
    if (CliArgs::takeOption(args, QStringLiteral("--limit"), &limitText)) {
        limit = CliArgs::toInt(QStringLiteral("--limit"), limitText);
        if (limit < 1)
            throw CliUsageError(QStringLiteral("Vrednost opcije --limit mora biti veća od nule."));
    }
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    CliArgs::rejectUnknownOptions(args);
    if (!args.isEmpty())
        throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news list [--limit N] [--json]"));

    SqlStatement select(context.database().database(), StoredQueries::newsList(NewsTable));
    select.exec();
    // Each row is written as it is read; nothing holds the list.
    JsonArrayStream items(context.out, 0,
                          {QStringLiteral("title"), QStringLiteral("pubdate"), QStringLiteral("pubtime"),
                           QStringLiteral("description"), QStringLiteral("link"), QStringLiteral("comments")});
    if (json)
        items.open();
    QStringList values(6);
    int count = 0;
    for (; (limit < 0 || count < limit) && select.next(); ++count) {
        using namespace StoredQueries;
        values[0] = select.value(NewsTitle).toString();
        values[1] = dateText(select.value(NewsPubdate));
        values[2] = timeText(select.value(NewsPubtime));
        if (json) {
            values[3] = select.value(NewsDescription).toString();
            values[4] = select.value(NewsLink).toString();
            values[5] = select.value(NewsComments).toString();
            items.stringObject(values);
        } else {
            context.out << values.at(1) << ' ' << values.at(2) << "  " << values.at(0) << '\n';
        }
    }
    if (limit < 0 || count < limit)
        throwIfReadFailed(select.query(), QStringLiteral("vesti"));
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
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    const SerbianText::Diacritics diacritics = CliArgs::takeFlag(args, QStringLiteral("--bez-kvacica"))
        ? SerbianText::Diacritics::Ignore
        : SerbianText::Diacritics::Keep;
    CliArgs::rejectUnknownOptions(args);
    // The words may come as one argument or as several.
    const QString text = args.join(u' ');
    if (NewsSearch::words(text, diacritics).isEmpty())
        throw CliUsageError(QStringLiteral("Nije zadato šta se traži.\n") + usage);

    DatabaseConnection &connection = context.database();
    JsonArrayStream items(context.out, 0,
                          {QStringLiteral("title"), QStringLiteral("pubdate"), QStringLiteral("pubtime"),
                           QStringLiteral("description"), QStringLiteral("link"), QStringLiteral("comments")});
    if (json)
        items.open();
    QStringList values(6);
    NewsSearch::forEachMatch(connection.database(), connection.backend(), text, diacritics,
                             [&](const StoredNewsItem &item) {
                                 values[0] = item.title;
                                 values[1] = dateText(SqlValue::date(item.pubdate));
                                 values[2] = timeText(SqlValue::time(item.pubtime));
                                 if (json) {
                                     values[3] = item.description;
                                     values[4] = item.link;
                                     values[5] = item.comments;
                                     items.stringObject(values);
                                 } else {
                                     context.out << values.at(1) << ' ' << values.at(2) << "  " << values.at(0)
                                                 << '\n';
                                 }
                                 return true;
                             });
    if (json) {
        items.close();
        context.out << '\n';
    }
    return 0;
}

} // namespace

int runNewsCommand(CliContext &context, QStringList args)
{
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("fetch"))
        return fetch(context, args);
    if (command == QLatin1String("list"))
        return list(context, args);
    if (command == QLatin1String("search"))
        return search(context, args);
    throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news fetch [--url URL] | news list [--limit N] [--json]"
                                       " | news search TEKST [--json] [--bez-kvacica]"));
}
