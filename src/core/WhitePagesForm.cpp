/*
 * Builds the body of a directory search form as percent-escaped code page 1250 bytes. body joins
 * each field name with its value, encodePiece turns the text into single bytes, and escape then
 * rewrites the bytes needsEscape picks out. Encoding must come first, since the escapes stand for
 * code page bytes and not for Unicode characters.
 */
#include "WhitePagesForm.h"

#include "Cp1250.h"

#include <QList>

namespace WhitePagesForm {

namespace {
bool needsEscape(unsigned char byte)
{
    switch (byte) {
    case ' ':
    case '#':
    case '%':
    case '*':
    case '+':
    case '<':
    case '>':
        return true;
    default:
        return byte >= 128;
    }
}

// The piece's bytes in code page 1250; a character the code page lacks is
// sent as "?", as an 8-bit edit box would have held it.
QByteArray encodePiece(const QString &piece)
{
    QByteArray bytes;
    bytes.reserve(piece.size());
    // Going by code points makes a character outside the BMP one "?" instead of one for each
    // surrogate.
    const QList<uint> codePoints = piece.toUcs4();
    for (const uint codePoint : codePoints) {
        const char32_t character = char32_t(codePoint);
        const QByteArray encoded = Cp1250::encode(QString::fromUcs4(&character, 1));
        // Byte 0x1A counts as a substitute for a missing character unless the text really held
        // U+001A.
        if (encoded.size() != 1 || (encoded.at(0) == '\x1A' && codePoint != 0x1A))
            bytes.append('?');
        else
            bytes.append(encoded);
    }
    return bytes;
}

} // namespace

QByteArray escape(const QByteArray &cp1250Bytes)
{
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray escaped;
    escaped.reserve(cp1250Bytes.size() * 3);
    for (const char c : cp1250Bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A space (0x20) becomes "%20" and Š (0x8A) becomes "%8A".
        if (needsEscape(byte)) {
            escaped.append('%');
            escaped.append(Hex[byte >> 4]);
            escaped.append(Hex[byte & 0x0F]);
        } else {
            escaped.append(c);
        }
    }
    return escaped;
}

QByteArray body(const WhitePagesQuery &query)
{
    // Fields with an empty value are still sent, as in "Ulica=&".
    const QString pieces[] = {
        QStringLiteral("Telefon=") + query.telefon + u'&',
        QStringLiteral("Ulica=") + query.ulica + u'&',
        QStringLiteral("MG=") + query.mg + u'&',
        QStringLiteral("Ime=") + query.ime + u'&',
        QStringLiteral("Broj=") + query.broj + u'&',
        QStringLiteral("Mesto=") + query.mesto + u'&',
        QStringLiteral("Prezime=") + query.prezime + u'&',
        QStringLiteral("submit.x=34&"),
        QStringLiteral("submit.y=12&"),
    };
    QByteArray result;
    for (const QString &piece : pieces)
        result += escape(encodePiece(piece));
    return result;
}

} // namespace WhitePagesForm
