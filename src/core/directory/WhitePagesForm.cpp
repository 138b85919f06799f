/*
 * Builds the body of a search request as "name=value&" pairs in percent-encoded code page 1250.
 * For each query value, body() calls encodeValue(), which converts it to Latin script and then to
 * bytes, throwing KursError for a character the code page lacks. The pair then goes through
 * escape(), which runs percentEncoded() with this form's own needsEscape() rule. Encoding has to
 * come first, because escaping works on single bytes.
 */
#include "directory/WhitePagesForm.h"

#include <QCoreApplication>

#include "base/Cp1250.h"
#include "base/KursError.h"
#include "base/SerbianText.h"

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

// Whether code page 1250 has the character: its byte must read back as the
// same character, so no look-alike stands in for it.
bool encodesAlone(char32_t character)
{
    const QString text = QString::fromUcs4(&character, 1);
    const QByteArray encoded = Cp1250::encode(text);
    return encoded.size() == 1 && Cp1250::decode(encoded) == text;
}

// The box's value in Latin script as code-page bytes.
QByteArray encodeValue(const QString &boxName, const QString &value)
{
    const QString latin = SerbianText::toLatin(value);
    const QByteArray encoded = Cp1250::encode(latin);
    // An exact round trip at one byte per UTF-16 unit settles the usual case at once; the walk
    // below looks for the first character to name in the error.
    if (Cp1250::decode(encoded) == latin && encoded.size() == latin.size())
        return encoded;
    // Code points, not UTF-16 units, so a surrogate pair is tested and reported as one character.
    const QList<uint> codePoints = latin.toUcs4();
    for (const uint codePoint : codePoints) {
        const char32_t character = char32_t(codePoint);
        if (!encodesAlone(character)) {
            throw KursError(QCoreApplication::translate("WhitePagesForm",
                                                        "Znak „%1“ (U+%2) u polju „%3“ ne postoji u kodnoj strani 1250,"
                                                        " pa pretraga nije poslata.")
                                .arg(QString::fromUcs4(&character, 1),
                                     QStringLiteral("%1").arg(codePoint, 4, 16, QLatin1Char('0')).toUpper(), boxName));
        }
    }
    return encoded;
}

} // namespace

QByteArray percentEncoded(const QByteArray &bytes, bool (*needsEscape)(unsigned char byte))
{
    static const char Hex[] = "0123456789ABCDEF";
    QByteArray escaped;
    escaped.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (needsEscape(byte)) {
            escaped.append('%');
            // Byte 0x8A gives '8' from its high half and 'A' from its low half, hence "%8A". The
            // unsigned cast keeps bytes from 128 up from becoming negative indexes.
            escaped.append(Hex[byte >> 4]);
            escaped.append(Hex[byte & 0x0F]);
        } else {
            escaped.append(c);
        }
    }
    return escaped;
}

QByteArray escape(const QByteArray &cp1250Bytes)
{
    return percentEncoded(cp1250Bytes, needsEscape);
}

QByteArray body(const WhitePagesQuery &query)
{
    struct Piece
    {
        const char *name;
        const QString &value;
    };
    const Piece pieces[] = {
        {"Telefon", query.telefon}, {"Ulica", query.ulica}, {"MG", query.mg},           {"Ime", query.ime},
        {"Broj", query.broj},       {"Mesto", query.mesto}, {"Prezime", query.prezime},
    };
    // Every value is checked before the body exists, so a refused search
    // sends nothing at all.
    QByteArray result;
    // A throw from encodeValue() discards the partly filled local result.
    for (const Piece &piece : pieces) {
        const QByteArray value = encodeValue(QString::fromLatin1(piece.name), piece.value);
        result += escape(QByteArray(piece.name) + '=' + value + '&');
    }
    result += escape("submit.x=34&");
    result += escape("submit.y=12&");
    return result;
}

} // namespace WhitePagesForm
