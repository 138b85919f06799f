#include "TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <memory>
#include <sys/file.h>
#include <vector>

// Several installations opening one new database at the same moment, as real
// kurs-cli processes: each must open it, none may fail or print anything on
// stderr.
class TestConcurrentOpen : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void manyOpenANewDatabaseAtOnce();

private:
    QString m_cli;
};

namespace {
constexpr int Rounds = 24;
constexpr int Processes = 8;
constexpr int WaitMs = 120000;

const QString EmptyCounts = QStringLiteral("Kurs: 0\nb92Vesti: 0\nrtsVesti: 0\nImenikSrbije: 0\n");
} // namespace

void TestConcurrentOpen::initTestCase()
{
    // The programs and the tests share one output folder.
    m_cli = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kurs-cli"));
    if (!QFileInfo(m_cli).isExecutable())
        QFAIL(qPrintable(QStringLiteral("%1 is not built").arg(m_cli)));
}

void TestConcurrentOpen::manyOpenANewDatabaseAtOnce()
{
    for (int round = 0; round < Rounds; ++round) {
        TestDatabase testDb; // a fresh, empty database each round
        KURS_REQUIRE_DATABASE(testDb);
        const QString config = testDb.writeSettings();
        // On SQLite the file does not exist yet: every process races to make it.
        const QString location =
            testDb.isPostgres() ? testDb.location() : testDb.folder() + QStringLiteral("/deljena/Zajednicka.db");

        // A start line: each process waits behind a lock held here (util-linux
        // flock), so they all start together instead of one after another.
        // One that comes late finds the lock free and simply runs.
        QFile startLine(testDb.folder() + QStringLiteral("/start.lock"));
        QVERIFY(startLine.open(QIODevice::WriteOnly));
        QVERIFY(::flock(startLine.handle(), LOCK_EX) == 0);
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int i = 0; i < Processes; ++i) {
            auto process = std::make_unique<QProcess>();
            process->setProgram(QStringLiteral("flock"));
            process->setArguments({QStringLiteral("--shared"), startLine.fileName(), m_cli, QStringLiteral("--config"),
                                   config, QStringLiteral("--db"), location, QStringLiteral("db"),
                                   QStringLiteral("check")});
            process->start();
            processes.push_back(std::move(process));
        }
        for (auto &process : processes)
            QVERIFY2(process->waitForStarted(WaitMs), qPrintable(process->errorString()));
        QTest::qWait(200);
        QVERIFY(::flock(startLine.handle(), LOCK_UN) == 0);
        startLine.close();
        // Every process ends before any is judged, so none is left running.
        bool allEnded = true;
        for (auto &process : processes)
            allEnded = process->waitForFinished(WaitMs) && allEnded;
        QVERIFY2(allEnded, qPrintable(QStringLiteral("round %1: a process hangs").arg(round)));
        for (int i = 0; i < Processes; ++i) {
            QProcess &process = *processes.at(i);
            const QString out = QString::fromUtf8(process.readAllStandardOutput());
            const QString err = QString::fromUtf8(process.readAllStandardError());
            const QString what = QStringLiteral("round %1, process %2: exit %3\nstdout: %4\nstderr: %5")
                                     .arg(round)
                                     .arg(i)
                                     .arg(process.exitCode())
                                     .arg(out, err);
            QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0, qPrintable(what));
            QVERIFY2(err.isEmpty(), qPrintable(what));
            QVERIFY2(out.endsWith(EmptyCounts), qPrintable(what));
        }
        if (!testDb.isPostgres()) {
            const QFileDevice::Permissions permissions = QFileInfo(location).permissions();
            QVERIFY(permissions & QFileDevice::ReadOwner);
            QVERIFY(!(permissions & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
        }
    }
}

QTEST_GUILESS_MAIN(TestConcurrentOpen)
#include "tst_concurrentopen.moc"
