#pragma once

#include <QByteArray>
#include <QStringList>

// Line lists as the bank's answer and the white pages deliver them.
namespace TextLines {

// Splits at CR LF, a lone CR or a lone LF. A break at the very end makes no
// empty item; empty lines in between stay as empty items. Every other
// character, NUL included, belongs to its line: nothing after a NUL is lost.
QStringList split(const QString &text);

// The items, each followed by CR LF.
QString join(const QStringList &lines);

// Rewrites the text in place as join(split(text)) would give it: every CR LF,
// lone CR and lone LF becomes CR LF, and a non-empty text ends with one. The
// byte form does the same to single-byte text.
void normalizeBreaks(QString &text);
void normalizeBreaks(QByteArray &text);

} // namespace TextLines
