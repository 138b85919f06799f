/*
 * Turns outside text into a short quotation by cutting it first and then replacing control
 * characters one for one.
 */
#include "base/QuotedText.h"

namespace QuotedText {

QString excerpt(QStringView text, qsizetype maxChars)
{
    // Keeps `length - 1` a valid index in the surrogate check below, even for a zero or negative
    // limit.
    if (maxChars < 1)
        maxChars = 1;
    qsizetype length = text.size();
    const bool cut = length > maxChars;
    if (cut) {
        length = maxChars;
        if (text.at(length - 1).isHighSurrogate())
            --length;
    }
    QString quoted;
    quoted.reserve(length + 1);
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20)
            quoted.append(QChar(char16_t(0x2400 + c)));
        else if (c == 0x7F)
            quoted.append(QChar(char16_t(0x2421)));
        else
            quoted.append(QChar(c));
    }
    if (cut)
        quoted.append(QChar(0x2026));
    return quoted;
}

} // namespace QuotedText
