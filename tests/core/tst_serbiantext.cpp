/*
 * Fixes the rules for Serbian text that is shown, searched, sorted and counted: conversion from
 * Cyrillic to Latin, folding to a common lower-case form, upper-casing, alphabetical order and the
 * noun form that follows a number. Conversion, folding and counting are driven by tables, where a
 * _data function supplies the rows for the slot of the same name. Upper-casing and sorting compare
 * fixed samples directly. The tests share no state, so each can be run alone.
 */
#include "base/SerbianText.h"

#include <QtTest>

using SerbianText::Diacritics;

class TestSerbianText : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void countForm_data();
    void countForm();
    void toLatin_data();
    void toLatin();
    void folded_data();
    void folded();
    void upperShowsEveryLetterInCapitals();
    void countriesInSerbianOrder();
    void digraphsAndCaseInSerbianOrder();
};

// Covers the direction that needs context: one Cyrillic capital such as Љ can become either "Lj"
// or "LJ", depending on the letters around it.
void TestSerbianText::toLatin_data()
{
    QTest::addColumn<QString>("cyrillic");
    QTest::addColumn<QString>("latin");
    QTest::newRow("surname") << QStringLiteral("Петровић") << QStringLiteral("Petrović");
    QTest::newRow("street") << QStringLiteral("Железничка") << QStringLiteral("Železnička");
    // 30 letters become 33 characters, since љ, њ and џ each turn into two.
    QTest::newRow("all letters") << QStringLiteral("абвгдђежзијклљмнњопрстћуфхцчџш")
                                 << QStringLiteral("abvgdđežzijklljmnnjoprstćufhcčdžš");
    QTest::newRow("capital digraph in a word") << QStringLiteral("Љубљана Његош Џамбас")
                                               << QStringLiteral("Ljubljana Njegoš Džambas");
    // Next to other capitals both letters of the digraph are capitals, even when the neighbour is
    // a digraph too, as in "ЏЏ".
    QTest::newRow("capital digraph in capitals") << QStringLiteral("ЉУБА ЂОРЂЕВИЋ ЏЏ")
                                                 << QStringLiteral("LJUBA ĐORĐEVIĆ DŽDŽ");
    // With no neighbour to go by, the second letter is small.
    QTest::newRow("capital digraph alone") << QStringLiteral("Љ") << QStringLiteral("Lj");
    // Conversion works letter by letter, so a word that mixes the scripts comes out wholly Latin.
    QTest::newRow("mixed scripts") << QStringLiteral("Petroвић 12а") << QStringLiteral("Petrović 12a");
    QTest::newRow("Latin and signs stay") << QStringLiteral("NIš %_'\"") << QStringLiteral("NIš %_'\"");
    // Cyrillic letters outside the Serbian alphabet pass through unchanged rather than being
    // dropped or approximated.
    QTest::newRow("Russian letters stay") << QStringLiteral("щы") << QStringLiteral("щы");
}

void TestSerbianText::toLatin()
{
    QFETCH(QString, cyrillic);
    QFETCH(QString, latin);
    QCOMPARE(SerbianText::toLatin(cyrillic), latin);
}

// Folding brings differently written forms of a name to one spelling: Cyrillic goes to Latin,
// capitals go to lower case, and diacritics are removed only on request.
void TestSerbianText::folded_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ignoreDiacritics");
    QTest::addColumn<QString>("expected");
    QTest::newRow("stored capitals") << QStringLiteral("PETROVIĆ") << false << QStringLiteral("petrović");
    // Small š and ć among capitals must fold to the same text as a properly capitalised name.
    QTest::newRow("scraper's half capitals") << QStringLiteral("NIš PETROVIć") << false << QStringLiteral("niš petrović");
    QTest::newRow("every Serbian capital")
        << QStringLiteral("ŠĐČĆŽ") << false << QStringLiteral("šđčćž");
    QTest::newRow("Cyrillic") << QStringLiteral("ЖЕЛЕЗНИЧКА") << false << QStringLiteral("železnička");
    // Percent sign and underscore must survive, so that a search pattern keeps its meaning after
    // folding.
    QTest::newRow("wildcards stay") << QStringLiteral("P%t_Ć") << false << QStringLiteral("p%t_ć");
    // Đ becomes two letters, "dj", while the others lose only their mark. The result can be longer
    // than the input: "ĐORĐEVIĆ" has 8 characters and "djordjevic" has 10.
    QTest::newRow("without diacritics")
        << QStringLiteral("ĐORĐEVIĆ ŠUŽČ") << true << QStringLiteral("djordjevic suzc");
    // Џ first becomes the digraph "dž" and then loses its mark, which leaves "dz".
    QTest::newRow("Cyrillic without diacritics") << QStringLiteral("Ђорђевић Џ") << true
                                                 << QStringLiteral("djordjevic dz");
    // Unicode also has single characters for the digraphs, in capital and title case. They are
    // split into two ordinary letters, so four characters become eight.
    QTest::newRow("one-character digraphs") << QStringLiteral("ǄǅǈǊ") << false << QStringLiteral("dždžljnj");
    // Text that is already folded must not change when it is folded again.
    QTest::newRow("ASCII unchanged without diacritics")
        << QStringLiteral("djordjevic") << true << QStringLiteral("djordjevic");
    QTest::newRow("empty") << QString() << true << QString();
}

