/*
 * Turns text with mixed line breaks into a list of lines and back into text with CR LF breaks. The
 * two public normalizeBreaks overloads share one template, which counts the characters missing,
 * grows the text once and fills it from the back. It recognises the same three breaks as split, so
 * a change to one must be made in the other.
 */
#include "base/TextLines.h"

namespace {

// Grows the text only when a break must be rewritten or added, and then in
// place from the back, so no second copy of a large text is made.
template <typename Text, typename Ch>
void normalizeBreaksOf(Text &text)
{
    const qsizetype size = text.size();
    if (size == 0)
        return;
    qsizetype extra = 0;
    {
        const Ch *data = reinterpret_cast<const Ch *>(text.constData());
        for (qsizetype i = 0; i < size; ++i) {
            if (data[i] == Ch('\r')) {
                if (i + 1 < size && data[i + 1] == Ch('\n'))
                    ++i;
                else
                    ++extra;
            } else if (data[i] == Ch('\n')) {
                ++extra;
            }
        }
        // An unended last line needs both CR and LF: "a\nb" counts 1 for the lone LF and 2 here,
        // growing from 3 to 6.
        if (data[size - 1] != Ch('\r') && data[size - 1] != Ch('\n'))
            extra += 2;
    }
    if (extra == 0)
        return;
    text.resize(size + extra);
    // Taken only after the resize, which may move the buffer.
    Ch *data = reinterpret_cast<Ch *>(text.data());
    qsizetype to = size + extra;
    if (data[size - 1] != Ch('\r') && data[size - 1] != Ch('\n')) {
        data[--to] = Ch('\n');
        data[--to] = Ch('\r');
    }
    // Once to equals from + 1, everything before it is already in place. In "a\nb" the loop stops
    // at "a", which never moves.
    for (qsizetype from = size - 1; from >= 0 && to > from + 1; --from) {
        const Ch c = data[from];
        if (c == Ch('\n')) {
            data[--to] = Ch('\n');
            if (from > 0 && data[from - 1] == Ch('\r'))
                --from;
            data[--to] = Ch('\r');
        } else if (c == Ch('\r')) {
            data[--to] = Ch('\n');
            data[--to] = Ch('\r');
        } else {
            data[--to] = c;
        }
    }
}

} // namespace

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
            if (c == u'\r' && i + 1 < end && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    // After a closing break start equals end, so no empty item is added.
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

void normalizeBreaks(QString &text)
{
    normalizeBreaksOf<QString, char16_t>(text);
}

void normalizeBreaks(QByteArray &text)
{
    normalizeBreaksOf<QByteArray, char>(text);
}

} // namespace TextLines
