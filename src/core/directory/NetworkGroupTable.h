#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The telephone network groups of the white-pages search, in the order the
// drop-down list shows them, with the area code each one sends as "MG".
struct NetworkGroup
{
    QString item; // the list's text, e.g. "Novi Sad 021"
    QString code; // the code sent, e.g. "021"
};

namespace NetworkGroupTable {

const QList<NetworkGroup> &groups();
QStringList items();
// The items as the window shows them (through the translator).
QStringList shownItems();

// The item selected when the window opens: "Novi Sad 021".
int defaultIndex();

// The code of the item whose text, or shown text, equals `itemText` exactly
// (letter case and Serbian letters included); empty for a text in no row.
QString codeFor(const QString &itemText);

// The index of the item whose text or code equals `itemOrCode`, else -1.
int indexOfItemOrCode(const QString &itemOrCode);

} // namespace NetworkGroupTable
