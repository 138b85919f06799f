#include "KursError.h"
#include "Settings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstStartCreatesFileWithDefaults();
    void missingKeyUsesDefaultWithoutWriting_data();
    void missingKeyUsesDefaultWithoutWriting();
    void emptyDecimalPlacesReadsEmpty();
    void writesGoStraightToTheFile();
    void fileThatCannotBeCreatedIsAClearError();
    void fileThatCannotBeWrittenIsAClearError();
};

void TestSettings::firstStartCreatesFileWithDefaults()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    Settings settings(path);
    QVERIFY(QFile::exists(path));
    QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("Putanja/Putanja")).toString(), dir.filePath(QStringLiteral("Kurs.db")));
    QCOMPARE(file.value(QStringLiteral("DecMesta/DecMesta")).toString(), QStringLiteral("2"));
    QCOMPARE(settings.databasePath(), dir.filePath(QStringLiteral("Kurs.db")));
    QCOMPARE(settings.decimalPlaces(), QStringLiteral("2"));
    // Server addresses are not written: a missing key means the default.
    QVERIFY(!file.contains(QStringLiteral("Serveri/NBS")));
}

void TestSettings::missingKeyUsesDefaultWithoutWriting_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("DecMesta") << "DecMesta/DecMesta" << "2";
    QTest::newRow("NBS") << "Serveri/NBS" << "https://www.nbs.rs";
    QTest::newRow("B92") << "Serveri/B92" << "https://www.b92.net/info/rss/vesti.xml";
    QTest::newRow("Imenik") << "Serveri/Imenik" << "https://www.telekom.rs/WhitePages/";
}

void TestSettings::missingKeyUsesDefaultWithoutWriting()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("Putanja/Putanja"), QStringLiteral("/data/Kurs.db"));
    }
    QFile before(path);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray content = before.readAll();
    before.close();

    Settings settings(path);
    const QString value = key == QLatin1String("DecMesta/DecMesta") ? settings.decimalPlaces()
                        : key == QLatin1String("Serveri/NBS")       ? settings.nbsServer()
                        : key == QLatin1String("Serveri/B92")       ? settings.b92FeedUrl()
                                                                    : settings.whitePagesBase();
    QCOMPARE(value, expected);
    QCOMPARE(settings.databasePath(), QStringLiteral("/data/Kurs.db"));
    QFile after(path);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), content);
}

void TestSettings::emptyDecimalPlacesReadsEmpty()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Putanja]\nPutanja=/x/Kurs.db\n[DecMesta]\nDecMesta=\n");
    file.close();
    Settings settings(path);
    QCOMPARE(settings.decimalPlaces(), QString());
}

void TestSettings::writesGoStraightToTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    Settings settings(path);
    settings.setDecimalPlaces(QStringLiteral("4"));
    settings.setDatabasePath(QStringLiteral("/mreza/deljeno/Kurs.db"));
    QSettings file(path, QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("DecMesta/DecMesta")).toString(), QStringLiteral("4"));
    QCOMPARE(file.value(QStringLiteral("Putanja/Putanja")).toString(), QStringLiteral("/mreza/deljeno/Kurs.db"));
    // A second reader of the same file sees the change at once.
    Settings other(path);
    QCOMPARE(other.decimalPlaces(), QStringLiteral("4"));
}

void TestSettings::fileThatCannotBeCreatedIsAClearError()
{
    QTemporaryDir dir;
    // The folder the file should live in is a plain file: nothing can be created there.
    QFile blocker(dir.filePath(QStringLiteral("notafolder")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString path = dir.filePath(QStringLiteral("notafolder/kurs.ini"));
    try {
        Settings settings(path);
        QFAIL("the settings file was reported as created");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
        QVERIFY(error.message().startsWith(QStringLiteral("Ne mogu da napravim")));
    }
}

void TestSettings::fileThatCannotBeWrittenIsAClearError()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("kurs.ini"));
    Settings settings(path);
    // Replace the file by a folder of the same name: every write now fails, even as root.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    try {
        settings.setDatabasePath(QStringLiteral("/novo/Kurs.db"));
        QFAIL("a failed write was reported as done");
    } catch (const KursError &error) {
        QVERIFY2(error.message().contains(path), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
