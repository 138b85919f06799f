#include "rates/RateListImport.h"

#include <QCoreApplication>

#include "base/Clock.h"
#include "storage/DatabaseTransaction.h"
#include "base/KursError.h"
#include "base/NumberFormat.h"
#include "base/QuotedText.h"
#include "storage/SqlStatement.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int SlotCount = 9;

QString fieldName(int slot)
{
    switch (slot) {
    case 1:
        return QStringLiteral("BrojKursneListe");
    case 2:
        return QStringLiteral("Datum");
    case 3:
        return QStringLiteral("Valuta");
    case 4:
        return QStringLiteral("Naziv zemlje");
    case 5:
        return QStringLiteral("Oznaka");
    case 6:
        return QStringLiteral("Vazi za");
    case 7:
        return QStringLiteral("Kupovni");
    case 8:
        return QStringLiteral("Prodajni");
    default:
        return QString();
    }
}

[[noreturn]] void fieldError(int lineNumber, int slot, const QString &value, const QString &what)
{
    throw KursError(
        QCoreApplication::translate("RateListImport", "Greška u kursnoj listi, red %1, polje %2 (%3): \"%4\" %5.")
            .arg(lineNumber)
            .arg(slot)
            .arg(fieldName(slot), QuotedText::excerpt(value), what));
}

int wholeNumber(const QString &text, int lineNumber, int slot)
{
    QString trimmed = text;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    const std::optional<qint32> value = NumberFormat::toWholeNumber(trimmed);
    if (!value)
        fieldError(lineNumber, slot, text, QCoreApplication::translate("RateListImport", "nije ceo broj"));
    return *value;
}

// A rate as the table stores it: read in extended precision and kept to the
// 15 significant digits of the general form, so 84.82370 and 84.8237 store
// the same value. A number whose 15 digits lie beyond the largest double
// (1.7976931348623157e308 rounds up to 1.79769313486232E308) is refused like
// one that is too large to read: a stored rate is always finite.
double rate(const QString &text, int lineNumber, int slot)
{
    const std::optional<long double> value = NumberFormat::toNumber(text);
    if (!value)
        fieldError(lineNumber, slot, text, QCoreApplication::translate("RateListImport", "nije broj"));
    const double read = static_cast<double>(*value);
    const double stored = std::isfinite(read) ? NumberFormat::toGeneralText(read).toDouble() : read;
    if (!std::isfinite(stored))
        fieldError(lineNumber, slot, text, QCoreApplication::translate("RateListImport", "je prevelik broj"));
    return stored;
}

// Skips spaces, then reads an unsigned decimal number; its digit count goes
// to `length` (0 when there is none).
qint64 scanNumber(const QString &text, qsizetype *pos, int *length)
{
    while (*pos < text.size() && text.at(*pos) == u' ')
        ++*pos;
    qint64 value = 0;
    *length = 0;
    while (*pos < text.size() && text.at(*pos).unicode() >= u'0' && text.at(*pos).unicode() <= u'9') {
        if (*length >= 9)
            return -1;
        value = value * 10 + (text.at(*pos).unicode() - u'0');
        ++*length;
        ++*pos;
    }
    return value;
}

bool scanStop(const QString &text, qsizetype *pos)
{
    while (*pos < text.size() && text.at(*pos) == u' ')
        ++*pos;
    if (*pos < text.size() && text.at(*pos) == u'.') {
        ++*pos;
        return true;
    }
    return false;
}

} // namespace

