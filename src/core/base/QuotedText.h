#pragma once

#include <QString>
#include <QStringView>

// Outside text (a field of a rate list, a feed's date, a link of a result
// page, a directory entry) as an error message quotes it: never longer than
// about a line, and never with characters that end or garble the message.
namespace QuotedText {

// How many characters of outside text a message shows.
constexpr qsizetype MaxChars = 80;

// The text cut to `maxChars` characters with "…" appended when it is longer
// (a surrogate pair is never split). Control characters (codes 0 to 31 and
// 127) are shown by their visible symbols, "␀" for NUL, so a NUL cannot end
// the message early and a line break cannot split it.
QString excerpt(QStringView text, qsizetype maxChars = MaxChars);

} // namespace QuotedText
