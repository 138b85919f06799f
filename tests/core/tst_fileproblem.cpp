#include "base/FileProblem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TestFileProblem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reason_data();
    void reason();
};

void TestFileProblem::reason_data()
{
    QTest::addColumn<bool>("write");
    QTest::addColumn<QString>("path"); // in a folder holding "fascikla/", "zakljucana" (no rights) and "datoteka"
    QTest::addColumn<bool>("needsRights"); // the reason is a missing right, which root does not lack
    QTest::addColumn<QString>("message");

    QTest::newRow("read, missing") << false << "nema.csv" << false
                                   << "Ne mogu da pročitam datoteku %1: datoteka ne postoji.";
    QTest::newRow("read, a folder") << false << "fascikla" << false
                                    << "Ne mogu da pročitam datoteku %1: to je fascikla, a ne datoteka.";
    QTest::newRow("read, no right") << false << "zakljucana" << true
                                    << "Ne mogu da pročitam datoteku %1: pristup nije dozvoljen.";
    QTest::newRow("write, a folder") << true << "fascikla" << false
                                     << "Ne mogu da upišem datoteku %1: to je fascikla, a ne datoteka.";
    QTest::newRow("write, no such folder") << true << "nema/izvoz.csv" << false
                                           << "Ne mogu da upišem datoteku %1: fascikla %2/nema ne postoji.";
    QTest::newRow("write, through a file") << true << "datoteka/izvoz.csv" << false
                                           << "Ne mogu da upišem datoteku %1: deo putanje nije fascikla.";
    QTest::newRow("write, no right") << true << "zakljucana" << true
                                     << "Ne mogu da upišem datoteku %1: pristup nije dozvoljen.";
}

// The message names the file and ends with why it failed, in Serbian.
void TestFileProblem::reason()
{
    QFETCH(bool, write);
    QFETCH(QString, path);
    QFETCH(bool, needsRights);
    QFETCH(QString, message);
    if (needsRights && geteuid() == 0)
        QSKIP("root is not stopped by file rights");

    QTemporaryDir dir;
    QDir folder(dir.path());
    QVERIFY(folder.mkdir(QStringLiteral("fascikla")));
    for (const char *name : {"zakljucana", "datoteka"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QVERIFY(QFile::setPermissions(folder.filePath(QStringLiteral("zakljucana")), QFileDevice::Permissions()));

    QFile file(folder.filePath(path));
    QVERIFY(!file.open(write ? QIODevice::WriteOnly : QIODevice::ReadOnly));
    const QString text = write ? FileProblem::cannotWrite(file) : FileProblem::cannotRead(file);
    QCOMPARE(text, message.contains(QLatin1String("%2")) ? message.arg(file.fileName(), dir.path())
                                                         : message.arg(file.fileName()));
}

QTEST_GUILESS_MAIN(TestFileProblem)
#include "tst_fileproblem.moc"
