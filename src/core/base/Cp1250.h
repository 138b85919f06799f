#pragma once

#include <QByteArray>
#include <QString>

// Central European code page 1250: used only where bytes cross the wire.
namespace Cp1250 {

QString decode(const QByteArray &bytes);
// Characters outside the code page become the substitute byte 0x1A.
QByteArray encode(const QString &text);

// Whether the bytes are valid UTF-8 (no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut off at the end) and hold at least
// one multi-byte sequence. Text in CP1250 with any letter beyond ASCII almost
// never passes; plain ASCII reads the same either way and does not count.
bool isMultiByteUtf8(const QByteArray &bytes);

// A text whose charset nobody declared: UTF-8 when isMultiByteUtf8(),
// otherwise CP1250.
QString decodeUnlabelled(const QByteArray &bytes);

// Decodes a body by the charset its Content-Type names when the body reads
// cleanly under it (no invalid bytes, no C1 control characters); otherwise,
// and when no charset is named or known, as an unlabelled text
// (decodeUnlabelled). Servers that name one charset and send another are
// common.
QString decodeBody(const QByteArray &body, const QByteArray &contentType);

// The charset a Content-Type names, without quotes; empty when none.
QByteArray charsetOf(const QByteArray &contentType);

// Whether decodeBody reads this body as decode(body) does: the Content-Type
// names CP1250 itself, or names no charset (or one that is not known) and
// the body is not multi-byte UTF-8.
bool bodyReadsAsCp1250(const QByteArray &body, const QByteArray &contentType);

} // namespace Cp1250
