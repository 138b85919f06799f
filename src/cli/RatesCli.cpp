/*
 * Fetches, imports and lists the bank's rate lists, and converts amounts with them. Options are
 * taken out of the arguments first, expectArguments then refuses what is left over, and only after
 * that are the database and the network used. Commands that read rates settle on one stored list
 * through chosenDay and use that day for all later lookups, so the rates and the date shown belong
 * together. Notes about an earlier or incomplete list go to stderr, and stdout carries only the
 * result. Bad arguments throw CliUsageError and missing data throws KursError, while fetch, import
 * and status can also return 1.
 */
#include "RatesCli.h"

#include "CliContext.h"
#include "base/Clock.h"
#include "base/Cp1250.h"
#include "base/FileProblem.h"
#include "rates/CrossRate.h"
#include "storage/DatabaseConnection.h"
#include "base/KursError.h"
#include "base/NumberFormat.h"
#include "rates/RateConverter.h"
#include "RateHistoryCli.h"
#include "rates/RateListDownload.h"
#include "rates/RateFreshness.h"
#include "rates/RateInForce.h"
#include "rates/RateListImport.h"
#include "rates/RateLookup.h"
#include "base/Settings.h"
#include "base/TextLines.h"
#include "PrintModuleLoader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

namespace {

const char *const RatesUsage = "Upotreba: kurs-cli rates fetch [--date GGGG-MM-DD] | rates import DATOTEKA..."
                               " | rates dates | rates show [--date GGGG-MM-DD [--exact]] [--json | --pdf DATOTEKA]"
                               " | rates status [--json] | rates history OZNAKA ...";
const char *const ConvertUsage =
    "Upotreba: kurs-cli convert IZNOS OZNAKA [--date GGGG-MM-DD [--exact]] [--decimals N] [--json]\n"
    "          kurs-cli convert --dinars SUMA --at kupovni|srednji|prodajni OZNAKA [--date GGGG-MM-DD [--exact]]"
    " [--decimals N] [--json]\n"
    "          kurs-cli convert IZNOS OZNAKA --to OZNAKA [--date GGGG-MM-DD [--exact]] [--decimals N] [--json]";

// After a computed middle rate: the mark in the table and its footnote.
const char *const ComputedMark = "*";

// An invalid date gives an empty text.
QString iso(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// --date GGGG-MM-DD; a null date when the option is absent.
QDate takeDate(QStringList &args)
{
    QString text;
    if (!CliArgs::takeOption(args, QStringLiteral("--date"), &text))
        return QDate();
    // A day that does not exist, such as 2024-02-30, comes out invalid just as a wrong format
    // does.
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        throw CliUsageError(QStringLiteral("Datum \"%1\" nije ispravan; zadajte ga kao GGGG-MM-DD.").arg(text));
    return date;
}

// Call it after all known options have been taken, as those still in the list count as unknown.
// Options are checked before the count, so a mistyped option is not reported as one argument too
// many.
void expectArguments(const QStringList &args, int count, const char *usage)
{
    CliArgs::rejectUnknownOptions(args);
    if (args.size() != count)
        throw CliUsageError(QString::fromUtf8(usage));
}

QList<QDate> storedDates(DatabaseConnection &db)
{
    return RateLookup::storedDays(db.database(), db.backend());
}

// --exact: the day's own list only; it needs --date.
bool takeExact(QStringList &args, const QDate &asked, const char *usage)
{
    // The date must have been taken before this, because the flag is checked against it.
    const bool exact = CliArgs::takeFlag(args, QStringLiteral("--exact"));
    if (exact && !asked.isValid())
        throw CliUsageError(QString::fromUtf8(usage));
    return exact;
}

// The date of the list to read: the newest stored list, or the one in force
// on the day asked (RateInForce), its own list only with `exact`. A list of
// an earlier day is named on stderr, so the output stays as it is; no list
// is an error naming the missing working day.
QDate chosenDay(CliContext &context, const QDate &asked, bool exact)
{
    DatabaseConnection &db = context.database();
    if (!asked.isValid()) {
        // Without a date there is nothing to compare the list with, so this way writes no note.
        const QDate newest = RateLookup::newestDay(db.database());
        if (!newest.isValid())
            throw KursError(QStringLiteral("Baza ne sadrži nijednu kursnu listu."));
        return newest;
    }
    const RateListInForce inForce = RateInForce::find(
        db.database(), asked, exact ? RateInForce::Match::ExactDay : RateInForce::Match::InForce);
    if (!inForce.found())
        throw KursError(RateInForce::missingMessage(inForce));
    // Empty when the list is the asked day's own, so a note appears only when an earlier one
    // stands in for it.
    const QString note = RateInForce::sourceNote(inForce);
    if (!note.isEmpty())
        context.err << note << '\n';
    // The day of the list, not the day asked: rows are stored under this day, and a lookup by the
    // asked day could find none.
    return inForce.listDay;
}

QString countsLine(const QDate &date, const RateImportCounts &counts)
{
    return QStringLiteral("Kursna lista za %1: novih redova %2, izmenjenih %3.\n")
        .arg(date.isValid() ? iso(date) : QStringLiteral("datoteku"))
        .arg(counts.inserted)
        .arg(counts.updated);
}

// Downloads and stores the list of one day, today unless --date says otherwise. A call with period
// options goes to RateHistoryCli::fetchPeriod instead.
int fetch(CliContext &context, QStringList args)
{
    QDate date = takeDate(args);
    expectArguments(args, 0, RatesUsage);
    // Read once, so the default day and the check against the future agree even when midnight
    // passes in between.
    const QDate today = Clock::today();
    if (!date.isValid())
        date = today;
    // The bank has no list for a day still to come.
    if (date > today)
        throw CliUsageError(QStringLiteral("Dan %1 je posle današnjeg (%2); kursna lista se preuzima najkasnije za danas.")
                                .arg(iso(date), iso(today)));
    const RateListDownloadResult result = DownloadRateList(context.settings(), context.database().database(), date);
    // An answer with too few lines is no exception: nothing was imported, and the warning and exit
    // status 1 say so.
    if (!result.imported) {
        context.err << RateListDownload::tooFewLinesWarning() << "\n";
        return 1;
    }
    context.out << countsLine(date, result.counts);
    return 0;
}

// One saved answer, in one transaction; throws KursError naming the file.
void importFile(CliContext &context, const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw KursError(FileProblem::cannotRead(file));
    // A saved answer holds the bank's own bytes.
    const QStringList lines = TextLines::split(Cp1250::decode(file.readAll()));
    // The first line is the header, so a list with at least one rate has two lines or more.
    if (lines.size() < 2)
        throw KursError(QStringLiteral("Datoteka %1 nema nijedan red kursne liste posle zaglavlja.").arg(fileName));
    // Rows already stored may be changed rather than added, which is why both counts are reported.
    const RateImportCounts counts = ImportRateList(context.database().database(), lines);
    context.out << QStringLiteral("Datoteka %1: novih redova %2, izmenjenih %3.\n")
                       .arg(fileName)
                       .arg(counts.inserted)
                       .arg(counts.updated);
}

// Many files: each one on its own, so a failing file is reported and the
// others are still stored; the exit status tells whether any failed.
int import(CliContext &context, QStringList args)
{
    CliArgs::rejectUnknownOptions(args);
    if (args.isEmpty())
        throw CliUsageError(QString::fromUtf8(RatesUsage));
    // A single file needs no progress or totals: its error goes straight up to the caller instead
    // of being counted.
    if (args.size() == 1) {
        importFile(context, args.constFirst());
        return 0;
    }
    // The progress line rewrites itself with a carriage return, which makes sense only on a
    // terminal.
    const bool progress = isatty(STDERR_FILENO) == 1;
    int failed = 0;
    for (qsizetype index = 0; index < args.size(); ++index) {
        if (progress) {
            context.err << QStringLiteral("\rUvoz kursnih lista: %1 od %2").arg(index + 1).arg(args.size());
            // The line has no line end, so without a flush it might not show until much later.
            context.err.flush();
        }
        try {
            importFile(context, args.at(index));
        } catch (const KursError &error) {
            // Only KursError is taken as the failure of one file; any other exception still ends
            // the whole import.
            ++failed;
            // Moves off the progress line, or the message would be appended to it.
            if (progress)
                context.err << "\n";
            // Name the file where the error itself does not.
            const QString &fileName = args.at(index);
            context.err << (error.message().contains(fileName)
                                ? error.message()
                                : QStringLiteral("Datoteka %1: %2").arg(fileName, error.message()))
                        << "\n";
        }
        // Shows each file's result as soon as the file is done, in step with the messages on
        // stderr, and leaves less unwritten if the import is stopped.
        context.out.flush();
    }
    // Ends the last progress line before the total or the shell prompt follows.
    if (progress)
        context.err << "\n";
    if (failed > 0) {
        context.err << QStringLiteral("Nije uvezeno datoteka: %1 od %2.\n").arg(failed).arg(args.size());
        return 1;
    }
    return 0;
}

// Nothing stored gives no output and still exit status 0; it is status that reports an empty
// database by its exit status.
int dates(CliContext &context, QStringList args)
{
    expectArguments(args, 0, RatesUsage);
    for (const QDate &date : storedDates(context.database()))
        context.out << iso(date) << "\n";
    return 0;
}

// The indented form already ends with a line break, so callers add none, unlike after a
// JsonArrayStream.
void printJson(QTextStream &out, const QJsonObject &object)
{
    out << QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// A number the converter wrote ("5,636.51", "71.5") as a JSON number; null
// for an empty or unreadable text.
QJsonValue jsonOfText(QString text)
{
    // The commas that group thousands have to go before the text is read as a number. The text is
    // taken by value, so the caller's copy keeps them.
    const std::optional<long double> value = NumberFormat::toNumber(text.remove(QLatin1Char(',')));
    return value ? QJsonValue(double(*value)) : QJsonValue();
}

// Serves whole numbers and rates alike. A missing value becomes null and not 0, so that it can be
// told from a stored 0.
template <typename Number>
QJsonValue jsonNumber(const std::optional<Number> &value)
{
    return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

// The day's list as the window prints it, into a PDF file.
int writeListPdf(CliContext &context, const QDate &day, const QString &fileName)
{
    // The day must be one that has a stored list, as chosenDay returns it; this function does not
    // look for another.
    DatabaseConnection &db = context.database();
    RateListContent content;
    content.day = day;
    content.rows = RateLookup::dayRows(db.database(), db.backend(), day);
    // The note goes into the document itself, so the printed page says that the list is
    // incomplete.
    content.incompleteNote = RateLookup::incompleteNote(db.database(), day);
    content.printedAt = Clock::now();
    const QString error = PrintModuleLoader::required().writeRateListPdf(content, fileName);
    // The writer reports failure by the text it returns; the confirmation below is printed only
    // when that text is empty.
    if (!error.isEmpty())
        throw KursError(error);
    context.out << "Kursna lista za " << iso(day) << " je upisana u " << fileName << ".\n";
    return 0;
}

// Prints one day's list as a table or JSON, or hands it to the PDF writer. All the options are
// checked before a day is looked up.
int show(CliContext &context, QStringList args)
{
    const QDate asked = takeDate(args);
    const bool exact = takeExact(args, asked, RatesUsage);
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    QString pdfFile;
    // Whether the option was given is kept apart from its value, so that "--pdf=" with an empty
    // name is a usage error and does not fall back to the table.
    const bool pdf = CliArgs::takeOption(args, QStringLiteral("--pdf"), &pdfFile);
    expectArguments(args, 0, RatesUsage);
    if (pdf && (json || pdfFile.isEmpty()))
        throw CliUsageError(QString::fromUtf8(RatesUsage));
    DatabaseConnection &db = context.database();
    // May differ from the day asked; both days are therefore given in the JSON rows.
    const QDate day = chosenDay(context, asked, exact);
    if (pdf)
        return writeListPdf(context, day, pdfFile);

    // A list stored in part is named on stderr, so the listing stays as it is.
    const QString note = RateLookup::incompleteNote(db.database(), day);
    if (!note.isEmpty())
        context.err << note << '\n';
    const QList<RateRow> dayRows = RateLookup::dayRows(db.database(), db.backend(), day);
    // Made for both outputs but opened and closed only for JSON. Being opened before the loop, it
    // gives a complete array even for a list without rows.
    JsonArrayStream rows(context.out, 0);
    if (json) {
        rows.open();
    } else {
        context.out << "Kursna lista za " << iso(day) << '\n';
        context.out << "Valuta\tNaziv zemlje\tOznaka\tVazi za\tKupovni\tSrednji\tProdajni\n";
    }
    bool anyComputed = false;
    for (const RateRow &row : dayRows) {
        // The stored middle rate stays as it is; the shown one is beside it.
        const std::optional<MiddleRate::Shown> middle = RateLookup::shownMiddle(row);
        // A row may have no middle rate to show at all, so the optional is tested before its flag
        // is read.
        const bool computed = middle && middle->computed;
        anyComputed = anyComputed || computed;
        if (json) {
            // Srednji is the stored rate and SrednjiPrikazan the one people see. Where the stored
            // one is 0 and another was computed, the two differ and SrednjiIzracunat is true.
            rows.object(QJsonObject{
                {QStringLiteral("BrojKursneListe"), jsonNumber(row.listNumber)},
                {QStringLiteral("Datum"), iso(row.datum)},
                {QStringLiteral("Valuta"), jsonNumber(row.valuta)},
                {QStringLiteral("Naziv zemlje"), row.country},
                {QStringLiteral("Oznaka"), row.code},
                {QStringLiteral("Vazi za"), jsonNumber(row.unit)},
                {QStringLiteral("Kupovni"), jsonNumber(row.kupovni)},
                {QStringLiteral("Srednji"), jsonNumber(row.srednji)},
                {QStringLiteral("Prodajni"), jsonNumber(row.prodajni)},
                {QStringLiteral("SrednjiPrikazan"), middle ? QJsonValue(middle->value) : jsonNumber(row.srednji)},
                {QStringLiteral("SrednjiIzracunat"), computed},
                // The day asked for and the list in force on it.
                {QStringLiteral("Dan"), iso(asked.isValid() ? asked : day)},
                {QStringLiteral("DatumListe"), iso(day)},
            });
        } else {
            using RateLookup::rateText;
            using RateLookup::wholeText;
            // Only a computed middle rate is written from the shown value, with its mark;
            // otherwise the stored rate is written the way the buying and selling rates are.
            context.out << wholeText(row.valuta) << '\t' << row.country << '\t' << row.code << '\t'
                        << wholeText(row.unit) << '\t' << rateText(row.kupovni) << '\t'
                        << (computed ? NumberFormat::toGeneralText(middle->value) + QLatin1String(ComputedMark)
                                     : rateText(row.srednji))
                        << '\t' << rateText(row.prodajni) << '\n';
        }
    }
    if (json) {
        rows.close();
        context.out << '\n';
    } else if (anyComputed) {
        // The footnote belongs to the table alone; JSON carries the same fact in each row.
        context.out << ComputedMark << " srednji kurs nije u kursnoj listi, " << MiddleRate::computedHint() << '\n';
    }
    return 0;
}

// The newest stored day and whether it is current (RateFreshness): 0 when
// it is, 1 when it is not or when nothing is stored, for scripts.
int status(CliContext &context, QStringList args)
{
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    expectArguments(args, 0, RatesUsage);
    DatabaseConnection &db = context.database();
    // Today is passed in, so what counts as current is settled against this one date for both
    // outputs.
    const RateFreshness freshness = RateFreshness::ofStoredDays(db.database(), db.backend(), Clock::today());
    if (json) {
        // The same answer and exit status as the text; a missing day is null.
        const auto day = [](const QDate &date) { return date.isValid() ? QJsonValue(iso(date)) : QJsonValue(); };
        printJson(context.out, QJsonObject{{QStringLiteral("NajnovijiDan"), day(freshness.newest())},
                                           {QStringLiteral("OcekivaniDan"), day(freshness.expected())},
                                           {QStringLiteral("Azurna"), freshness.hasList() && freshness.isCurrent()}});
        // The same condition as the Azurna field above; the two must stay equal, as scripts may
        // read either.
        return freshness.hasList() && freshness.isCurrent() ? 0 : 1;
    }
    // Tested before the freshness, because without a list there is no newest day to print.
    if (!freshness.hasList()) {
        context.out << "Baza ne sadrži nijednu kursnu listu.\n";
        return 1;
    }
    if (freshness.isCurrent()) {
        context.out << "Najnovija kursna lista: " << iso(freshness.newest()) << " (ažurna)\n";
        return 0;
    }
    context.out << "Najnovija kursna lista: " << iso(freshness.newest()) << " (zastarela; ažurna je lista za "
                << iso(freshness.expected()) << " ili noviju)\n";
    return 1;
}

// These names are labels in the text output and also the keys under Dinari in the JSON, so
// changing one changes what scripts read.
QString resultName(RateConverter::Box box)
{
    switch (box) {
    case RateConverter::Box::Amount:
        return QStringLiteral("Iznos");
    case RateConverter::Box::Buying:
        return QStringLiteral("Kupovni");
    case RateConverter::Box::Middle:
        return QStringLiteral("Srednji");
    // Leaves the switch for the last return, which also gives the function a value on every path.
    case RateConverter::Box::Selling:
        break;
    }
    return QStringLiteral("Prodajni");
}

// The row of one currency on one day; a code without a row is an error.
RateRow lookUpRow(DatabaseConnection &db, const QDate &day, const QString &code)
{
    // The code is looked up on the list's day, so the day passed in has to come from chosenDay.
    const std::optional<RateRow> row = RateLookup::byCode(db.database(), db.backend(), day, code);
    if (!row) {
        // A list stored in part may lack the currency: say so.
        const QString note = RateLookup::incompleteNote(db.database(), day);
        throw KursError(QStringLiteral("Valuta \"%1\" nema kurs za dan %2.").arg(code, iso(day))
                        + (note.isEmpty() ? QString() : QLatin1Char(' ') + note));
    }
    return *row;
}

// A result line; the middle one says when its rate was computed.
QString line(const RateConverter::BoxText &result, bool middleComputed)
{
    // The flag is about the middle rate only; the other results of the same conversion do not
    // depend on it and stay unmarked.
    const bool marked = middleComputed && result.box == RateConverter::Box::Middle;
    // The line break is the last character, and the reverse conversion relies on that when it puts
    // the currency code in front of it.
    return resultName(result.box) + QStringLiteral(": ") + result.text
        + (marked ? QStringLiteral(" (izračunat)") : QString()) + QLatin1Char('\n');
}

// --decimals N taken out of the arguments; a bad N is a usage error.
std::optional<QString> takeDecimals(QStringList &args)
{
    // Kept as text after the check, since the converter takes the number of places as text.
    QString places;
    if (!CliArgs::takeOption(args, QStringLiteral("--decimals"), &places))
        return std::nullopt;
    // The empty text of "--decimals=" is refused here as well, and does not mean the stored
    // setting.
    if (places.isEmpty() || !NumberFormat::resultDecimals(places))
        throw CliUsageError(QStringLiteral("Broj decimalnih mesta \"%1\" nije ispravan; zadajte ceo broj od 0 do %2.")
                                .arg(places)
                                .arg(NumberFormat::MaxDecimals));
    return places;
}

// The decimal places given, or else the stored ones.
QString decimalPlaces(CliContext &context, const std::optional<QString> &given)
{
    if (given)
        return *given;
    const QString places = context.settings().decimalPlaces();
    // The setting goes through the same check as the option, but a bad one is a KursError: the
    // command line is not at fault. The setting is not read at all when --decimals is given.
    if (!NumberFormat::resultDecimals(places))
        throw KursError(QStringLiteral("Broj decimalnih mesta \"%1\" u podešavanjima nije ispravan.").arg(places));
    return places;
}

// One side of a conversion between two currencies; a side without a
// usable middle rate ends the command.
CrossRate::Side crossSide(DatabaseConnection &db, const QDate &day, const QString &typed)
{
    // The state is checked here once, so callers can use the side's rate without testing it again.
    const CrossRate::Side side = CrossRate::side(db.database(), db.backend(), day, typed);
    switch (side.state) {
    case CrossRate::Side::State::Usable:
        break;
    case CrossRate::Side::State::NoRate:
        throw KursError(QStringLiteral("Valuta \"%1\" nema kurs za dan %2.").arg(typed, iso(day)));
    // Different from a missing rate: the currency is in the list, but its middle rate cannot be
    // used for a conversion. The message can name the code found instead of the text typed.
    case CrossRate::Side::State::NoUsableMiddle:
        throw KursError(
            QStringLiteral("Valuta \"%1\" nema upotrebljiv srednji kurs za dan %2.").arg(side.code, iso(day)));
    }
    return side;
}

// AMOUNT FROM --to CODE: through the dinar at the two middle rates.
int convertBetween(CliContext &context, QStringList args, const QString &toCode, bool json)
{
    // The --json and --to options are already out of the arguments when this runs; the remaining
    // ones are taken here, which leaves the amount and the source currency.
    const QDate asked = takeDate(args);
    const bool exact = takeExact(args, asked, ConvertUsage);
    const std::optional<QString> givenPlaces = takeDecimals(args);
    expectArguments(args, 2, ConvertUsage);
    const QString amountText = args.constFirst();
    const std::optional<long double> amount = NumberFormat::toAmount(amountText);
    // Refused before the database is opened, as are the other faults of the command line.
    if (!amount)
        throw CliUsageError(QStringLiteral("Iznos \"%1\" nije broj.").arg(amountText));
    const QString places = decimalPlaces(context, givenPlaces);

    DatabaseConnection &db = context.database();
    // One day for both sides, so that the two middle rates come from the same list.
    const QDate day = chosenDay(context, asked, exact);
    const CrossRate::Side from = crossSide(db, day, args.constLast());
    const CrossRate::Side to = crossSide(db, day, toCode);
    const QString note = RateLookup::incompleteNote(db.database(), day);
    if (!note.isEmpty())
        context.err << note << '\n';
    // The rate is what one unit of the source currency is worth in the target one, and is shown
    // beside the result. It is worked out apart from the converted amount, so both have to be
    // present.
    const std::optional<double> rate = CrossRate::rate(from.rate, to.rate);
    const std::optional<double> result = CrossRate::convert(double(*amount), from.rate, to.rate);
    if (!rate || !result)
        throw KursError(QStringLiteral("Iznos \"%1\" ne može da se preračuna u %2.").arg(amountText, to.code));
    // Reached only with a result present and with places that decimalPlaces has already checked.
    // The rounded text made here is the source of both outputs.
    const QString resultText = *NumberFormat::toResultText(*result, places);

    if (json) {
        // The middle rate of each side that is not the dinar.
        QJsonArray middles;
        for (const CrossRate::Side *side : {&from, &to}) {
            // The dinar has no rate of its own in a list, so a conversion to or from it names one
            // middle rate, and one between two foreign currencies names two.
            if (side->dinar)
                continue;
            middles.append(QJsonObject{{QStringLiteral("Oznaka"), side->code},
                                       {QStringLiteral("Srednji"), side->rate.middle},
                                       {QStringLiteral("VaziZa"), side->rate.unit},
                                       {QStringLiteral("SrednjiIzracunat"), side->computed}});
        }
        // Rezultat is read back from the rounded text, so "5,636.51" becomes 5636.51 and agrees
        // with the text output. Kurs is given unrounded.
        printJson(context.out, QJsonObject{{QStringLiteral("Datum"), iso(day)},
                                           {QStringLiteral("Iz"), from.code},
                                           {QStringLiteral("U"), to.code},
                                           {QStringLiteral("Iznos"), double(*amount)},
                                           {QStringLiteral("Rezultat"), jsonOfText(resultText)},
                                           {QStringLiteral("Kurs"), *rate},
                                           {QStringLiteral("SrednjiKursevi"), middles}});
        return 0;
    }

    context.out << "Iznos: " << resultText << ' ' << to.code << '\n';
    // The rate has six places here whatever --decimals says, as that option applies to the
    // converted amount.
    context.out << "Kurs: 1 " << from.code << " = " << NumberFormat::toGroupedText(*rate, 6) << ' ' << to.code
                << " (srednji kurs za " << iso(day) << ")\n";
    for (const CrossRate::Side *side : {&from, &to}) {
        if (side->dinar)
            continue;
        context.out << "Srednji " << side->code << ": " << NumberFormat::toGeneralText(side->rate.middle);
        // A rate may be quoted for more than one unit, for example 100; without this addition it
        // would be read as the price of one.
        if (side->rate.unit != 1)
            context.out << " za " << NumberFormat::toGeneralText(side->rate.unit);
        context.out << (side->computed ? " (izračunat)" : " (iz kursne liste)") << '\n';
    }
    return 0;
}

} // namespace

// Takes the command word off and passes the rest on. No argument at all gives an empty command,
// which ends in the usage text.
int runRatesCommand(CliContext &context, QStringList args)
{
    const QString command = args.isEmpty() ? QString() : args.takeFirst();
    // Has to come before the plain fetch below, which would refuse --from and the other period
    // options as unknown.
    if (command == QLatin1String("fetch") && RateHistoryCli::isPeriodFetch(args))
        return RateHistoryCli::fetchPeriod(context, args);
    if (command == QLatin1String("history"))
        return RateHistoryCli::history(context, args);
    if (command == QLatin1String("fetch"))
        return fetch(context, args);
    if (command == QLatin1String("import"))
        return import(context, args);
    if (command == QLatin1String("dates"))
        return dates(context, args);
    if (command == QLatin1String("show"))
        return show(context, args);
    if (command == QLatin1String("status"))
        return status(context, args);
    throw CliUsageError(QString::fromUtf8(RatesUsage));
}

// Converts between the dinar and one currency, in either direction, or hands over to
// convertBetween when --to names a second currency. The forward direction turns an amount into
// three dinar sums, one for each rate. The reverse one turns a dinar sum at a chosen rate into the
// amount and the two other sums.
int runConvertCommand(CliContext &context, QStringList args)
{
    using RateConverter::Box;
    // Taken first because both ways below need it.
    const bool json = CliArgs::takeFlag(args, QStringLiteral("--json"));
    QString toCode;
    if (CliArgs::takeOption(args, QStringLiteral("--to"), &toCode)) {
        // Between two currencies there is no dinar sum to start from.
        QString reverseOption;
        // Either of the two is enough for the usage error, so the value taken is not looked at.
        if (CliArgs::takeOption(args, QStringLiteral("--dinars"), &reverseOption)
            || CliArgs::takeOption(args, QStringLiteral("--at"), &reverseOption))
            throw CliUsageError(QString::fromUtf8(ConvertUsage));
        return convertBetween(context, args, toCode, json);
    }
    const QDate asked = takeDate(args);
    const bool exact = takeExact(args, asked, ConvertUsage);
    const std::optional<QString> givenPlaces = takeDecimals(args);
    QString sum;
    const bool reverse = CliArgs::takeOption(args, QStringLiteral("--dinars"), &sum);
    QString at;
    const bool atGiven = CliArgs::takeOption(args, QStringLiteral("--at"), &at);
    // The two options go together: both mean the reverse direction, neither means the forward one,
    // and one alone is an error.
    if (reverse != atGiven)
        throw CliUsageError(QString::fromUtf8(ConvertUsage));
    // The reverse direction leaves only the currency code, the forward one an amount and a code.
    // After this check the first and last arguments can be read without testing the list again.
    expectArguments(args, reverse ? 1 : 2, ConvertUsage);
    const QString places = decimalPlaces(context, givenPlaces);

    // The box the user filled in, from which the others are worked out: the amount, or in the
    // reverse direction the rate named by --at.
    Box edited = Box::Amount;
    if (reverse) {
        if (at == QLatin1String("kupovni"))
            edited = Box::Buying;
        else if (at == QLatin1String("srednji"))
            edited = Box::Middle;
        else if (at == QLatin1String("prodajni"))
            edited = Box::Selling;
        else
            throw CliUsageError(QStringLiteral("Opcija --at prima kupovni, srednji ili prodajni, a ne \"%1\".").arg(at));
        // A dinar sum has to be a whole number here, while the amount in the forward direction may
        // have decimals.
        if (!NumberFormat::toWholeNumber(sum))
            throw CliUsageError(QStringLiteral("Suma u dinarima \"%1\" nije ceo broj.").arg(sum));
    } else if (!NumberFormat::toAmount(args.constFirst())) {
        throw CliUsageError(QStringLiteral("Iznos \"%1\" nije broj.").arg(args.constFirst()));
    }

    // With one argument or with two, the code is the last.
    const QString code = args.constLast();
    DatabaseConnection &db = context.database();
    const QDate day = chosenDay(context, asked, exact);
    // The middle rate as the page shows it: computed where 0 is stored.
    bool middleComputed = false;
    const RateRow row = lookUpRow(db, day, code);
    // Also sets middleComputed, which both outputs need later to say that the middle rate is not
    // from the list.
    const RateConverter::RateTexts rates = RateLookup::shownRateTexts(row, &middleComputed);
    const QString note = RateLookup::incompleteNote(db.database(), day);
    if (!note.isEmpty())
        context.err << note << '\n';

    const QList<RateConverter::BoxText> results =
        reverse ? RateConverter::reverse(rates, edited, sum, places)
                : RateConverter::recalculate(rates, args.constFirst(), places);
    // There are four boxes and one is filled in, so a full answer has three results. Fewer mean
    // that some could not be worked out, and nothing is printed then.
    if (results.size() < 3) {
        // Has a meaning only in the reverse direction; for an edited amount it ends up as the
        // selling rate, which the test below does not use.
        const QString editedRate = edited == Box::Buying ? rates.buying
            : edited == Box::Middle                      ? rates.middle
                                                         : rates.selling;
        // A rate of 0 cannot be divided by, so it gets a message of its own. A rate text that
        // cannot be read counts as 0 here.
        if (reverse && NumberFormat::toNumber(editedRate).value_or(0) == 0) {
            throw KursError(QStringLiteral("%1 kurs valute \"%2\" za dan %3 je 0, pa se iznos ne može izračunati"
                                           " unazad.")
                                .arg(resultName(edited), code, iso(day)));
        }
        // The remaining failures name the number of units the rate is for, as the amount depends
        // on that too.
        throw KursError(QStringLiteral("Iznos za valutu \"%1\" za dan %2 ne može da se izračuna (važi za: %3).")
                            .arg(code, iso(day), rates.unit));
    }
    if (json) {
        // The dinar sums by rate; in the reverse direction the typed one is
        // among them.
        QJsonObject dinars;
        // The converter returns only the boxes it worked out, so the typed sum is added here to
        // make all three dinar sums present.
        if (reverse)
            dinars.insert(resultName(edited), double(*NumberFormat::toWholeNumber(sum)));
        // Both texts passed these same checks above, so the values are there. In the reverse
        // direction the amount is null until the loop below finds it among the results.
        QJsonValue amount = reverse ? QJsonValue() : QJsonValue(double(*NumberFormat::toAmount(args.constFirst())));
        for (const RateConverter::BoxText &result : results) {
            if (result.box == Box::Amount)
                amount = jsonOfText(result.text);
            else
                dinars.insert(resultName(result.box), jsonOfText(result.text));
        }
        // The rates come from the texts the conversion used, so the JSON shows the numbers behind
        // the result, with a computed middle rate in place of a stored 0.
        QJsonObject answer{{QStringLiteral("Datum"), iso(day)},
                           {QStringLiteral("Oznaka"), row.code},
                           {QStringLiteral("Iznos"), amount},
                           {QStringLiteral("Dinari"), dinars},
                           {QStringLiteral("Kurs"), QJsonObject{{QStringLiteral("VaziZa"), jsonOfText(rates.unit)},
                                                                {QStringLiteral("Kupovni"), jsonOfText(rates.buying)},
                                                                {QStringLiteral("Srednji"), jsonOfText(rates.middle)},
                                                                {QStringLiteral("Prodajni"), jsonOfText(rates.selling)}}},
                           {QStringLiteral("SrednjiIzracunat"), middleComputed}};
        // Names the rate the typed sum was taken at, in the word used on the command line; a
        // forward answer lacks this field.
        if (reverse)
            answer.insert(QStringLiteral("PoKursu"), at);
        printJson(context.out, answer);
        return 0;
    }
    if (reverse) {
        // The amount is in the currency, the other sums in dinars.
        for (const RateConverter::BoxText &result : results) {
            QString text = line(result, middleComputed);
            // Goes in before the line break that line() puts last: "Iznos: 12.50" with its break
            // has 13 characters, so the code is inserted at 12.
            if (result.box == Box::Amount)
                text.insert(text.size() - 1, QLatin1Char(' ') + row.code);
            context.out << text;
        }
        return 0;
    }
    // Buying, middle, selling: the order of the page's result boxes.
    for (const Box box : {Box::Buying, Box::Middle, Box::Selling}) {
        // Searches the results for each box, so the printed order does not depend on the order the
        // converter returns them in.
        for (const RateConverter::BoxText &result : results) {
            if (result.box == box)
                context.out << line(result, middleComputed);
        }
    }
    return 0;
}