namespace RateListImport {

std::optional<QDate> toBankDate(const QString &text, const QDate &today)
{
    qsizetype pos = 0;
    int dayLength = 0;
    int monthLength = 0;
    int yearLength = 0;
    const qint64 day = scanNumber(text, &pos, &dayLength);
    if (dayLength == 0 || day < 0 || !scanStop(text, &pos))
        return std::nullopt;
    const qint64 month = scanNumber(text, &pos, &monthLength);
    if (monthLength == 0 || month < 0)
        return std::nullopt;
    qint64 year = today.year();
    if (scanStop(text, &pos)) {
        const qsizetype afterStop = pos;
        year = scanNumber(text, &pos, &yearLength);
        if (year < 0)
            return std::nullopt;
        if (yearLength == 0) {
            // "14.11." : the stop was the one trailing stop allowed.
            pos = afterStop;
            year = today.year();
        } else {
            scanStop(text, &pos);
        }
    }
    while (pos < text.size() && text.at(pos) == u' ')
        ++pos;
    if (pos != text.size())
        return std::nullopt;
    if (yearLength > 0 && yearLength <= 2) {
        const int base = today.year() - 50;
        year += base / 100 * 100;
        if (year < base)
            year += 100;
    }
    if (year < 1 || year > 9999)
        return std::nullopt;
    const QDate date{int(year), int(month), int(day)};
    if (!date.isValid())
        return std::nullopt;
    return date;
}

RateListRow parseLine(const QString &line, int lineNumber, const QDate &today)
{
    std::array<QString, SlotCount + 1> fields; // index 0 unused
    int slot = 1;
    for (const QChar c : line) {
        if (c == u',') {
            ++slot;
            continue;
        }
        if (slot > SlotCount) {
            throw KursError(
                QCoreApplication::translate("RateListImport",
                                            "Greška u kursnoj listi, red %1, polje %2: posle devetog zareza ne sme"
                                            " biti teksta.")
                    .arg(lineNumber)
                    .arg(slot));
        }
        fields[size_t(slot)].append(c);
    }
    // No database stores a NUL in a text alike, and a NUL in a number or a
    // date is garbage: the line is refused where it stands.
    for (int field = 1; field <= SlotCount; ++field) {
        if (fields[size_t(field)].contains(QChar(u'\0')))
            fieldError(lineNumber, field, fields[size_t(field)],
                       QCoreApplication::translate("RateListImport", "sadrži nulti znak (NUL)"));
    }

    // The date first: an empty line fails there, as a line without a date.
    RateListRow row;
    const std::optional<QDate> date = toBankDate(fields[2], today);
    if (!date)
        fieldError(lineNumber, 2, fields[2], QCoreApplication::translate("RateListImport", "nije ispravan datum"));
    row.datum = *date;
    row.valuta = wholeNumber(fields[3], lineNumber, 3);
    row.kupovni = rate(fields[7], lineNumber, 7);
    row.prodajni = rate(fields[8], lineNumber, 8);
    row.brojKursneListe = wholeNumber(fields[1], lineNumber, 1);
    row.vaziZa = wholeNumber(fields[6], lineNumber, 6);
    // An empty text field is stored as an empty text, not as a missing value.
    row.nazivZemlje = fields[4].isNull() ? QStringLiteral("") : fields[4];
    row.oznaka = fields[5].isNull() ? QStringLiteral("") : fields[5];
    return row;
}

} // namespace RateListImport

