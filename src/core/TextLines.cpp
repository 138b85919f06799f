/*
 * Splits text at CR, LF or CR LF, and joins lines by ending each with CR LF.
 */
#include "TextLines.h"

namespace TextLines {

QStringList split(const QString &text)
{
    QStringList lines;
    const qsizetype end = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < end) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            // Skipping the LF makes CR LF one break, so "a\r\nb" gives two lines, not three.
            if (c == u'\r' && i + 1 < end && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // Text that ends with a break gets no extra empty line.
    if (start < end)
        lines.append(text.mid(start, end - start));
    return lines;
}

QString join(const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += QLatin1String("\r\n");
    }
    return text;
}

} // namespace TextLines
