/*
 * Holds a fixed list of places with their dialling codes and answers lookups in it by position, by
 * display text or by code. All lookups go through groups(), so the row order there is the one
 * shared fact: items() lists the texts in that order, and the indexes returned here point into it.
 * Comparisons are exact, including letter case and the code inside the text.
 */
#include "NetworkGroupTable.h"

namespace NetworkGroupTable {

const QList<NetworkGroup> &groups()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Codes are text because the leading zero counts and lengths differ: 028 and 0280 are
    // two different rows.
    static const QList<NetworkGroup> table = {
        {QStringLiteral("Beograd 011"), QStringLiteral("011")},
        {QStringLiteral("Čačak 032"), QStringLiteral("032")},
        {QStringLiteral("Đakovica 0390"), QStringLiteral("0390")},
        {QStringLiteral("Gnjilane 0280"), QStringLiteral("0280")},
        {QStringLiteral("Jagodina 035"), QStringLiteral("035")},
        {QStringLiteral("Kikinda 0230"), QStringLiteral("0230")},
        {QStringLiteral("Kosovska Mitrovica 028"), QStringLiteral("028")},
        {QStringLiteral("Kragujevac 034"), QStringLiteral("034")},
        {QStringLiteral("Kraljevo 036"), QStringLiteral("036")},
        {QStringLiteral("Kruševac 037"), QStringLiteral("037")},
        {QStringLiteral("Leskovac 016"), QStringLiteral("016")},
        {QStringLiteral("Niš 018"), QStringLiteral("018")},
        {QStringLiteral("Novi Pazar 020"), QStringLiteral("020")},
        {QStringLiteral("Novi Sad 021"), QStringLiteral("021")},
        {QStringLiteral("Pančevo 013"), QStringLiteral("013")},
        {QStringLiteral("Peć 039"), QStringLiteral("039")},
        {QStringLiteral("Pirot 010"), QStringLiteral("010")},
        {QStringLiteral("Požarevac 012"), QStringLiteral("012")},
        {QStringLiteral("Prijepolje 033"), QStringLiteral("033")},
        {QStringLiteral("Priština 038"), QStringLiteral("038")},
        {QStringLiteral("Prizren 029"), QStringLiteral("029")},
        {QStringLiteral("Prokuplje 027"), QStringLiteral("027")},
        {QStringLiteral("Šabac 015"), QStringLiteral("015")},
        {QStringLiteral("Smederevo 026"), QStringLiteral("026")},
        {QStringLiteral("Sombor 025"), QStringLiteral("025")},
        {QStringLiteral("Sremska Mitrovica 022"), QStringLiteral("022")},
        {QStringLiteral("Subotica 024"), QStringLiteral("024")},
        {QStringLiteral("Uroševac 0290"), QStringLiteral("0290")},
        {QStringLiteral("Užice 031"), QStringLiteral("031")},
        {QStringLiteral("Valjevo 014"), QStringLiteral("014")},
        {QStringLiteral("Vranje 017"), QStringLiteral("017")},
        {QStringLiteral("Zaječar 019"), QStringLiteral("019")},
        {QStringLiteral("Zrenjanin 023"), QStringLiteral("023")},
    };
    return table;
}

QStringList items()
{
    QStringList list;
    for (const NetworkGroup &group : groups())
        list.append(group.item);
    return list;
}

int defaultIndex()
{
    // Row 13, counted from 0, is "Novi Sad 021". A row added or removed above it shifts the
    // default to another place.
    return 13;
}

// Needs the full display text: "Novi Sad 021" gives "021", while "Novi Sad" or "021" alone gives a
// null string.
QString codeFor(const QString &itemText)
{
    for (const NetworkGroup &group : groups()) {
        if (group.item == itemText)
            return group.code;
    }
    return QString();
}

int indexOfItemOrCode(const QString &itemOrCode)
{
    // Full texts are tried over the whole table before codes; "021" matches no text and is found
    // as a code in row 13.
    const QList<NetworkGroup> &table = groups();
    for (int i = 0; i < table.size(); ++i) {
        if (table.at(i).item == itemOrCode)
            return i;
    }
    for (int i = 0; i < table.size(); ++i) {
        if (table.at(i).code == itemOrCode)
            return i;
    }
    return -1;
}

} // namespace NetworkGroupTable
