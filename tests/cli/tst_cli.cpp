/*
 * Tests kurs-cli from the outside: its exit codes, what it prints, and which settings and database
 * files a call leaves behind. The tests work in a temporary folder or on a TestDatabase, hand the
 * paths over with --config and --db, and check the CliResult that CliRunner::run() returns. Here 0
 * is success, 1 a database that cannot be opened, and 2 a mistake in the call. The _data slots
 * fill the tables whose rows Qt Test feeds to the test of the same name.
 */
#include "CliRunner.h"
#include "TestData.h"
#include "TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QtTest>

class TestCli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void usage_data();
    void usage();
    void dbCheckOnNewDatabase();
    void dbOptionDoesNotWriteSettings();
    void dbCheckOnAFileThatIsNotADatabase();
    void storedDatabaseThatIsMissing();
    void defaultDatabaseIsMade();
    void configMistake_data();
    void configMistake();
};

void TestCli::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("outContains");
    QTest::addColumn<QString>("errContains");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Upotreba: kurs-cli" << "";
    // KURS_VERSION is a string literal joined to the text before it at compile time, so the row
    // follows the version the tests are built with.
    QTest::newRow("version") << QStringList{"--version"} << 0 << "kurs-cli " KURS_VERSION << "";
    QTest::newRow("no command") << QStringList{} << 2 << "" << "Upotreba";
    QTest::newRow("unknown command") << QStringList{"kafa"} << 2 << ""
                                     << "Nepoznata naredba \"kafa\"";
    QTest::newRow("unknown option") << QStringList{"--brzo", "db", "check"} << 2 << "" << "Nepoznata opcija --brzo";
    QTest::newRow("option without value") << QStringList{"--db"} << 2 << "" << "nedostaje vrednost";
    QTest::newRow("parse a saved page") << QStringList{"imenik", "parse", TestData::path(QStringLiteral("imenik/strana3.html"))}
                                        << 0 << QStringLiteral("ĐORĐE\tŠARAC") << "";
    QTest::newRow("parse without a file") << QStringList{"imenik", "parse"} << 2 << "" << "imenik parse DATOTEKA";
    QTest::newRow("db without check") << QStringList{"db"} << 2 << "" << "kurs-cli db check";
    QTest::newRow("rates without subcommand") << QStringList{"rates"} << 2 << "" << "kurs-cli rates fetch";
    // The form of the date is right but there is no month 13, so the value itself has to be
    // checked and quoted in the message.
    QTest::newRow("rates, a date that is none") << QStringList{"rates", "show", "--date", "2005-13-01"} << 2 << ""
                                               << "Datum \"2005-13-01\" nije ispravan";
    QTest::newRow("convert without a code") << QStringList{"convert", "100"} << 2 << "" << "kurs-cli convert IZNOS";
    QTest::newRow("news fetch with an extra word") << QStringList{"news", "fetch", "sada"} << 2 << ""
                                                   << "news fetch [--url URL]";
    QTest::newRow("search with an unknown option") << QStringList{"imenik", "search", "--grad", "x"} << 2 << ""
                                                   << "--grad";
}

void TestCli::usage()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, outContains);
    QFETCH(QString, errContains);
    // A settings location in an empty folder: what needs no settings reads
    // none and makes none there (nor beside the program).
    QTemporaryDir settingsFolder;
    // The options come before the command. An empty list is passed on as it is, because the call
    // without a single argument is what that row tests.
    const QStringList withSettings =
        args.isEmpty() ? args : QStringList{"--config", settingsFolder.filePath(QStringLiteral("kurs.ini"))} + args;
    const CliResult result = CliRunner::run(withSettings);
    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.out.contains(outContains), qPrintable(result.out));
    QVERIFY2(result.err.contains(errContains), qPrintable(result.err));
    QVERIFY2(QDir(settingsFolder.path()).isEmpty(), "the run left a file in the settings folder");
}

void TestCli::dbCheckOnNewDatabase()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    const QString config = testDb.writeSettings();
    const CliResult result = CliRunner::run({QStringLiteral("--config"), config, QStringLiteral("db"), QStringLiteral("check")});
    QCOMPARE(result.exitCode, 0);
    const QString backend = testDb.isPostgres() ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
    QVERIFY2(result.out.startsWith(QStringLiteral("Baza: ") + backend), qPrintable(result.out));
    // A new database has its tables but no rows, so the four counts that close the output are
    // zero. What stands between the backend and the counts is left open, as it depends on where
    // the test database is.
    QVERIFY(result.out.endsWith(QStringLiteral("Kurs: 0\nb92Vesti: 0\nrtsVesti: 0\nImenikSrbije: 0\n")));
}

void TestCli::dbOptionDoesNotWriteSettings()
{
    TestDatabase testDb;
    KURS_REQUIRE_DATABASE(testDb);
    const QString config = testDb.folder() + QStringLiteral("/kurs.ini");
    const QString other = testDb.folder() + QStringLiteral("/drugi.db");
    const CliResult result = CliRunner::run({QStringLiteral("--config"), config, QStringLiteral("--db"), other,
                                             QStringLiteral("db"), QStringLiteral("check")});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(result.out.contains(other));
    QVERIFY(QFile::exists(other));
    // The settings are read after the run: they have to name the folder's Kurs.db, and not
    // drugi.db, which was meant for this one call.
    QSettings settings(config, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Putanja/Putanja")).toString(), testDb.folder() + QStringLiteral("/Kurs.db"));
}

void TestCli::dbCheckOnAFileThatIsNotADatabase()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tekst.db"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Long enough to be read as a database, but without the header an SQLite file starts with. It
    // is closed before the run, so that the bytes have left QFile's buffer.
    file.write(QByteArray(4096, 'x'));
    file.close();
    const CliResult result = CliRunner::run({QStringLiteral("--config"), dir.filePath(QStringLiteral("kurs.ini")),
                                             QStringLiteral("--db"), path, QStringLiteral("db"), QStringLiteral("check")});
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith(QStringLiteral("Ne mogu da otvorim bazu podataka ") + path), qPrintable(result.err));
}

