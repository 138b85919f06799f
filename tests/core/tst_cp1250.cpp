#include "base/Cp1250.h"

#include <QtTest>

// Which code page a body is read in when its server names none or one that
// does not fit: a body that is multi-byte UTF-8 is UTF-8, anything else is
// the bank's and the white pages' code page 1250.
class TestCp1250 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unlabelledBody_data();
    void unlabelledBody();
};

void TestCp1250::unlabelledBody_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readsAsCp1250");

    const QString serbian = QStringLiteral("Češka, Švedska; ĐORĐE ŠARAC, Žabalj");
    const QByteArray cp1250 = Cp1250::encode(serbian);
    const QByteArray utf8 = serbian.toUtf8();

    QTest::newRow("UTF-8, no charset") << utf8 << QByteArray("text/csv") << serbian << false;
    QTest::newRow("UTF-8, no content type") << utf8 << QByteArray() << serbian << false;
    QTest::newRow("UTF-8, unknown charset") << utf8 << QByteArray("text/html; charset=x-nepoznat") << serbian << false;
    QTest::newRow("UTF-8 with a byte-order mark") << QByteArray("\xEF\xBB\xBF") + utf8 << QByteArray("text/csv")
                                                  << serbian << false;
    QTest::newRow("one multi-byte letter among ASCII") << QByteArray("Ni\xC5\xA1") << QByteArray("text/html")
                                                       << QStringLiteral("Niš") << false;
    QTest::newRow("four-byte sequence") << QByteArray("EUR \xF0\x9F\x98\x80") << QByteArray("text/csv")
                                        << QStringLiteral("EUR 😀") << false;
    QTest::newRow("code page 1250, no charset") << cp1250 << QByteArray("text/csv") << serbian << true;
    QTest::newRow("code page 1250 named") << cp1250 << QByteArray("text/csv; charset=windows-1250") << serbian << true;
    QTest::newRow("code page 1250, UTF-8 named") << cp1250 << QByteArray("text/csv; charset=utf-8") << serbian << false;
    QTest::newRow("plain ASCII") << QByteArray("EUR,USD") << QByteArray("text/csv") << QStringLiteral("EUR,USD") << true;
    QTest::newRow("empty") << QByteArray() << QByteArray("text/csv") << QString() << true;

    // Almost UTF-8: one bad sequence makes the whole body code page 1250.
    const QByteArray cutAtTheEnd = utf8 + "\xC4";
    QTest::newRow("UTF-8 cut off at the end") << cutAtTheEnd << QByteArray("text/csv") << Cp1250::decode(cutAtTheEnd)
                                              << true;
    const QByteArray overlong = QByteArray("a\xC0\xAF") + utf8;
    QTest::newRow("overlong form") << overlong << QByteArray("text/csv") << Cp1250::decode(overlong) << true;
    const QByteArray surrogate = QByteArray("\xED\xA0\x80") + utf8;
    QTest::newRow("encoded surrogate") << surrogate << QByteArray("text/csv") << Cp1250::decode(surrogate) << true;
    const QByteArray beyond = QByteArray("\xF4\x90\x80\x80") + utf8;
    QTest::newRow("beyond U+10FFFF") << beyond << QByteArray("text/csv") << Cp1250::decode(beyond) << true;
    // "ÄŚ" in code page 1250 is the UTF-8 of "Č": a pair that reads either
    // way is read as the UTF-8 the servers send today.
    QTest::newRow("code page 1250 letters that form UTF-8") << QByteArray("\xC4\x8C") << QByteArray("text/csv")
                                                            << QStringLiteral("Č") << false;
}

void TestCp1250::unlabelledBody()
{
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, text);
    QFETCH(bool, readsAsCp1250);
    QCOMPARE(Cp1250::decodeBody(body, contentType), text);
    QCOMPARE(Cp1250::bodyReadsAsCp1250(body, contentType), readsAsCp1250);
    if (contentType == "text/csv")
        QCOMPARE(Cp1250::decodeUnlabelled(body), text);
}

QTEST_GUILESS_MAIN(TestCp1250)
#include "tst_cp1250.moc"
