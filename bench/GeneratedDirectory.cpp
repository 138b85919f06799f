/*
 * Makes up directory entries by arithmetic alone and loads them in bulk. entry() hashes the
 * entry's number together with a separate number for each choice and uses the results to pick from
 * fixed tables of names, streets and places, so nothing is remembered between calls. fill() writes
 * entries 0 to rows - 1 under the keys 1 to rows, first in large statements and then one by one,
 * and has the search table rebuilt from the stored rows. The size and order of the tables are part
 * of the data: changing them changes the entries.
 */
#include "GeneratedDirectory.h"

#include "directory/DirectorySearchIndex.h"
#include "base/KursError.h"
#include "storage/SqlStatement.h"

#include <QSqlError>
#include <QSqlQuery>

namespace GeneratedDirectory {

namespace {

// Most real surnames end in -ović or -ević; about three in five of these do.
const char *const Surnames[] = {
    "PETROVIĆ",    "ĐORĐEVIĆ",    "ŽIVKOVIĆ",     "JOVANOVIĆ",   "MARKOVIĆ",    "STANKOVIĆ",  "PAVLOVIĆ",
    "MILOŠEVIĆ",   "STOJANOVIĆ",  "ŽIVANOVIĆ",    "KOVAČEVIĆ",   "TODOROVIĆ",   "POPOVIĆ",    "NOVAKOVIĆ",
    "RADOVANOVIĆ", "GAVRILOVIĆ",  "MITROVIĆ",     "KNEŽEVIĆ",    "VUKOVIĆ",     "MLADENOVIĆ", "OBRADOVIĆ",
    "JANKOVIĆ",    "ĐURĐEVIĆ",    "MILOVANOVIĆ",  "STEVANOVIĆ",  "MILENKOVIĆ",  "VASILJEVIĆ", "ĐOKOVIĆ",
    "MIHAJLOVIĆ",  "PETKOVIĆ",    "ĆIRKOVIĆ",     "BOGDANOVIĆ",  "DIMITRIJEVIĆ", "NEDELJKOVIĆ", "MILUTINOVIĆ",
    "LAZAREVIĆ",   "DRAGOVIĆ",    "MATIJEVIĆ",    "VUČKOVIĆ",    "BOŠKOVIĆ",    "ĐURKOVIĆ",   "SREĆKOVIĆ",
    "MILJKOVIĆ",   "VELJKOVIĆ",   "BABOVIĆ",      "RADOVIĆ",     "TOMOVIĆ",     "MARJANOVIĆ", "JOVIČEVIĆ",
    "ŠĆEPANOVIĆ",  "ČOLAKOVIĆ",   "DRAŠKOVIĆ",    "RADOSAVLJEVIĆ", "JOVIĆ",     "NENADOVIĆ",  "ŽIVOTIĆ",
    "ŠARAC",       "NIKOLIĆ",     "ILIĆ",         "ĐURIĆ",       "LAZIĆ",       "RISTIĆ",     "ČOLIĆ",
    "ĆIRIĆ",       "ŠIMIĆ",       "KRSTIĆ",       "VASIĆ",       "TOMIĆ",       "MILIĆ",      "PERIĆ",
    "SAVIĆ",       "BOŽIĆ",       "ŠTRBAC",       "LUKIĆ",       "ĐOKIĆ",       "PANTIĆ",     "ZEC",
    "ČABRILO",     "TADIĆ",       "MARIĆ",        "ŽUNIĆ",       "BABIĆ",       "SIMIĆ",      "ŠOŠKIĆ",
    "GAJIĆ",       "DRAGIĆ",      "ĆOSIĆ",        "KOSTIĆ",      "ĐUKIĆ",       "LJUBIČIĆ",   "DŽAJIĆ",
    "ANTIĆ",       "ALEKSIĆ",     "VUJIĆ",        "BJELICA",
};

// Roots and endings of the long tail of rarer surnames, and of streets named
// after people.
const char *const SurnameRoots[] = {
    "PETR",    "JOVAN",   "NIKOL",   "MARK",    "STANK",    "PAVL",     "MILOŠ",    "STOJAN",  "ŽIVAN",
    "KOVAČ",   "TODOR",   "RADOVAN", "GAVRIL",  "MITR",     "VUK",      "MLADEN",   "OBRAD",   "JANK",
    "ĐURĐ",    "STEVAN",  "MILENK",  "VASILJ",  "MIHAJL",   "BOGDAN",   "DIMITRIJ", "NEDELJK", "MILUTIN",
    "LAZAR",   "DRAG",    "MATIJ",   "VUČK",    "BOŠK",     "SREĆK",    "MILJK",    "VELJK",   "BAB",
    "RAD",     "TOM",     "MARJAN",  "NENAD",   "BRANK",    "DUŠAN",    "ZORAN",    "GORAN",   "DEJAN",
    "SRĐAN",   "SLOBODAN", "VOJIN",  "RAJK",    "MIRK",     "ŽARK",     "SAV",      "SIM",     "LUK",
    "PERK",    "JEVT",    "ARSENIJ", "ANDRIJ",  "MILOJK",   "RADISAV",  "STRAHINJ", "UROŠ",    "NEMANJ",
    "DOBRIL",  "VESELIN", "ŠPIR",    "ĆIRIL",   "ČED",      "DRAŽ",     "ŽIVOJIN",  "BLAGOJ",  "VIDOJ",
    "MILORAD", "DESIM",   "KRSTIVOJ", "GRUJ",   "STAMEN",   "VUJADIN",  "ILIJ",     "ALEKS",   "JAKŠ",
    "BOŽ",     "MILIVOJ", "RISTIVOJ", "LJUB",   "NJEG",     "DŽUD",     "ĐUK",      "ĐOK",     "TRIF",
    "PANT",    "KOST",    "ZDRAVK",  "MOM",     "MIĆ",      "MIODRAG",  "JOVIČ",    "PAUN",    "RANK",
    "SRETEN",  "TIHOMIR", "VLASTIMIR", "VOJISLAV", "ZLATK", "BORIS",    "DANIL",    "EMIL",    "FILIP",
    "GLIGORIJ", "HRIST",  "IGNJAT",  "KALIN",   "LEPOJ",    "MAKSIM",   "NOVAK",    "OGNJEN",  "PREDRAG",
    "RADOMIR", "SVETOZAR", "ŠĆEP",   "ČUČ",     "ĆUK",
};
// Half of the endings are -ović and -ević, as in the real directory.
const char *const SurnameEndings[] = {"OVIĆ", "EVIĆ", "OVIĆ", "EVIĆ", "OVIĆ", "IĆ", "AC", "IN", "SKI", "ČIĆ"};

// Serves twice: as the entry's own given name and, with its ending changed, in the street names
// composed in entry().
const char *const GivenNames[] = {
    "MARKO",    "JOVAN",     "NIKOLA",   "DRAGAN",  "ZORAN",    "MILAN",    "DEJAN",     "ĐORĐE",
    "BOŽIDAR",  "ŽELJKO",    "MILOŠ",    "ČEDOMIR", "DUŠAN",    "SNEŽANA",  "JELENA",    "MILICA",
    "DRAGANA",  "GORDANA",   "LJILJANA", "NADEŽDA", "VESNA",    "BRANKA",   "ZORICA",    "SLOBODAN",
    "RADOŠ",    "DANICA",    "ŽIVOJIN",  "SRĐAN",   "GORAN",    "NEBOJŠA",  "ALEKSANDAR", "ANA",
    "IVANA",    "MAJA",      "TIJANA",   "NATAŠA",  "BOJANA",   "VOJISLAV", "LJUBOMIR",  "NJEGOSLAV",
    "STANOJKA", "MIROSLAVA", "VUKAŠIN",  "RADMILA", "PREDRAG",  "DRAGOLJUB", "ĐURĐA",    "KOSTA",
};

// Used for about half of the entries; the other streets are composed from a given name and a
// surname.
const char *const Streets[] = {
    "BULEVAR OSLOBOĐENJA", "ŽELEZNIČKA",     "NJEGOŠEVA",         "KNEZA MILOŠA",       "CARA DUŠANA",
    "TRG REPUBLIKE",       "KRALJA PETRA I", "NEMANJINA",         "VOJVODE STEPE",      "BULEVAR KRALJA ALEKSANDRA",
    "ĐURE ĐAKOVIĆA",       "ŽARKA ZRENJANINA", "ČIKA LJUBINA",    "SVETOG SAVE",        "MAKSIMA GORKOG",
    "BRANKA RADIČEVIĆA",   "ŠUMADIJSKA",     "ĆIRILA I METODIJA", "ZMAJ JOVINA",        "DOSITEJEVA",
    "HAJDUK VELJKOVA",     "LJUBLJANSKA",    "VIDOVDANSKA",       "UŽIČKA",             "NIŠKA",
    "KARAĐORĐEVA",         "PRINCIPOVA",     "TOLSTOJEVA",        "GAVRILA PRINCIPA",   "JUGOVIĆEVA",
    "STEVANA SREMCA",      "NARODNOG FRONTA", "SUTJESKA",         "BRAĆE RIBNIKAR",     "ŽIČKA",
    "VOJVOĐANSKA",         "DŽORDŽA VAŠINGTONA", "SREMSKA",       "POŽEŠKA",            "DEČANSKA",
};

// Places with their area codes.
const struct
{
    // UTF-8 like the other tables, so it has to be read with fromUtf8().
    const char *name;
    // Text rather than a number, which keeps the leading zero. Codes repeat (021 appears at four
    // places), so the uniqueness of a phone number cannot rest on them.
    const char *code;
} Places[] = {
    {"NOVI SAD", "021"},    {"NIŠ", "018"},      {"BEOGRAD", "011"},      {"ČAČAK", "032"},
    {"KRAGUJEVAC", "034"},  {"SUBOTICA", "024"}, {"ZRENJANIN", "023"},    {"PANČEVO", "013"},
    {"ŠABAC", "015"},       {"UŽICE", "031"},    {"KRALJEVO", "036"},     {"SMEDEREVO", "026"},
    {"LESKOVAC", "016"},    {"VRANJE", "017"},   {"ĆUPRIJA", "035"},      {"POŽAREVAC", "012"},
    {"SOMBOR", "025"},      {"KIKINDA", "0230"}, {"VALJEVO", "014"},      {"ZAJEČAR", "019"},
    {"PIROT", "010"},       {"JAGODINA", "035"}, {"SREMSKA MITROVICA", "022"}, {"NOVI PAZAR", "020"},
    {"LOZNICA", "015"},     {"ŽABALJ", "021"},   {"BAČKA PALANKA", "021"}, {"BEČEJ", "021"},
};

// Entries written per statement.
constexpr int Batch = 100;

// Takes the length from the array's type, so the range of a pick follows its table when names are
// added or removed. A plain pointer does not compile here.
template <typename T, size_t N>
constexpr size_t countOf(const T (&)[N])
{
    return N;
}

// A well-mixed 64-bit value for each (n, k): the same on every machine.
quint64 mixed(qint64 n, int k)
{
    // Unsigned arithmetic wraps round by definition, and the products rely on it. The constant
    // added last keeps n = 0, k = 0 from starting at zero, which the steps below would leave at
    // zero.
    quint64 z = quint64(n) * 0x9E3779B97F4A7C15ull + quint64(k) * 0xBF58476D1CE4E5B9ull + 0x2545F4914F6CDD1Dull;
    // The shifts fold high bits into the low ones and the multiplications spread bits upwards
    // again. The low bits have to be well mixed because entry() takes remainders by small counts,
    // down to 2.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The scraper upper-cases ASCII letters only: "Niš" is stored as "NIš".
QString asciiCapitalsOnly(const QString &capitals)
{
    QString value = capitals;
    for (QChar &c : value) {
        // ČAČAK turns into čAčAK; digits, spaces and the slash of a phone number pass unchanged.
        if (c.unicode() > 127 && c.isLetter())
            c = c.toLower();
    }
    return value;
}

// Seven placeholders for each of the 100 rows make 700 in one statement, below the 999 that older
// SQLite builds accept by default; a larger Batch has to respect that limit. The columns follow
// the order of entry(), with the key in front.
QString insertStatement()
{
    QStringList tuples;
    for (int k = 0; k < Batch; ++k)
        tuples << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
    return QStringLiteral("INSERT INTO \"ImenikSrbije\" (\"Id\", \"Ime\", \"Prezime\", \"Broj telefona\", \"Ulica\","
                          " \"Broj\", \"Grad\") VALUES ")
        + tuples.join(QStringLiteral(", "));
}

} // namespace

// Each choice has its own k, from 1 to 15, so the choices do not depend on one another or on the
// order in which they are made. Reusing a k would tie two of them together, so a new choice needs
// a new number.
QStringList entry(qint64 n)
{
    const auto pick = [n](int k, size_t count) { return size_t(mixed(n, k) % count); };
    const auto &place = Places[pick(4, countOf(Places))];
    // Starts as 1 to 180. Of twenty equal cases, one then replaces it with BB and two add a
    // letter, so 37 may become 37A or 37B.
    QString houseNumber = QString::number(1 + pick(5, 180));
    switch (pick(6, 20)) {
    case 0:
        houseNumber = QStringLiteral("BB");
        break;
    case 1:
    case 2:
        houseNumber += QLatin1Char(pick(7, 2) == 0 ? 'A' : 'B');
        break;
    default:
        break;
    }
    // Half the entries carry one of the common surnames, the rest one of the
    // long tail; the same for streets.
    const QString surname = pick(9, 2) == 0
        ? QString::fromUtf8(Surnames[pick(2, countOf(Surnames))])
        : QString::fromUtf8(SurnameRoots[pick(10, countOf(SurnameRoots))])
            + QString::fromUtf8(SurnameEndings[pick(11, countOf(SurnameEndings))]);
    QString street;
    if (pick(12, 2) == 0) {
        street = QString::fromUtf8(Streets[pick(3, countOf(Streets))]);
    } else {
        // "MILANA PETROVIĆA", "JELENE ĐURĐEVIĆA": a person's name in the genitive.
        QString given = QString::fromUtf8(GivenNames[pick(13, countOf(GivenNames))]);
        if (given.endsWith(QLatin1Char('A')))
            given.back() = QLatin1Char('E');
        else
            given += QLatin1Char('A');
        // Draws from the first five endings only. Each of them is -OVIĆ or -EVIĆ, which take a
        // plain A: PETR, OVIĆ and A give PETROVIĆA. Reordering SurnameEndings would break this.
        street = given + QLatin1Char(' ') + QString::fromUtf8(SurnameRoots[pick(14, countOf(SurnameRoots))])
            + QString::fromUtf8(SurnameEndings[pick(15, 5)]) + QLatin1Char('A');
    }
    // The order has to match the column list in insertStatement() and the positions read in
    // fill(). The second part of the phone is 2000000 + n, so entry 5 in NIŠ gets 018/2000005, and
    // no other entry has the same digits after the slash.
    QStringList values{
        QString::fromUtf8(GivenNames[pick(1, countOf(GivenNames))]),
        surname,
        QStringLiteral("%1/%2").arg(QLatin1String(place.code)).arg(2000000 + n),
        street,
        houseNumber,
        QString::fromUtf8(place.name),
    };
    // About one entry in eight gets the scraper's spelling, in all of its fields at once.
    if (pick(8, 8) == 0) {
        for (QString &value : values)
            value = asciiCapitalsOnly(value);
    }
    return values;
}

// Expects the search table to exist, and on SQLite the trigger as well, since neither DROP says IF
// EXISTS. The drops, the rows and the rebuilt search table share one transaction, which both
// databases allow for schema changes, so another connection sees either the old state or the
// finished one.
void fill(DatabaseConnection &connection, qint64 rows)
{
    QSqlDatabase db = connection.database();
    const DatabaseBackend backend = connection.backend();
    const bool postgres = backend == DatabaseBackend::Postgres;
    if (!db.transaction())
        throw KursError(QStringLiteral("Greška baze podataka: %1").arg(db.lastError().text().trimmed()));
    // The search table is built again below from the stored rows, by the
    // routine that builds it for a database that had none.
    if (!postgres)
        SqlStatement::execute(db, QStringLiteral("DROP TRIGGER \"ImenikSrbijeBrisanje\""));
    SqlStatement::execute(db, QStringLiteral("DROP TABLE \"ImenikPretraga\""));

    QSqlQuery batch(db);
    // Prepared once and executed for each full hundred; after exec() the positional binding starts
    // again at the first placeholder.
    batch.prepare(insertStatement());
    SqlStatement single(db, QStringLiteral("INSERT INTO \"ImenikSrbije\" (\"Id\", \"Ime\", \"Prezime\", \"Broj telefona\","
                                           " \"Ulica\", \"Broj\", \"Grad\") VALUES (:Id, :Ime, :Prezime, :Telefon,"
                                           " :Ulica, :Broj, :Grad)"));
    qint64 n = 0;
    // With rows = 250 this loop writes entries 0 to 199 in two statements, and the loop after it
    // writes 200 to 249 singly. Below 100 rows it does not run at all.
    for (; n + Batch <= rows; n += Batch) {
        for (qint64 k = n; k < n + Batch; ++k) {
            // Keys start at 1 while entries start at 0.
            batch.addBindValue(k + 1);
            for (const QString &value : entry(k))
                batch.addBindValue(value);
        }
        if (!batch.exec())
            throw KursError(QStringLiteral("Greška baze podataka: %1").arg(batch.lastError().text().trimmed()));
    }
    for (; n < rows; ++n) {
        const QStringList values = entry(n);
        single.bind(QStringLiteral(":Id"), n + 1)
            .bind(QStringLiteral(":Ime"), values.at(0))
            .bind(QStringLiteral(":Prezime"), values.at(1))
            .bind(QStringLiteral(":Telefon"), values.at(2))
            .bind(QStringLiteral(":Ulica"), values.at(3))
            .bind(QStringLiteral(":Broj"), values.at(4))
            .bind(QStringLiteral(":Grad"), values.at(5))
            .exec();
    }
    if (postgres) {
        // A larger sort area only speeds up building the trigram indexes.
        SqlStatement::execute(db, QStringLiteral("SET LOCAL maintenance_work_mem = '256MB'"));
        // Rows that bring their own keys do not advance the sequence, so the next insert without a
        // key would be handed one already taken. For an empty table MAX is NULL, which GREATEST
        // skips, leaving 1.
        SqlStatement::execute(db, QStringLiteral("SELECT setval(pg_get_serial_sequence('\"ImenikSrbije\"', 'Id'),"
                                                 " GREATEST((SELECT MAX(\"Id\") FROM \"ImenikSrbije\"), 1))"));
    }
    // Has to come after the last insert, since the search table is built from the rows stored by
    // then.
    DirectorySearchIndex::create(db, backend);
    if (!db.commit())
        throw KursError(QStringLiteral("Greška baze podataka: %1").arg(db.lastError().text().trimmed()));
    // Runs after the commit, so a failure here leaves the loaded rows in place.
    if (postgres)
        SqlStatement::execute(db, QStringLiteral("ANALYZE \"ImenikSrbije\", \"ImenikPretraga\""));
}

} // namespace GeneratedDirectory
