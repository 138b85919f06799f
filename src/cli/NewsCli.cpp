#include "NewsCli.h"

#include "CliContext.h"
#include "DatabaseConnection.h"
#include "NewsFeedImport.h"
#include "Settings.h"
#include "SqlStatement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    QJsonArray items;
    for (int count = 0; (limit < 0 || count < limit) && select.next(); ++count) {
        const QString title = select.value(0).toString();
        const QString date = SqlValue::toDate(select.value(1)).toString(Qt::ISODate);
        const QString time = SqlValue::toTime(select.value(2)).toString(QStringLiteral("HH:mm:ss"));
        if (json) {
            items.append(QJsonObject{{QStringLiteral("title"), title},
                                     {QStringLiteral("pubdate"), date},
                                     {QStringLiteral("pubtime"), time},
                                     {QStringLiteral("description"), select.value(3).toString()},
                                     {QStringLiteral("link"), select.value(4).toString()},
                                     {QStringLiteral("comments"), select.value(5).toString()}});
        } else {
            context.out << date << " " << time << "  " << title << "\n";
        }
    }
    if (json)
        context.out << QString::fromUtf8(QJsonDocument(items).toJson(QJsonDocument::Indented));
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