void TestCli::storedDatabaseThatIsMissing()
{
    QTemporaryDir dir;
    const QString stored = dir.filePath(QStringLiteral("mreza/Kurs.db"));
    const QString config = dir.filePath(QStringLiteral("kurs.ini"));
    {
        // QSettings writes its values at the latest when it is destroyed, so the block ends before
        // kurs-cli reads the file.
        QSettings settings(config, QSettings::IniFormat);
        settings.setValue(QStringLiteral("Putanja/Putanja"), stored);
    }
    const CliResult result = CliRunner::run({QStringLiteral("--config"), config, QStringLiteral("db"), QStringLiteral("check")});
    // The folder mreza is not made, so the stored path leads nowhere. The call itself is right,
    // hence 1 and not 2.
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.contains(stored) && result.err.contains(QStringLiteral("ne postoji")), qPrintable(result.err));
    // Nothing made in its place, and the setting is kept for the next run.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("mreza"))));
    QSettings settings(config, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("Putanja/Putanja")).toString(), stored);
}

void TestCli::defaultDatabaseIsMade()
{
    // A first run on a settings file without Putanja makes the database at
    // its default place, beside that file.
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("kurs.ini"));
    // Opening and closing the file is enough to make it. Without it the call would be refused with
    // 2, as configMistake() shows for a settings file that is not there.
    QFile empty(config);
    QVERIFY(empty.open(QIODevice::WriteOnly));
    empty.close();
    const CliResult result = CliRunner::run({QStringLiteral("--config"), config, QStringLiteral("db"), QStringLiteral("check")});
    QCOMPARE(result.exitCode, 0);
    const QString made = dir.filePath(QStringLiteral("Kurs.db"));
    QVERIFY2(result.out.startsWith(QStringLiteral("Baza: SQLite (%1)").arg(made)), qPrintable(result.out));
    QVERIFY(QFileInfo::exists(made));
}

void TestCli::configMistake_data()
{
    QTest::addColumn<QString>("config"); // inside the test's folder
    QTest::addColumn<bool>("withDb");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err"); // "%1" is the --config path as given

    QTest::newRow("a folder") << QStringLiteral("podesavanja") << false << 2
                              << QStringLiteral("Putanja %1 je direktorijum, a ne datoteka podešavanja; zadajte datoteku.\n"
                                                "Pokrenite \"kurs-cli db check --help\" za uputstvo.\n");
    QTest::newRow("a folder, with --db") << QStringLiteral("podesavanja") << true << 2
                                         << QStringLiteral("Putanja %1 je direktorijum");
    QTest::newRow("a mistyped file") << QStringLiteral("kurs.inii") << false << 2
                                     << QStringLiteral("Datoteka podešavanja %1 ne postoji; napravite je ili izostavite "
                                                       "--config.\nPokrenite \"kurs-cli db check --help\" za uputstvo.\n");
    // With --db the database has a place of its own, so a settings file that does not exist yet is
    // accepted.
    QTest::newRow("a new file with --db") << QStringLiteral("novi.ini") << true << 0 << QString();
}

// --config naming a folder, or a file that is not there, starts no new
// settings and no empty database; with --db a new settings file is fine.
void TestCli::configMistake()
{
    QFETCH(QString, config);
    QFETCH(bool, withDb);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    QTemporaryDir dir;
    // Made for every row, so it is the one entry that may be left after a refused call.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("podesavanja")));
    const QString configPath = dir.filePath(config);
    const QString database = dir.filePath(QStringLiteral("baza.db"));
    QStringList args{QStringLiteral("--config"), configPath};
    if (withDb)
        args << QStringLiteral("--db") << database;
    const CliResult result = CliRunner::run(args + QStringList{QStringLiteral("db"), QStringLiteral("check")});
    QCOMPARE(result.exitCode, exitCode);
    // A call that succeeds may make files, so it leaves before the check that the folder is
    // untouched.
    if (exitCode == 0) {
        QCOMPARE(result.err, QString());
        QVERIFY(QFileInfo::exists(database));
        return;
    }
    // An expected text ending in a newline is compared with the whole of stderr, another only with
    // its start: the row "a folder" gives both lines, "a folder, with --db" just the beginning of
    // the first.
    if (err.endsWith(u'\n'))
        QCOMPARE(result.err, err.arg(configPath));
    else
        QVERIFY2(result.err.startsWith(err.arg(configPath)), qPrintable(result.err));
    // Nothing was made: no settings file, no database in or beside it.
    const QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // This covers baza.db too: a wrong --config has to stop the call before the database named
    // with --db is made.
    QCOMPARE(left, QStringList{QStringLiteral("podesavanja")});
    QVERIFY(QDir(dir.filePath(QStringLiteral("podesavanja"))).isEmpty());
}

// Makes a main() with a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
