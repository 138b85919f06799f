#include "NewsCli.h"

#include "CliContext.h"
#include "DatabaseConnection.h"
#include "NewsFeedImport.h"
#include "Settings.h"
#include "SqlStatement.h"


namespace {

const QString NewsTable = QStringLiteral("b92Vesti");

int fetch(CliContext &context, QStringList args)
{
    QString url;
    if (!CliArgs::takeOption(args, QStringLiteral("--url"), &url))
        url = context.settings().b92FeedUrl();
    CliArgs::rejectUnknownOptions(args);
    if (!args.isEmpty())
        throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news fetch [--url URL]"));
    const int added = ImportNewsFeed(context.database().database(), NewsTable, url,
                                     context.settings().transferTimeoutMs(), context.settings().newsFeedMaxBytes());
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

    SqlStatement select(context.database().database(),
                        QStringLiteral("SELECT \"title\", \"pubdate\", \"pubtime\", \"description\", \"link\", \"comments\""
                                       " FROM \"%1\" ORDER BY \"pubdate\" DESC, \"pubtime\" DESC, \"Id\" DESC")
                            .arg(NewsTable));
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
        values[0] = select.value(0).toString();
        values[1] = SqlValue::toDate(select.value(1)).toString(Qt::ISODate);
        values[2] = SqlValue::toTime(select.value(2)).toString(QStringLiteral("HH:mm:ss"));
        if (json) {
            for (int column = 3; column < 6; ++column)
                values[column] = select.value(column).toString();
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

} // namespace

int runNewsCommand(CliContext &context, QStringList args)
{
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    if (command == QLatin1String("fetch"))
        return fetch(context, args);
    if (command == QLatin1String("list"))
        return list(context, args);
    throw CliUsageError(QStringLiteral("Upotreba: kurs-cli news fetch [--url URL] | news list [--limit N] [--json]"));
}
