#include "rates/RateListImport.h"

#include <QCoreApplication>

#include "base/Clock.h"
#include "storage/DatabaseConnection.h"
#include "storage/DatabaseError.h"
#include "storage/DatabaseTransaction.h"
#include "base/KursError.h"
#include "base/NumberFormat.h"
#include "base/QuotedText.h"
#include "storage/SqlStatement.h"

#include <QDebug>
#include <QHash>
#include <QPair>
#include <QSqlQuery>

#include <algorithm>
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

namespace {

const QString Columns = QStringLiteral(
    "INSERT INTO \"Kurs\" (\"BrojKursneListe\", \"Datum\", \"Valuta\", \"Naziv zemlje\", \"Oznaka\","
    " \"Vazi za\", \"Kupovni\", \"Srednji\", \"Prodajni\") VALUES ");
const QString RowValues = QStringLiteral("(?, ?, ?, ?, ?, ?, ?, 0, ?)");
// Another installation may store the same day at the same moment: the
// unique (Datum, Valuta) index turns that insert into an update.
const QString UpdateOnConflict = QStringLiteral(
    " ON CONFLICT (\"Datum\", \"Valuta\") DO UPDATE SET"
    " \"BrojKursneListe\" = excluded.\"BrojKursneListe\", \"Naziv zemlje\" = excluded.\"Naziv zemlje\","
    " \"Oznaka\" = excluded.\"Oznaka\", \"Vazi za\" = excluded.\"Vazi za\","
    " \"Kupovni\" = excluded.\"Kupovni\", \"Srednji\" = 0, \"Prodajni\" = excluded.\"Prodajni\"");
constexpr int ValuesPerRow = 8;
// Rows to one statement when many are stored at once: far below either
// backend's limit of bound values, large enough that a day of the bank's
// list is one statement.
constexpr int RowsPerStatement = 64;

void bindRow(SqlStatement &statement, int first, const RateListRow &row)
{
    QSqlQuery &query = statement.query();
    query.bindValue(first, row.brojKursneListe);
    query.bindValue(first + 1, SqlValue::date(row.datum));
    query.bindValue(first + 2, row.valuta);
    query.bindValue(first + 3, row.nazivZemlje);
    query.bindValue(first + 4, row.oznaka);
    query.bindValue(first + 5, row.vaziZa);
    query.bindValue(first + 6, row.kupovni);
    query.bindValue(first + 7, row.prodajni);
}

} // namespace

RateRowWriter::RateRowWriter(const QSqlDatabase &db)
    : m_db(db)
    , m_server(db.driverName() == QLatin1String("QPSQL"))
{
}

RateRowWriter::~RateRowWriter() = default;

SqlStatement &RateRowWriter::statement(std::unique_ptr<SqlStatement> &slot, const QString &sql)
{
    if (!slot)
        slot = std::make_unique<SqlStatement>(m_db, sql);
    return *slot;
}

SqlStatement &RateRowWriter::upsertOf(int rows)
{
    std::unique_ptr<SqlStatement> &slot = m_upserts[rows];
    if (!slot) {
        QString sql = Columns;
        for (int k = 0; k < rows; ++k) {
            if (k > 0)
                sql += QStringLiteral(", ");
            sql += RowValues;
        }
        slot = std::make_unique<SqlStatement>(m_db, sql + UpdateOnConflict);
    }
    return *slot;
}

bool RateRowWriter::write(const RateListRow &row)
{
    if (m_server) {
        // On a server every statement is a round trip: one statement both
        // stores the row and tells whether it was new (a row PostgreSQL has
        // just inserted has no deleting transaction, xmax 0).
        SqlStatement &upsert =
            statement(m_upsert, Columns + RowValues + UpdateOnConflict + QStringLiteral(" RETURNING (xmax = 0)"));
        bindRow(upsert, 0, row);
        upsert.exec();
        const bool inserted = upsert.next() && upsert.value(0).toBool();
        upsert.query().finish();
        return inserted;
    }
    // A new row is one statement; only a stored one takes a second.
    SqlStatement &insert =
        statement(m_insert, Columns + RowValues + QStringLiteral(" ON CONFLICT (\"Datum\", \"Valuta\") DO NOTHING"));
    bindRow(insert, 0, row);
    insert.exec();
    const bool inserted = insert.numRowsAffected() > 0;
    insert.query().finish();
    if (inserted)
        return true;
    SqlStatement &update = statement(
        m_update,
        QStringLiteral("UPDATE \"Kurs\" SET \"BrojKursneListe\" = ?, \"Naziv zemlje\" = ?, \"Oznaka\" = ?,"
                       " \"Vazi za\" = ?, \"Kupovni\" = ?, \"Srednji\" = 0, \"Prodajni\" = ?"
                       " WHERE \"Datum\" = ? AND \"Valuta\" = ?"));
    QSqlQuery &query = update.query();
    query.bindValue(0, row.brojKursneListe);
    query.bindValue(1, row.nazivZemlje);
    query.bindValue(2, row.oznaka);
    query.bindValue(3, row.vaziZa);
    query.bindValue(4, row.kupovni);
    query.bindValue(5, row.prodajni);
    query.bindValue(6, SqlValue::date(row.datum));
    query.bindValue(7, row.valuta);
    update.exec();
    query.finish();
    return false;
}

