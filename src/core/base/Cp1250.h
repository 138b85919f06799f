#pragma once

#include <QByteArray>
#include <QString>

// Central European code page 1250: used only where bytes cross the wire.
namespace Cp1250 {

QString decode(const QByteArray &bytes);
// Characters outside the code page become the substitute byte 0x1A.
QByteArray encode(const QString &text);

// Decodes a body by the charset its Content-Type names when the body reads
// cleanly under it (no invalid bytes, no C1 control characters); otherwise,
// and when no charset is named or known, as CP1250. Servers that name one
// charset and send another are common.
QString decodeBody(const QByteArray &body, const QByteArray &contentType);

// The charset a Content-Type names, without quotes; empty when none.
QByteArray charsetOf(const QByteArray &contentType);

// Whether decodeBody reads every body of this Content-Type as decode(body)
// does: no charset, CP1250 itself, or one that is not known.
bool bodyReadsAsCp1250(const QByteArray &contentType);

} // namespace Cp1250
