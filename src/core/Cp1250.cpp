/*
 * Converts text to and from Windows-1250 bytes, falling back to Latin-1 when Qt has no converter
 * for that code page, and decodes bodies by the charset their header names.
 */
#include "Cp1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace Cp1250 {

QString decode(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1250");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

QByteArray encode(const QString &text)
{
    QStringEncoder encoder("windows-1250", QStringConverter::Flag::Default);
    if (!encoder.isValid())
        return text.toLatin1();
    return encoder.encode(text);
}

QString decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    // Lowercasing keeps the byte count, so an offset found in the copy fits the original too. 8 is
    // the length of "charset=", and `charset="utf-8"; x=1` yields utf-8.
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at >= 0) {
        QByteArray charset = contentType.mid(at + 8).trimmed();
        const qsizetype semicolon = charset.indexOf(';');
        if (semicolon >= 0)
            charset = charset.left(semicolon).trimmed();
        if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
            charset = charset.mid(1, charset.size() - 2);
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid())
            return decoder.decode(body);
    }
    return decode(body);
}

} // namespace Cp1250
