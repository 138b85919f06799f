#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The entries of one white-pages result page: six lists of equal length,
// entry k being item k of each. Items are upper-cased in their ASCII letters
// and not trimmed (the store trims them).
struct DirectoryEntryLists
{
    QStringList Names;        // given name   -> Ime
    QStringList Surnames;     // surname      -> Prezime
    QStringList Phones;       // as written   -> Broj telefona
    QStringList Streets;      // street       -> Ulica
    QStringList HouseNumbers; // house number -> Broj
    QStringList Cities;       // place        -> Grad

    qsizetype size() const { return Names.size(); }
    void clear();
    void append(QString name, QString surname, QString phone, QString street, QString houseNumber, QString city);
};

// The quoted values found in a first result page's anchors, normally followed
// by two empty items; the web search walks them.
using PageLinks = QStringList;

// Cuts the next piece off the front of the text that starts at `position`.
// The start marker is sought from the second character on (one standing at
// the very first character is never seen); the piece runs from after the start
// marker to the next end marker, taking at least one character; the end marker
// stays in the text. Returns found:
//   a marker empty or fewer than 2 characters left: false, piece empty, position unchanged;
//   no start marker:                                true,  piece empty, text used up;
//   start and end marker met:                       true,  the piece, position at the end marker;
//   start marker without an end marker:             false, the rest of the text, text used up.
// Walking with a position keeps a whole cut loop linear in the text's length.
bool CutBetween(QStringView text, qsizetype &position, QStringView startMarker, QStringView endMarker,
                QString &piece);

// The same cut on a text that is shortened in place.
void CutBetween(QString &text, QStringView startMarker, QStringView endMarker, bool &found, QString &piece);

// Turns the lines of one result page into its entries and, for a first page,
// its further-page links. Both results are emptied first. Never fails: a page
// of another shape yields fewer entries or none. The lines are those
// TextLines::split gives; a line holding a line break counts as the lines it
// holds.
void ParseResultPage(const QStringList &pageLines, PageLinks &pageLinks, DirectoryEntryLists &entries);

// The same for the page's whole text, as ParseResultPage(TextLines::split(text))
// reads it, without splitting it into lines or copying it: only the values
// kept are copied out. The text is taken over (pass it with std::move); its
// line breaks are rewritten in place.
void ParseResultPageText(QString text, PageLinks &pageLinks, DirectoryEntryLists &entries);

// The same for a page in code page 1250, as ParseResultPageText reads
// Cp1250::decode(page); only the values kept are decoded.
void ParseCp1250ResultPage(const QByteArray &page, PageLinks &pageLinks, DirectoryEntryLists &entries);
