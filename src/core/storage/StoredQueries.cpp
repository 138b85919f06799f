/*
 * Builds the SQL text of the program's named queries; nothing here touches a database, so callers
 * prepare the text, bind its placeholders and run it. Only the check for a stored directory entry
 * differs by backend. Column and table names stand in double quotes because they hold spaces and
 * capitals, which PostgreSQL would otherwise reject or fold to lower case.
 */
#include "storage/StoredQueries.h"

namespace {
// Shared by the three rate queries, so their rows have the same columns in the same order.
const QString RateColumns = QStringLiteral(
    "\"BrojKursneListe\", \"Datum\", \"Valuta\", \"Naziv zemlje\", \"Oznaka\", \"Vazi za\","
    " \"Kupovni\", \"Srednji\", \"Prodajni\"");
} // namespace

namespace StoredQueries {

QString qryFilPoDat(DatabaseBackend)
{
    return QStringLiteral("SELECT %1 FROM \"Kurs\" WHERE \"Datum\" = :Datum ORDER BY \"Valuta\"").arg(RateColumns);
}

QString qryOsnovniPodaci(DatabaseBackend)
{
    // Kept in step with the rates by triggers: a few dozen rows, however
    // long the history.
    return QStringLiteral("SELECT \"Valuta\", \"Naziv zemlje\", \"Oznaka\" FROM \"KursValute\" ORDER BY \"Valuta\"");
}

QString qryDatum(DatabaseBackend)
{
    // Ascending, so the newest day is the last row: the one preselected.
    return QStringLiteral("SELECT \"Datum\" FROM \"KursDani\" ORDER BY \"Datum\"");
}

QString qryKursPoOznaci(DatabaseBackend)
{
    // Codes match without regard to letter case, as users type them.
    return QStringLiteral("SELECT %1 FROM \"Kurs\" WHERE \"Datum\" = :Datum AND UPPER(\"Oznaka\") = UPPER(:Oznaka)"
                          " ORDER BY \"Valuta\"")
        .arg(RateColumns);
}

QString qryKursPoZemlji(DatabaseBackend)
{
    return QStringLiteral("SELECT %1 FROM \"Kurs\" WHERE \"Datum\" = :Datum"
                          " AND UPPER(\"Naziv zemlje\") = UPPER(:Zemlja) ORDER BY \"Valuta\"")
        .arg(RateColumns);
}

// Finds a row equal in all four parts. A part bound as NULL matches nothing, as SQL's = is never
// true for NULL.
QString qrySRProveraDaliPostojiIsti(DatabaseBackend backend)
{
    if (backend == DatabaseBackend::Postgres) {
        // Compared by digest so the lookup uses the unique index.
        return QStringLiteral("SELECT \"Ime\", \"Broj telefona\", \"Ulica\", \"Grad\" FROM \"ImenikSrbije\""
                              " WHERE md5(\"Ime\") = md5(:ImeIPrezime) AND md5(\"Broj telefona\") = md5(:BrTel)"
                              " AND md5(\"Ulica\") = md5(:UlicaIBroj) AND md5(\"Grad\") = md5(:Grad)");
    }
    // SQLite has no built-in md5(), so the texts themselves are compared.
    return QStringLiteral("SELECT \"Ime\", \"Broj telefona\", \"Ulica\", \"Grad\" FROM \"ImenikSrbije\""
                          " WHERE \"Ime\" = :ImeIPrezime AND \"Broj telefona\" = :BrTel"
                          " AND \"Ulica\" = :UlicaIBroj AND \"Grad\" = :Grad");
}

QStringList countedTables()
{
    return {QStringLiteral("Kurs"), QStringLiteral("b92Vesti"), QStringLiteral("rtsVesti"),
            QStringLiteral("ImenikSrbije")};
}

QString tableRowCount(const QString &table)
{
    // A placeholder can stand for a value but not for a table name, so the name is pasted in and
    // must come from the program's own list, never from user input.
    return QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table);
}

QString newsList(const QString &table)
{
    // The column order must match NewsListColumn, which counts from 0: "Id" is 0, "pubdate" 2,
    // "comments" 6.
    return QStringLiteral("SELECT \"Id\", \"title\", \"pubdate\", \"description\", \"pubtime\", \"link\", \"comments\""
                          " FROM \"%1\" ORDER BY \"pubdate\" DESC, \"pubtime\" DESC, \"Id\" DESC")
        .arg(table);
}

QString newsDescriptionUpdate(const QString &table)
{
    return QStringLiteral("UPDATE \"%1\" SET \"description\" = :description WHERE \"Id\" = :id").arg(table);
}

QString rateRowDelete()
{
    // Day and currency are both needed: with the day alone, all its rates would go.
    return QStringLiteral("DELETE FROM \"Kurs\" WHERE \"Datum\" = :Datum AND \"Valuta\" = :Valuta");
}

} // namespace StoredQueries
