#include "base/Cp1250.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

// A text read under the wrong charset shows replacement characters (bytes
// that charset does not allow) or C1 control characters (the letters of
// CP1250 above 0x7F read as ISO-8859-1); a real text has neither.
bool decodedCleanly(const QString &text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if (unit == QChar::ReplacementCharacter || (unit >= 0x80 && unit <= 0x9F))
            return false;
    }
    return true;
}

} // namespace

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

QByteArray charsetOf(const QByteArray &contentType)
{
    const qsizetype at = contentType.toLower().indexOf("charset=");
    if (at < 0)
        return QByteArray();
    QByteArray charset = contentType.mid(at + 8).trimmed();
    const qsizetype semicolon = charset.indexOf(';');
    if (semicolon >= 0)
        charset = charset.left(semicolon).trimmed();
    if (charset.startsWith('"') && charset.endsWith('"') && charset.size() >= 2)
        charset = charset.mid(1, charset.size() - 2);
    return charset;
}

bool isMultiByteUtf8(const QByteArray &bytes)
{
    const bool beyondAscii = std::any_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) >= 0x80; });
    if (!beyondAscii)
        return false;
    // Qt's decoder refuses overlong forms, surrogates, code points above
    // U+10FFFF and, being stateless, a sequence cut off at the end.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError() && !decoded.isEmpty();
}

QString decodeUnlabelled(const QByteArray &bytes)
{
    return isMultiByteUtf8(bytes) ? QString::fromUtf8(bytes) : decode(bytes);
}

bool bodyReadsAsCp1250(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType).toLower();
    if (charset == "windows-1250" || charset == "cp1250")
        return true;
    const bool unlabelled = charset.isEmpty() || !QStringDecoder(charset.constData()).isValid();
    return unlabelled && !isMultiByteUtf8(body);
}

QString decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    const QByteArray charset = charsetOf(contentType);
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.constData());
        if (decoder.isValid()) {
            const QString text = decoder.decode(body);
            if (!decoder.hasError() && decodedCleanly(text))
                return text;
        }
    }
    return decodeUnlabelled(body);
}

} // namespace Cp1250
