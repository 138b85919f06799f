#pragma once

#include "directory/ResultPageParser.h"

#include <QStringList>
#include <QStringView>

// The scraper as it first worked, on a list of lines, pass by pass with a
// list per pass: the reference the parser must match item for item. Its
// steps are here too, so a table can pin each rule down on its own.
namespace ReferenceResultPage {

void parse(const QStringList &pageLines, PageLinks &pageLinks, DirectoryEntryLists &entries);

// Cuts pieces while CutBetween finds them, keeping every piece: a text that
// runs out in the ordinary way ends the list with two empty items.
QStringList cutLoop(QStringView text, QStringView startMarker, QStringView endMarker);

// The text after the line's last ">" standing before its final character;
// the whole line when there is none.
QString lineTail(QStringView line);

// Letters a to z become A to Z; nothing else changes.
QString upperAscii(QStringView text);

// "PREZIME, IME": the surname before the first comma, the given name after the
// last comma less the character right after it.
void splitName(QStringView name, QString &surname, QString &givenName);

// "ULICA 12, GRAD": the place after the last comma less one character, the
// last word before that comma as the house number, the rest as the street.
void splitAddress(QStringView address, QString &street, QString &houseNumber, QString &place);

} // namespace ReferenceResultPage
