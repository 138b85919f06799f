#pragma once

#include <QByteArray>
#include <QString>

// Central European code page 1250: used only where bytes cross the wire.
namespace Cp1250 {

QString decode(const QByteArray &bytes);
// Characters outside the code page become the substitute byte 0x1A.
QByteArray encode(const QString &text);

// Decodes a body by the charset its Content-Type names, CP1250 when none.
QString decodeBody(const QByteArray &body, const QByteArray &contentType);

} // namespace Cp1250
