#include "news/PubDate.h"

namespace {

struct MonthName
{
    const char *name;
    int number;
};

// The feed's own table: May and October in Serbian, the rest in English.
const MonthName FeedMonths[] = {
    {"Jan", 1}, {"Feb", 2}, {"Mar", 3}, {"Apr", 4}, {"Maj", 5}, {"Jun", 6},
    {"Jul", 7}, {"Aug", 8}, {"Sep", 9}, {"Okt", 10}, {"Nov", 11}, {"Dec", 12},
};

int monthNumber(const QString &name, bool acceptEnglish)
{
    for (const MonthName &month : FeedMonths) {
        if (name == QLatin1String(month.name))
            return month.number;
    }
    if (acceptEnglish) {
        if (name == QLatin1String("May"))
            return 5;
        if (name == QLatin1String("Oct"))
            return 10;
    }
    return 0;
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A small cursor over the date text; every reader returns false when the text
// does not hold what it expects.
class Cursor
{
public:
    explicit Cursor(const QString &text)
        : m_text(text)
    {
    }

    bool atEnd() const { return m_pos >= m_text.size(); }
    QChar current() const { return atEnd() ? QChar() : m_text.at(m_pos); }

    // Skips whitespace and tells whether there was any.
    bool skipSpace()
    {
        const qsizetype start = m_pos;
        while (!atEnd() && current().isSpace())
            ++m_pos;
        return m_pos > start;
    }

    // A run of minDigits to maxDigits digits, not followed by another digit.
    bool number(int minDigits, int maxDigits, int *value)
    {
        int digits = 0;
        int result = 0;
        while (!atEnd() && isDigit(current())) {
            if (++digits > maxDigits)
                return false;
            result = result * 10 + (current().unicode() - '0');
            ++m_pos;
        }
        if (digits < minDigits)
            return false;
        *value = result;
        return true;
    }

    bool letters(QString *word)
    {
        const qsizetype start = m_pos;
        while (!atEnd() && current().isLetter())
            ++m_pos;
        *word = m_text.mid(start, m_pos - start);
        return m_pos > start;
    }

    bool expect(char c)
    {
        if (current() != QLatin1Char(c))
            return false;
        ++m_pos;
        return true;
    }

    qsizetype position() const { return m_pos; }
    void setPosition(qsizetype pos) { m_pos = pos; }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
};

} // namespace

PubDateParts SplitPubDate(const QString &pubDate)
{
    PubDateParts parts;
    parts.day = pubDate.mid(5, 2);
    parts.month = pubDate.mid(8, 3);
    parts.year = pubDate.mid(12, 4);
    parts.time = pubDate.mid(17, 8);
    const QString number = pubDateMonthNumber(parts.month);
    if (!number.isEmpty())
        parts.month = number;
    return parts;
}

QString pubDateMonthNumber(const QString &abbreviation)
{
    const int number = monthNumber(abbreviation, false);
    if (number == 0)
        return QString();
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

namespace {

// The fixed-place reading: two-digit day, month by the table, four-digit
// year and the time with seconds, at the places SplitPubDate cuts.
PublicationTime readFixedPlaces(const QString &pubDate)
{
    const PubDateParts parts = SplitPubDate(pubDate);
    PublicationTime result;
    result.date = QDate::fromString(parts.day + QLatin1Char('-') + parts.month + QLatin1Char('-') + parts.year,
                                    QStringLiteral("dd-MM-yyyy"));
    result.time = QTime::fromString(parts.time, QStringLiteral("HH:mm:ss"));
    return result.isValid() ? result : PublicationTime();
}

PublicationTime readFields(const QString &pubDate)
{
    const PublicationTime invalid;
    Cursor cursor(pubDate);
    cursor.skipSpace();

    // Optional weekday: a word and a comma. Its name is not checked, as the
    // fixed-place reading never looked at it either.
    const qsizetype start = cursor.position();
    QString word;
    if (cursor.letters(&word)) {
        if (!cursor.expect(','))
            cursor.setPosition(start);
        else
            cursor.skipSpace();
    }

    int day = 0;
    int year = 0;
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    QString month;
    if (!cursor.number(1, 2, &day) || !cursor.skipSpace())
        return invalid;
    if (!cursor.letters(&month) || !cursor.skipSpace())
        return invalid;
    const int monthValue = monthNumber(month, true);
    if (monthValue == 0)
        return invalid;
    if (!cursor.number(4, 4, &year) || !cursor.skipSpace())
        return invalid;
    if (!cursor.number(1, 2, &hours) || !cursor.expect(':') || !cursor.number(2, 2, &minutes))
        return invalid;
    if (cursor.expect(':') && !cursor.number(2, 2, &seconds))
        return invalid;
    // The zone, if any, must stand apart from the time; it is not read.
    if (!cursor.atEnd() && !cursor.skipSpace())
        return invalid;

    PublicationTime result;
    result.date = QDate(year, monthValue, day);
    result.time = QTime(hours, minutes, seconds);
    if (!result.isValid())
        return invalid;
    return result;
}

} // namespace

PublicationTime ReadPubDate(const QString &pubDate)
{
    const PublicationTime byFields = readFields(pubDate);
    if (byFields.isValid())
        return byFields;
    // Whatever the fixed places read stays readable.
    return readFixedPlaces(pubDate);
}