void RateRowWriter::writeAll(const std::vector<RateListRow> &rows)
{
    // One statement may not touch a row twice (PostgreSQL refuses it): of
    // rows with the same key only the last one is written, which is what
    // writing them in order would leave.
    QHash<QPair<qint64, int>, size_t> last;
    last.reserve(qsizetype(rows.size()));
    for (size_t k = 0; k < rows.size(); ++k)
        last.insert({rows[k].datum.toJulianDay(), rows[k].valuta}, k);
    std::vector<const RateListRow *> kept;
    kept.reserve(rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        if (last.value({rows[k].datum.toJulianDay(), rows[k].valuta}) == k)
            kept.push_back(&rows[k]);
    }

    for (size_t first = 0; first < kept.size(); first += RowsPerStatement) {
        const int count = int(std::min<size_t>(RowsPerStatement, kept.size() - first));
        SqlStatement &upsert = upsertOf(count);
        for (int k = 0; k < count; ++k)
            bindRow(upsert, k * ValuesPerRow, *kept[first + size_t(k)]);
        upsert.exec();
        upsert.query().finish();
    }
}

namespace {

QString shownDate(const QDate &day)
{
    return day.toString(QStringLiteral("dd.MM.yyyy."));
}

// The days the rows belong to, in the order they first appear.
QList<QDate> daysOf(const std::vector<RateListRow> &rows)
{
    QList<QDate> days;
    for (const RateListRow &row : rows) {
        if (!days.contains(row.datum))
            days << row.datum;
    }
    return days;
}

// Marks the days as incomplete before any of their rows is written, so that
// an import that ends part-way leaves them marked; a whole import takes the
// marks off again before it commits. A day that holds a whole list already
// stays whole: its rows are all there, the old ones or the new.
void markIncomplete(const QSqlDatabase &db, const QList<QDate> &days, int expected)
{
    SqlStatement mark(db, QStringLiteral("INSERT INTO \"KursNepotpuniDani\" (\"Datum\", \"Ocekivano\")"
                                         " SELECT :Datum, :Ocekivano WHERE NOT EXISTS"
                                         " (SELECT 1 FROM \"KursDani\" WHERE \"Datum\" = :Dan)"
                                         " ON CONFLICT (\"Datum\") DO UPDATE SET \"Ocekivano\" = excluded.\"Ocekivano\""));
    for (const QDate &day : days) {
        mark.bind(QStringLiteral(":Datum"), SqlValue::date(day))
            .bind(QStringLiteral(":Ocekivano"), expected > 0 ? QVariant(expected) : QVariant(QMetaType(QMetaType::Int)))
            .bind(QStringLiteral(":Dan"), SqlValue::date(day))
            .exec();
    }
}

} // namespace

void RateListImport::markWhole(const QSqlDatabase &db, const QList<QDate> &days)
{
    SqlStatement clear(db, QStringLiteral("DELETE FROM \"KursNepotpuniDani\" WHERE \"Datum\" = :Datum"));
    for (const QDate &day : days)
        clear.bind(QStringLiteral(":Datum"), SqlValue::date(day)).exec();
}

RateImportCounts ImportRateList(const QSqlDatabase &db, const QStringList &lines)
{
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
    const QList<QDate> days = daysOf(rows);
    // The list's own count is known only for a list of one day.
    const int expected = days.size() == 1 ? int(lines.size() - 1) : 0;
    const QString place = DatabaseConnection::placeName(db);
    // A good line the database does not take is the database's failure, not
    // the list's: the cause is said, or, for a refusal of the schema's own
    // (a constraint, a trigger), the line and the database's words.
    const auto writeFailure = [&](const QDate &day, const KursError &error, qsizetype lineIndex = -1) {
        const auto *failure = dynamic_cast<const DatabaseFailure *>(&error);
        QString cause;
        if (failure && !failure->reason().isEmpty()) {
            cause = failure->reason();
        } else {
            const QString words = failure ? failure->detail() : error.message();
            cause = lineIndex >= 0
                ? QCoreApplication::translate("RateListImport", "baza je odbila red %1 (%2)").arg(lineIndex + 2).arg(words)
                : QCoreApplication::translate("RateListImport", "baza je odbila upis (%1)").arg(words);
        }
        return KursError(QCoreApplication::translate("RateListImport", "Ne mogu da upišem kursnu listu za %1 u bazu %2: %3.")
                             .arg(shownDate(day), place, cause));
    };

    RateImportCounts counts;
    std::optional<DatabaseTransaction> transaction;
    try {
        transaction.emplace(db);
        if (!rows.empty())
            markIncomplete(db, days, expected);
    } catch (const KursError &error) {
        throw writeFailure(rows.empty() ? QDate() : rows.front().datum, error);
    }
    // Its statements are prepared once per list and run once per line.
    std::optional<RateRowWriter> writer(std::in_place, db);
    const auto store = [&](qsizetype k) {
        try {
            if (writer->write(rows.at(size_t(k))))
                ++counts.inserted;
            else
                ++counts.updated;
        } catch (const KursError &error) {
            throw writeFailure(rows.at(size_t(k)).datum, error, k);
        }
    };
    try {
        transaction->runSteps(qsizetype(rows.size()), store, [&] {
            counts = RateImportCounts();
            // Statements prepared inside the rolled-back work start afresh.
            writer.emplace(db);
            markIncomplete(db, days, expected);
        });
    } catch (const KursError &error) {
        writer.reset();
        // The lines before the failing one are kept, as one piece, with
        // their day marked incomplete.
        transaction->commitAndThrow(error);
    }
    writer.reset();
    if (lineError)
        transaction->commitAndThrow(*lineError);
    try {
        RateListImport::markWhole(db, days);
    } catch (const KursError &error) {
        throw writeFailure(rows.empty() ? QDate() : rows.front().datum, error);
    }
    transaction->commit();
    return counts;
}
