/*
 * Downloads the rate lists of a whole period, and shows the rates of one currency over time. Both
 * commands take their options out of the argument list first and refuse what is left over before
 * they open the database. A history is read as one series of points, may get a first point
 * borrowed from an earlier list, and then goes to exactly one output: a document, CSV, JSON or a
 * table. Notes about borrowed or incomplete lists go to stderr, so stdout keeps its format. The
 * period download reports its failed days and returns 1, while the history either returns 0 or
 * throws.
 */
#include "RateHistoryCli.h"

#include "CliContext.h"
#include "base/Clock.h"
#include "storage/DatabaseConnection.h"
#include "base/KursError.h"
#include "base/NumberFormat.h"
#include "rates/RateHistory.h"
#include "rates/RateInForce.h"
#include "rates/RateLookup.h"
#include "rates/RateHistoryCsv.h"
#include "rates/RatePeriodDownload.h"
#include "PrintModuleLoader.h"

#include <QJsonObject>
#include <algorithm>

#include <unistd.h>

namespace {

const char *const FetchUsage =
    "Upotreba: kurs-cli rates fetch --from GGGG-MM-DD --to GGGG-MM-DD [--jobs N] [--refresh] [--all-days]";
const char *const HistoryUsage = "Upotreba: kurs-cli rates history OZNAKA [--from GGGG-MM-DD [--exact]]"
                                 " [--to GGGG-MM-DD] [--json | --csv | --pdf DATOTEKA | --png DATOTEKA | --svg DATOTEKA"
                                 " [--width W] [--height H]]";

// An invalid date gives an empty text.
QString iso(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// A date option GGGG-MM-DD; a null date when the option is absent.
QDate takeDate(QStringList &args, const QString &name)
{
    QString text;
    if (!CliArgs::takeOption(args, name, &text))
        return QDate();
    // A day that does not exist, such as 2024-02-30, gives an invalid date just as a wrong format
    // does, so both reach the error below.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw CliUsageError(QStringLiteral("Datum \"%1\" uz %2 nije ispravan; zadajte ga kao GGGG-MM-DD.").arg(text, name));
    return date;
}

// Looks without taking, so the command chosen by it still finds the option in its arguments.
// "--from" and "--from=2024-01-02" both match "--from", while "--fromage" does not.
bool hasOption(const QStringList &args, const QString &name)
{
    return std::any_of(args.cbegin(), args.cend(), [&](const QString &arg) {
        return arg == name || arg.startsWith(name + QLatin1Char('='));
    });
}

// A document the history is written to: a PDF with chart and table, or the
// chart alone as a picture of a chosen size.
struct DocumentRequest
{
    bool pdf = false;
    // Read only when pdf is false, as is the size.
    ChartFormat format = ChartFormat::Png;
    QString fileName;
    QSize size = ChartSize::defaultSize();
};

// Takes the document options out of the arguments. The result is empty when none was given, and a
// usage error is thrown when they contradict each other.
std::optional<DocumentRequest> takeDocument(QStringList &args)
{
    std::optional<DocumentRequest> request;
    const struct
    {
        const char *option;
        bool pdf;
        ChartFormat format;
    } kinds[] = {{"--pdf", true, ChartFormat::Png}, {"--png", false, ChartFormat::Png}, {"--svg", false, ChartFormat::Svg}};
    for (const auto &kind : kinds) {
        QString fileName;
        if (!CliArgs::takeOption(args, QLatin1String(kind.option), &fileName))
            continue;
        // An earlier round has already set the request when two documents are asked for, so "--pdf
        // a.pdf --png b.png" stops in the second round. An empty name, as in "--png=", is refused
        // too.
        if (request || fileName.isEmpty())
            throw CliUsageError(QString::fromUtf8(HistoryUsage));
        request = DocumentRequest{kind.pdf, kind.format, fileName, ChartSize::defaultSize()};
    }
    QString width;
    QString height;
    // Taken even when no picture was asked for, so that the message can say what the sizes belong
    // to instead of calling them unknown options.
    const bool hasWidth = CliArgs::takeOption(args, QStringLiteral("--width"), &width);
    const bool hasHeight = CliArgs::takeOption(args, QStringLiteral("--height"), &height);
    if (!hasWidth && !hasHeight)
        return request;
    // A size is the picture's: a PDF page has its own.
    if (!request || request->pdf)
        throw CliUsageError(QStringLiteral("Opcije --width i --height idu samo uz --png ili --svg."));
    // A width given alone keeps the default height, and the other way round.
    if (hasWidth)
        request->size.setWidth(CliArgs::toInt(QStringLiteral("--width"), width));
    if (hasHeight)
        request->size.setHeight(CliArgs::toInt(QStringLiteral("--height"), height));
    // Checked once both sides are in place, so a given side and a default one pass the same test.
    if (!ChartSize::isValid(request->size)) {
        throw CliUsageError(QStringLiteral("Širina i visina slike su celi brojevi od %1 do %2 (piksela).")
                                .arg(ChartSize::Min)
                                .arg(ChartSize::Max));
    }
    return request;
}

} // namespace

namespace RateHistoryCli {

// Must be asked before the one-day fetch is tried, as that one does not know these options. "rates
// fetch --jobs 4" counts as a period and then fails in fetchPeriod with the period's usage text.
bool isPeriodFetch(const QStringList &args)
{
    // The options only a period takes ask for one too: without --from and
    // --to the period's usage says what is missing.
    for (const char *option : {"--from", "--to", "--jobs", "--refresh", "--all-days"}) {
        if (hasOption(args, QString::fromLatin1(option)))
            return true;
    }
    return false;
}

// A day that fails does not end the command by an exception: failures are gathered in the summary
// and reported after the run, and they decide the exit status.
int fetchPeriod(CliContext &context, QStringList args)
{
    RatePeriodRequest request;
    request.from = takeDate(args, QStringLiteral("--from"));
    request.to = takeDate(args, QStringLiteral("--to"));
    QString jobs;
    if (CliArgs::takeOption(args, QStringLiteral("--jobs"), &jobs)) {
        // Without --jobs the request keeps its own default number.
        request.jobs = CliArgs::toInt(QStringLiteral("--jobs"), jobs);
        if (request.jobs < 1 || request.jobs > RatePeriodDownload::MaxJobs) {
            throw CliUsageError(QStringLiteral("Opcija --jobs prima broj od 1 do %1, a ne %2.")
                                    .arg(RatePeriodDownload::MaxJobs)
                                    .arg(jobs));
        }
    }
    request.refresh = CliArgs::takeFlag(args, QStringLiteral("--refresh"));
    request.allDays = CliArgs::takeFlag(args, QStringLiteral("--all-days"));
    CliArgs::rejectUnknownOptions(args);
    // A missing --from or --to is a null date here, since takeDate has already thrown for a
    // malformed one.
    if (!args.isEmpty() || !request.from.isValid() || !request.to.isValid())
        throw CliUsageError(QString::fromUtf8(FetchUsage));
    // An empty text means the period is acceptable. Today is passed in, so the check itself
    // depends only on its arguments.
    const QString periodError = RatePeriodDownload::periodError(request.from, request.to, Clock::today());
    if (!periodError.isEmpty())
        throw CliUsageError(periodError);

    RatePeriodDownload download(context.settings(), context.database().database());
    // The progress line rewrites itself with a carriage return, which would only clutter a file or
    // a pipe.
    const bool terminal = isatty(STDERR_FILENO) == 1;
    if (terminal) {
        // Connected before run, or the first days would pass unseen. The text has no line end, so
        // it is flushed by hand to appear at once.
        QObject::connect(&download, &RatePeriodDownload::progress, [&context](int done, int total) {
            context.err << QStringLiteral("\rPreuzimanje kursnih lista: dan %1 od %2").arg(done).arg(total);
            context.err.flush();
        });
    }
    const RatePeriodSummary summary = download.run(request);
    // Ends the progress line, so that the messages below start on a line of their own. With no day
    // requested there is no such line to end.
    if (terminal && summary.requested > 0)
        context.err << "\n";

    for (const RatePeriodFailure &failure : summary.failed)
        context.err << iso(failure.day) << ": " << failure.reason << "\n";
    // Said once: every day after it would only repeat it.
    if (!summary.databaseError.isEmpty())
        context.err << summary.databaseError << "\n";
    // Goes to stdout whatever the outcome, so the counts are there for a period that was stored
    // only in part as well.
    context.out << QStringLiteral("Period od %1 do %2: sačuvano dana %3, preskočeno (već u bazi) %4, neuspelo %5.\n")
                       .arg(iso(request.from), iso(request.to))
                       .arg(summary.stored.size())
                       .arg(summary.skipped.size())
                       .arg(summary.failed.size());
    if (!summary.holidays.isEmpty()) {
        QStringList days;
        for (const QDate &day : summary.holidays)
            days << iso(day);
        context.out << QStringLiteral("Preskočeno praznika (bez kursne liste): %1 (%2).\n")
                           .arg(summary.holidays.size())
                           .arg(days.join(QStringLiteral(", ")));
    }
    // The days appear on stdout as a plain list, in addition to the reasons written to stderr
    // above.
    if (!summary.failed.isEmpty()) {
        QStringList days;
        for (const RatePeriodFailure &failure : summary.failed)
            days << iso(failure.day);
        context.out << QStringLiteral("Neuspeli dani: %1.\n").arg(days.join(QStringLiteral(", ")));
    }
    // A database error ends the run early; the days not reached are counted apart from the failed
    // ones.
    if (!summary.databaseError.isEmpty()) {
        context.out << QStringLiteral("Preuzimanje je zaustavljeno greškom baze; nije preuzeto dana: %1.\n")
                           .arg(summary.notDone.size());
    }
    // Holidays and days already stored do not count as failures.
    return summary.failed.isEmpty() && summary.databaseError.isEmpty() ? 0 : 1;
}

// Order matters here: options, then the currency, then its points, then the notes on stderr, and
// the output last, so an unknown currency is reported before anything is written.
int history(CliContext &context, QStringList args)
{
    const QDate from = takeDate(args, QStringLiteral("--from"));
    const QDate to = takeDate(args, QStringLiteral("--to"));
    const bool exact = CliArgs::takeFlag(args, QStringLiteral("--exact"));
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    const bool csv = CliArgs::takeFlag(args, QStringLiteral("--csv"));
    const std::optional<DocumentRequest> document = takeDocument(args);
    CliArgs::rejectUnknownOptions(args);
    // The sum counts the outputs asked for: --json with --csv gives 2 and is refused, while 0
    // means the plain table. --exact changes only how a period starts, so it needs --from.
    if (args.size() != 1 || int(json) + int(csv) + int(document.has_value()) > 1 || (exact && !from.isValid()))
        throw CliUsageError(QString::fromUtf8(HistoryUsage));
    // The same day at both ends is a valid period of one day.
    if (from.isValid() && to.isValid() && to < from)
        throw CliUsageError(QStringLiteral("Kraj perioda (%1) je pre njegovog početka (%2).").arg(iso(to), iso(from)));

    DatabaseConnection &db = context.database();
    const QString code = args.constFirst();
    const std::optional<RateCurrency> currency = RateHistory::currencyByCode(db.database(), db.backend(), code);
    if (!currency)
        throw KursError(QStringLiteral("Za valutu \"%1\" u bazi nema nijednog kursa.").arg(code));
    QList<RateHistoryPoint> points = RateHistory::series(db.database(), currency->valuta, from, to);
    // A period starting on a day without a list of its own starts with the
    // list in force on that day, shown under that day; --exact leaves it out.
    QDate firstListDay = points.isEmpty() ? QDate() : points.constFirst().datum;
    // Also true when the period has no points at all, as the first list day is then null. With
    // --from 2024-03-10, a Sunday, and a last list of 2024-03-08, the rates of the 8th are added
    // under the 10th and firstListDay becomes the 8th.
    if (from.isValid() && !exact && firstListDay != from && (!to.isValid() || from <= to)) {
        const RateListInForce inForce = RateInForce::find(db.database(), from);
        if (inForce.fromEarlierList()) {
            const QList<RateHistoryPoint> earlier =
                RateHistory::series(db.database(), currency->valuta, inForce.listDay, inForce.listDay);
            // The earlier list may lack this currency; the series then starts with its first own
            // point and no note is written.
            if (!earlier.isEmpty()) {
                RateHistoryPoint first = earlier.constFirst();
                // Only the day shown is changed; the rates stay those of the earlier list.
                first.datum = from;
                points.prepend(first);
                firstListDay = inForce.listDay;
                context.err << RateInForce::sourceNote(inForce) << '\n';
            }
        }
    }
    // Lists stored in part are named on stderr, whatever the output format.
    if (!points.isEmpty()) {
        // Starts from the real day of the first list, not from the day it is shown under, so that
        // a borrowed list stored in part is named as well.
        for (const RateLookup::IncompleteDay &day :
             RateLookup::incompleteDays(db.database(), firstListDay, points.constLast().datum))
            context.err << RateLookup::incompleteNote(day) << '\n';
    }

    if (document) {
        // A document without rates is an error and no file is written, while the other outputs
        // simply come out without rows.
        if (points.isEmpty()) {
            throw KursError(QStringLiteral("Za valutu %1 u izabranom periodu nema sačuvanih kurseva; datoteka %2 nije upisana.")
                                .arg(currency->oznaka, document->fileName));
        }
        RateHistoryContent content;
        content.currency = currency->oznaka + QStringLiteral(" – ") + currency->nazivZemlje;
        content.from = from;
        content.to = to;
        content.points = points;
        content.printedAt = Clock::now();
        // The module is loaded only here, with the content ready, so an unknown currency or an
        // empty period is reported even where the module is not installed. A module that cannot be
        // loaded throws.
        const PrintModuleApi &print = PrintModuleLoader::required();
        // Both writers report failure through the text they return; an empty one means the file
        // was written.
        const QString error = document->pdf
            ? print.writeRateHistoryPdf(content, document->fileName)
            : print.writeChart(content, document->format, document->size, document->fileName);
        if (!error.isEmpty())
            throw KursError(error);
        context.out << QStringLiteral("Istorija kursa valute %1 je upisana u %2.\n").arg(currency->oznaka, document->fileName);
        return 0;
    }
    if (csv) {
        // The CSV is made as bytes and turned back into text for the stream. The byte order mark
        // is left out, as this goes to stdout and not into a file of its own.
        context.out << QString::fromUtf8(RateHistoryCsv::write(points, RateHistoryCsv::ByteOrderMark::Omit));
        return 0;
    }
    if (json) {
        JsonArrayStream rows(context.out, 0);
        rows.open();
        // Counted by index because the first row alone may come from a list of another day.
        for (qsizetype index = 0; index < points.size(); ++index) {
            const RateHistoryPoint &point = points.at(index);
            rows.object(QJsonObject{
                {QStringLiteral("Datum"), iso(point.datum)},
                // The list the rates are from: another day's only for the first.
                {QStringLiteral("DatumListe"), iso(index == 0 ? firstListDay : point.datum)},
                {QStringLiteral("Kupovni"), point.kupovni},
                {QStringLiteral("Srednji"), point.srednji.value},
                {QStringLiteral("Prodajni"), point.prodajni},
                {QStringLiteral("SrednjiIzracunat"), point.srednji.computed},
            });
        }
        rows.close();
        context.out << '\n';
        return 0;
    }
    bool anyComputed = false;
    context.out << "Datum\tKupovni\tSrednji\tProdajni\n";
    for (const RateHistoryPoint &point : points) {
        // Remembers whether any row got the mark, since the footnote explaining it can be written
        // only after the last row.
        anyComputed = anyComputed || point.srednji.computed;
        context.out << iso(point.datum) << '\t' << NumberFormat::toGeneralText(point.kupovni) << '\t'
                    << NumberFormat::toGeneralText(point.srednji.value) << (point.srednji.computed ? "*" : "") << '\t'
                    << NumberFormat::toGeneralText(point.prodajni) << '\n';
    }
    if (anyComputed)
        context.out << "* " << MiddleRate::computedHint() << '\n';
    return 0;
}

} // namespace RateHistoryCli
