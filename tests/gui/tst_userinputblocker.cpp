/*
 * Checks that a key press delivered while a UserInputBlocker exists is dropped for good, and that
 * presses get through again once it is destroyed. Both tests post events to a KeyCounter and
 * compare its count.
 */
#include "net/HttpClient.h"
#include "LoopbackServer.h"
#include "UserInputBlocker.h"

#include <QEvent>
#include <QTimer>
#include <QtTest>

// Counts the key presses that reach it.
class KeyCounter : public QObject
{
public:
    int presses = 0;
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress)
            ++presses;
        return QObject::event(e);
    }
};

class TestUserInputBlocker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keyTypedDuringARequestIsDroppedNotReplayed();
    void inputPassesAgainAfterwards();
};

void TestUserInputBlocker::keyTypedDuringARequestIsDroppedNotReplayed()
{
    LoopbackServer server;
    server.route("/spor", {200, "text/plain", "ok", {}, false, false});
    KeyCounter counter;
    // The user presses a key while the answer is on its way.
    QTimer::singleShot(0, [&] {
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::KeyPress));
    });
    HttpClient client;
    {
        // As the window's actions wrap their requests.
        UserInputBlocker blocker;
        // The server and the timer live in this thread, so the press is posted and the answer sent
        // from the events handled while get() waits.
        QCOMPARE(client.get(QUrl(server.baseUrl() + QStringLiteral("/spor"))).body, QByteArray("ok"));
    }
    // A press that was only held back would arrive here and make the count 1.
    QCoreApplication::processEvents();
    QCOMPARE(counter.presses, 0);
}

void TestUserInputBlocker::inputPassesAgainAfterwards()
{
    KeyCounter counter;
    {
        UserInputBlocker blocker;
        QCoreApplication::postEvent(&counter, new QEvent(QEvent::KeyPress));
        // Must run inside the scope: otherwise the first press would still be queued when the
        // blocker goes, and the count would be 2.
        QCoreApplication::processEvents();
    }
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::KeyPress));
    QCoreApplication::processEvents();
    QCOMPARE(counter.presses, 1);
}

QTEST_GUILESS_MAIN(TestUserInputBlocker)
#include "tst_userinputblocker.moc"