void TestSerbianText::folded()
{
    QFETCH(QString, text);
    QFETCH(bool, ignoreDiacritics);
    QFETCH(QString, expected);
    QCOMPARE(SerbianText::folded(text, ignoreDiacritics ? Diacritics::Ignore : Diacritics::Keep), expected);
}

// Letters with diacritics are raised along with the rest, so small š and đ left among capitals
// disappear. Digits stay, and a letter after them is raised too: "12a" gives "12A".
void TestSerbianText::upperShowsEveryLetterInCapitals()
{
    QCOMPARE(SerbianText::upper(QStringLiteral("NIš")), QStringLiteral("NIŠ"));
    QCOMPARE(SerbianText::upper(QStringLiteral("BULEVAR OSLOBOđENJA 12a")), QStringLiteral("BULEVAR OSLOBOĐENJA 12A"));
}

// Č and Š are letters of their own after C and S, not variants of them and not placed after Z as
// their code points would have it. So "SAD" comes before "Švajcarska", which precedes "Švedska"
// because a comes before e.
void TestSerbianText::countriesInSerbianOrder()
{
    // The countries of a sample rate list, as the code and country lists show them.
    QStringList countries{
        QStringLiteral("EMU"),      QStringLiteral("Australija"), QStringLiteral("Kanada"),
        QStringLiteral("Češka"),    QStringLiteral("Danska"),     QStringLiteral("Mađarska"),
        QStringLiteral("Japan"),    QStringLiteral("Norveška"),   QStringLiteral("Švedska"),
        QStringLiteral("Švajcarska"), QStringLiteral("Velika Britanija"), QStringLiteral("SAD"),
    };
    SerbianText::sort(countries);
    const QStringList expected{
        QStringLiteral("Australija"), QStringLiteral("Češka"),  QStringLiteral("Danska"),
        QStringLiteral("EMU"),        QStringLiteral("Japan"),  QStringLiteral("Kanada"),
        QStringLiteral("Mađarska"),   QStringLiteral("Norveška"), QStringLiteral("SAD"),
        QStringLiteral("Švajcarska"), QStringLiteral("Švedska"), QStringLiteral("Velika Britanija"),
    };
    QCOMPARE(countries, expected);
}

// A digraph sorts as one letter after its first letter. Comparing single characters would put
// "ljubav" before "Lutka", as j comes before u; here all words in l precede those in lj, and
// "nova" likewise precedes "Njiva". Case must not split the list: "zora" stands before "Žaba", and
// "duga" before "Džak".
void TestSerbianText::digraphsAndCaseInSerbianOrder()
{
    QStringList words{QStringLiteral("Žaba"),  QStringLiteral("zora"),  QStringLiteral("Njiva"), QStringLiteral("nova"),
                      QStringLiteral("ljubav"), QStringLiteral("Lutka"), QStringLiteral("đak"),  QStringLiteral("Džak"),
                      QStringLiteral("duga"),  QStringLiteral("ćup"),   QStringLiteral("čaša"),  QStringLiteral("Cvet")};
    // Sorts the list in place, so the comparison below reads the same variable.
    SerbianText::sort(words);
    const QStringList expected{QStringLiteral("Cvet"),  QStringLiteral("čaša"),  QStringLiteral("ćup"),
                               QStringLiteral("duga"),  QStringLiteral("Džak"),  QStringLiteral("đak"),
                               QStringLiteral("Lutka"), QStringLiteral("ljubav"), QStringLiteral("nova"),
                               QStringLiteral("Njiva"), QStringLiteral("zora"),  QStringLiteral("Žaba")};
    QCOMPARE(words, expected);
}

void TestSerbianText::countForm_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("form");
    // The last digit is 1, but the last two are not 11: 21 and 1001 qualify, while 111 belongs to
    // the third group.
    for (const int n : {1, 21, 101, 1001})
        QTest::addRow("%d", n) << n << QStringLiteral("kurs");
    // The last digit is 2 to 4, except where the last two digits are 12 to 14: 102 qualifies and
    // 112 does not.
    for (const int n : {2, 3, 4, 22, 34, 102})
        QTest::addRow("%d", n) << n << QStringLiteral("kursa");
    // All the rest, including zero. The values 11 to 14 and 111, 112 and 114 would land in the
    // groups above if only the last digit were checked.
    for (const int n : {0, 5, 11, 12, 13, 14, 15, 20, 111, 112, 114})
        QTest::addRow("%d", n) << n << QStringLiteral("kurseva");
}

void TestSerbianText::countForm()
{
    QFETCH(int, count);
    QFETCH(QString, form);
    // The forms are passed in the order of the groups above: for one, for two to four, and for the
    // rest.
    QCOMPARE(SerbianText::countForm(count, QStringLiteral("kurs"), QStringLiteral("kursa"), QStringLiteral("kurseva")),
             form);
}

QTEST_GUILESS_MAIN(TestSerbianText)
#include "tst_serbiantext.moc"
