#include "base/QuotedText.h"

#include <QtTest>

class TestQuotedText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void excerpt_data();
    void excerpt();
    void hugeTextGivesShortExcerpt();
};

void TestQuotedText::excerpt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("quoted");

    const QString eighty(80, u'a');
    QTest::newRow("short text unchanged") << QStringLiteral("84.8237") << QStringLiteral("84.8237");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("exactly eighty") << eighty << eighty;
    QTest::newRow("eighty-one cut") << eighty + u'b' << eighty + u'…';
    QTest::newRow("Serbian letters count as one each")
        << QString(90, u'Ž') << QString(80, u'Ž') + u'…';
    // A character outside the basic plane is never split in half.
    const QString face = QStringLiteral("\U0001F600");
    QTest::newRow("surrogate pair at the cut")
        << QString(79, u'a') + face + QStringLiteral("zz") << QString(79, u'a') + u'…';
    QTest::newRow("surrogate pair before the cut")
        << QString(78, u'a') + face + QStringLiteral("zz") << QString(78, u'a') + face + u'…';
    QTest::newRow("NUL shown, not ending the text")
        << QStringLiteral("SA") + QChar(u'\0') + QStringLiteral("D") << QStringLiteral("SA␀D");
    QTest::newRow("line breaks and tabs shown")
        << QStringLiteral("a\r\nb\tc\x7F") << QStringLiteral("a␍␊b␉c␡");
}

void TestQuotedText::excerpt()
{
    QFETCH(QString, text);
    QFETCH(QString, quoted);
    QCOMPARE(QuotedText::excerpt(text), quoted);
}

void TestQuotedText::hugeTextGivesShortExcerpt()
{
    const QString huge(10 * 1024 * 1024, u'x');
    QCOMPARE(QuotedText::excerpt(huge), QString(80, u'x') + u'…');
    QCOMPARE(QuotedText::excerpt(huge, 200).size(), 201);
}

QTEST_GUILESS_MAIN(TestQuotedText)
#include "tst_quotedtext.moc"
