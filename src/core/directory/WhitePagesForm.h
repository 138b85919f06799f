#pragma once

#include <QByteArray>
#include <QString>

// What one white-pages search asks for: the five search boxes, the network
// group code and the place (always empty from the window).
struct WhitePagesQuery
{
    QString telefon;
    QString ulica;
    QString mg;
    QString ime;
    QString broj;
    QString mesto;
    QString prezime;
};

// The body of the search request: nine pieces in a fixed order, each escaped
// on its own in code page 1250.
namespace WhitePagesForm {

// Every byte for which `needsEscape` holds becomes %XX (upper-case
// hexadecimal); every other byte goes unchanged.
QByteArray percentEncoded(const QByteArray &bytes, bool (*needsEscape)(unsigned char byte));

// Space, # % * + < > and every byte from 128 to 255 become %XX (upper-case
// hexadecimal); every other byte, & and = included, goes unchanged.
QByteArray escape(const QByteArray &cp1250Bytes);

// "Telefon=..&Ulica=..&MG=..&Ime=..&Broj=..&Mesto=..&Prezime=..&submit.x=34&submit.y=12&".
// Each value goes in its Latin form (Cyrillic "Петровић" as "Petrović").
// Throws KursError naming the character and the box when a value holds a
// character that code page 1250 lacks even then: nothing is sent as "?".
QByteArray body(const WhitePagesQuery &query);

} // namespace WhitePagesForm
