/*
 * Checks how TextLines cuts a text into lines and puts them together again. Splitting accepts CR
 * LF, LF and CR as line ends, while joining writes CR LF after each line, the last included, so
 * splitting a joined list gives the list back.
 */
#include "base/TextLines.h"

#include <QtTest>

class TestTextLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void split_data();
    void split();
    void joinPutsCrLfAfterEachLine();
};

void TestTextLines::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");
    const QStringList ab{QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("crlf") << QStringLiteral("a\r\nb\r\n") << ab;
    QTest::newRow("lf") << QStringLiteral("a\nb\n") << ab;
    QTest::newRow("cr") << QStringLiteral("a\rb\r") << ab;
    // A final break ends the last line and does not start an empty one, so this gives the same
    // list as "a\r\nb\r\n".
    QTest::newRow("no final break") << QStringLiteral("a\r\nb") << ab;
    QTest::newRow("empty line kept") << QStringLiteral("a\n\nb") << QStringList{"a", "", "b"};
    QTest::newRow("cr then lf is one break") << QStringLiteral("a\r\n\nb") << QStringList{"a", "", "b"};
    // Only CR followed by LF counts as one break. In the reverse order each ends a line, leaving
    // an empty one between.
    QTest::newRow("lf then cr is two") << QStringLiteral("a\n\rb") << QStringList{"a", "", "b"};
    QTest::newRow("empty text") << QString() << QStringList();
    QTest::newRow("only a break") << QStringLiteral("\r\n") << QStringList{""};
    // Added as a QChar so the NUL is surely part of the string.
    const QChar nul(u'\0');
    QTest::newRow("NUL belongs to its line") << QStringLiteral("a\nb") + nul + QStringLiteral("\nc")
                                             << QStringList{"a", QStringLiteral("b") + nul, "c"};
    QTest::newRow("NUL alone is a line") << QStringLiteral("a\r\n") + nul + QStringLiteral("\r\nb\r\n")
                                         << QStringList{"a", QString(nul), "b"};
}

void TestTextLines::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, lines);
    QCOMPARE(TextLines::split(text), lines);
}

void TestTextLines::joinPutsCrLfAfterEachLine()
{
    QCOMPARE(TextLines::join({QStringLiteral("a"), QString(), QStringLiteral("b")}), QStringLiteral("a\r\n\r\nb\r\n"));
    // The joined text is "x\r\n\r\n", so the trailing empty line survives. The parentheses keep
    // the macro from splitting at the comma in the braces.
    QCOMPARE(TextLines::split(TextLines::join({QStringLiteral("x"), QString()})), (QStringList{"x", ""}));
}

QTEST_GUILESS_MAIN(TestTextLines)
#include "tst_textlines.moc"
