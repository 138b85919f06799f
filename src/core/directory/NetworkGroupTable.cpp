/*
 * Keeps one fixed table that pairs a list text with its area code, and answers lookups over it.
 * Everything goes through groups(), so the lists from items() and shownItems() and the indexes
 * from defaultIndex() and indexOfItemOrCode() all follow the same row order. Rows hold the
 * untranslated text; translation happens at each call, so no translated text is cached here.
 * Lookups compare whole strings exactly, and the first matching row wins.
 */
#include "directory/NetworkGroupTable.h"

#include <QCoreApplication>

namespace NetworkGroupTable {

const QList<NetworkGroup> &groups()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers. QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves
    // it unchanged. Codes are strings because leading zeros count and lengths differ: "028" and
    // "0280" are separate rows.
    static const QList<NetworkGroup> table = {
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Beograd 011")), QStringLiteral("011")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Čačak 032")), QStringLiteral("032")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Đakovica 0390")), QStringLiteral("0390")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Gnjilane 0280")), QStringLiteral("0280")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Jagodina 035")), QStringLiteral("035")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Kikinda 0230")), QStringLiteral("0230")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Kosovska Mitrovica 028")), QStringLiteral("028")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Kragujevac 034")), QStringLiteral("034")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Kraljevo 036")), QStringLiteral("036")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Kruševac 037")), QStringLiteral("037")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Leskovac 016")), QStringLiteral("016")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Niš 018")), QStringLiteral("018")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Novi Pazar 020")), QStringLiteral("020")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Novi Sad 021")), QStringLiteral("021")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Pančevo 013")), QStringLiteral("013")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Peć 039")), QStringLiteral("039")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Pirot 010")), QStringLiteral("010")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Požarevac 012")), QStringLiteral("012")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Prijepolje 033")), QStringLiteral("033")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Priština 038")), QStringLiteral("038")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Prizren 029")), QStringLiteral("029")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Prokuplje 027")), QStringLiteral("027")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Šabac 015")), QStringLiteral("015")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Smederevo 026")), QStringLiteral("026")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Sombor 025")), QStringLiteral("025")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Sremska Mitrovica 022")), QStringLiteral("022")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Subotica 024")), QStringLiteral("024")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Uroševac 0290")), QStringLiteral("0290")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Užice 031")), QStringLiteral("031")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Valjevo 014")), QStringLiteral("014")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Vranje 017")), QStringLiteral("017")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Zaječar 019")), QStringLiteral("019")},
        {QStringLiteral(QT_TRANSLATE_NOOP("NetworkGroupTable", "Zrenjanin 023")), QStringLiteral("023")},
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

// The item in the window's script.
static QString shownItem(const NetworkGroup &group)
{
    // Context and source text must match those marked in the table for a translation to be found;
    // without one, translate() gives back the source text.
    return QCoreApplication::translate("NetworkGroupTable", group.item.toUtf8().constData());
}

QStringList shownItems()
{
    QStringList list;
    for (const NetworkGroup &group : groups())
        list.append(shownItem(group));
    return list;
}

int defaultIndex()
{
    // Rows count from 0: Beograd is 0, Novi Pazar 12, Novi Sad 13. Adding or removing a row above
    // it, or reordering the table, means changing this number too.
    return 13;
}

QString codeFor(const QString &itemText)
{
    for (const NetworkGroup &group : groups()) {
        // Either form is accepted, so the untranslated text and the one the window shows lead to
        // the same code.
        if (group.item == itemText || shownItem(group) == itemText)
            return group.code;
    }
    return QString();
}

int indexOfItemOrCode(const QString &itemOrCode)
{
    const QList<NetworkGroup> &table = groups();
    for (int i = 0; i < table.size(); ++i) {
        if (table.at(i).item == itemOrCode)
            return i;
    }
    // Codes are tried only once no item text has matched: "021" equals no full text above and
    // gives 13 here. Shown texts are not compared, so a translation that differs from the table's
    // text gives -1.
    for (int i = 0; i < table.size(); ++i) {
        if (table.at(i).code == itemOrCode)
            return i;
    }
    return -1;
}

} // namespace NetworkGroupTable