RateImportCounts ImportRateList(const QSqlDatabase &db, const QStringList &lines)
{
    static const QString existsSql =
        QStringLiteral("SELECT 1 FROM \"Kurs\" WHERE \"Datum\" = :Datum AND \"Valuta\" = :Valuta");
    static const QString updateSql = QStringLiteral(
        "UPDATE \"Kurs\" SET \"BrojKursneListe\" = :BrojKursneListe, \"Datum\" = :Datum, \"Valuta\" = :Valuta,"
        " \"Naziv zemlje\" = :NazivZemlje, \"Oznaka\" = :Oznaka, \"Vazi za\" = :VaziZa,"
        " \"Kupovni\" = :Kupovni, \"Srednji\" = 0, \"Prodajni\" = :Prodajni"
        " WHERE \"Datum\" = :KljucDatum AND \"Valuta\" = :KljucValuta");
    // Another installation may store the same day at the same moment: the
    // unique (Datum, Valuta) index turns that insert into an update.
    static const QString insertSql = QStringLiteral(
        "INSERT INTO \"Kurs\" (\"BrojKursneListe\", \"Datum\", \"Valuta\", \"Naziv zemlje\", \"Oznaka\","
        " \"Vazi za\", \"Kupovni\", \"Srednji\", \"Prodajni\")"
        " VALUES (:BrojKursneListe, :Datum, :Valuta, :NazivZemlje, :Oznaka, :VaziZa, :Kupovni, 0, :Prodajni)"
        " ON CONFLICT (\"Datum\", \"Valuta\") DO UPDATE SET"
        " \"BrojKursneListe\" = excluded.\"BrojKursneListe\", \"Naziv zemlje\" = excluded.\"Naziv zemlje\","
        " \"Oznaka\" = excluded.\"Oznaka\", \"Vazi za\" = excluded.\"Vazi za\","
        " \"Kupovni\" = excluded.\"Kupovni\", \"Srednji\" = 0, \"Prodajni\" = excluded.\"Prodajni\"");

    // The lines are read up to the first one that cannot be; the rows before
    // it are stored and kept, then its error is reported.
    const QDate today = Clock::today();
    std::vector<RateListRow> rows;
    std::optional<KursError> lineError;
    for (qsizetype index = 1; index < lines.size() && !lineError; ++index) {
        try {
            rows.push_back(RateListImport::parseLine(lines.at(index), int(index) + 1, today));
        } catch (const KursError &error) {
            lineError = error;
        }
    }

    RateImportCounts counts;
    DatabaseTransaction transaction(db);
    // Prepared once per list, run once per line.
    std::optional<SqlStatement> exists;
    std::optional<SqlStatement> update;
    std::optional<SqlStatement> insert;
    // On a server every statement is a round trip: one statement per line
    // both stores the row and tells whether it was new (a row PostgreSQL has
    // just inserted has no deleting transaction, xmax 0).
    const bool server = db.driverName() == QLatin1String("QPSQL");
    std::optional<SqlStatement> upsert;
    const auto bindRow = [](SqlStatement &write, const RateListRow &row, const QVariant &datum) {
        write.bind(QStringLiteral(":BrojKursneListe"), row.brojKursneListe)
            .bind(QStringLiteral(":Datum"), datum)
            .bind(QStringLiteral(":Valuta"), row.valuta)
            .bind(QStringLiteral(":NazivZemlje"), row.nazivZemlje)
            .bind(QStringLiteral(":Oznaka"), row.oznaka)
            .bind(QStringLiteral(":VaziZa"), row.vaziZa)
            .bind(QStringLiteral(":Kupovni"), row.kupovni)
            .bind(QStringLiteral(":Prodajni"), row.prodajni);
    };
    const auto store = [&](qsizetype k) {
        const RateListRow &row = rows.at(size_t(k));
        const QVariant datum = SqlValue::date(row.datum);
        try {
            if (server) {
                if (!upsert)
                    upsert.emplace(db, insertSql + QStringLiteral(" RETURNING (xmax = 0)"));
                bindRow(*upsert, row, datum);
                upsert->exec();
                const bool inserted = upsert->next() && upsert->value(0).toBool();
                upsert->query().finish();
                if (inserted)
                    ++counts.inserted;
                else
                    ++counts.updated;
                return;
            }
            if (!exists)
                exists.emplace(db, existsSql);
            exists->bind(QStringLiteral(":Datum"), datum).bind(QStringLiteral(":Valuta"), row.valuta).exec();
            const bool stored = exists->next();
            // The read ends before the write starts: a statement left open on
            // this connection would hold on to its lock.
            exists->query().finish();

            std::optional<SqlStatement> &statement = stored ? update : insert;
            if (!statement)
                statement.emplace(db, stored ? updateSql : insertSql);
            SqlStatement &write = *statement;
            bindRow(write, row, datum);
            if (stored)
                write.bind(QStringLiteral(":KljucDatum"), datum).bind(QStringLiteral(":KljucValuta"), row.valuta);
            write.exec();
            write.query().finish();
            if (stored)
                ++counts.updated;
            else
                ++counts.inserted;
        } catch (const KursError &error) {
            throw KursError(QCoreApplication::translate("RateListImport", "Greška u kursnoj listi, red %1: %2")
                                .arg(k + 2)
                                .arg(error.message()));
        }
    };
    try {
        transaction.runSteps(qsizetype(rows.size()), store, [&] {
            counts = RateImportCounts();
            // Statements prepared inside the rolled-back work start afresh.
            exists.reset();
            update.reset();
            insert.reset();
            upsert.reset();
        });
    } catch (const KursError &error) {
        // The lines before the failing one are kept, as one piece.
        transaction.commitAndThrow(error);
    }
    if (lineError)
        transaction.commitAndThrow(*lineError);
    transaction.commit();
    return counts;
}
