#include "base/SerbianScript.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace SerbianScript {

namespace {

// Parts of a text that stay as they are, each matched where the scan stands.
const QRegularExpression &protectedPart()
{
    static const QRegularExpression pattern(
        QStringLiteral(
            // Placeholders: %1, %L1, %n, QProgressBar's %v %m %p, printf's %.2f.
            "%(?:L?\\d{1,2}|[nvmp]|\\.?\\d*[dfsxg])"
            // HTML tags, comments and entities.
            "|</?[A-Za-z][^<>]*>|<!--.*?-->"
            "|&(?:#\\d+|#x[0-9A-Fa-f]+|[A-Za-z][A-Za-z0-9]*);"
            // A literal ampersand written for a label ("&&").
            "|&&"
            // Addresses: URLs, e-mail, host and file names, name filters.
            "|(?:https?|ftp|file|mailto):[^\\s<>\"“”„]+"
            "|www\\.[^\\s<>\"“”„]+"
            "|[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}"
            "|\\*(?:\\.[A-Za-z0-9]+)?"
            "|[A-Za-z0-9_-]+(?:\\.[A-Za-z0-9_-]+)*\\.[A-Za-z][A-Za-z0-9]*(?![\\p{L}])"
            // Code points ("U+0161").
            "|U\\+"
            // Date and time patterns: letters of QDate/QTime formats, one of them
            // doubled, joined by separators ("dd.MM.yyyy.", "HH:mm:ss").
            "|(?<![\\p{L}\\p{N}])(?=[dMyHhmsz.:/-]*(?:dd|MM|yy|HH|hh|mm|ss))"
            "[dMyHhmsz]+(?:[.:/-]+[dMyHhmsz]+)+\\.?(?![\\p{L}\\p{N}])"),
        QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == u'-' || c == u'_';
}

// Walks the text: `kept` gets the parts that stay as they are (protected
// parts and characters between words), `word` every word.
void scan(const QString &text, const std::function<void(QStringView)> &kept,
          const std::function<void(QStringView)> &word)
{
    const QRegularExpression &pattern = protectedPart();
    qsizetype i = 0;
    while (i < text.size()) {
        const bool wordStart = i == 0 || !text.at(i - 1).isLetterOrNumber();
        const QRegularExpressionMatch match
            = pattern.match(text, i, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        // An address or pattern only counts from the start of a word ("a.b"
        // inside "xa.b" is part of that word); tags, entities and
        // placeholders count anywhere.
        const bool startsAnywhere = text.at(i) == u'%' || text.at(i) == u'<' || text.at(i) == u'&';
        if (match.hasMatch() && match.capturedLength() > 0 && (wordStart || startsAnywhere)) {
            kept(QStringView(text).mid(i, match.capturedLength()));
            i += match.capturedLength();
            continue;
        }
        if (!isWordCharacter(text.at(i))) {
            kept(QStringView(text).mid(i, 1));
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < text.size() && isWordCharacter(text.at(end)))
            ++end;
        word(QStringView(text).mid(i, end - i));
        i = end;
    }
}

// The Cyrillic of one Latin letter, or nothing for a character that is
// not a letter of the map. q, w, x and y are letters of foreign words,
// written down as Serbian says them ("web" → "веб").
std::optional<QString> cyrillicLetter(QChar c)
{
    static const QString latin = QStringLiteral("abcčćdđefghijklmnoprsštuvzžqwxy");
    static const QStringList cyrillic
        = QStringLiteral("а б ц ч ћ д ђ е ф г х и ј к л м н о п р с ш т у в з ж к в кс и").split(u' ');
    const qsizetype index = latin.indexOf(c.toLower());
    if (index < 0)
        return std::nullopt;
    const QString letter = cyrillic.at(index);
    // A capital gives a capital first letter ("X" → "Кс").
    return c.isUpper() ? letter.left(1).toUpper() + letter.mid(1) : letter;
}

// Words in which a "dž" or "nj" is two letters: a prefix ending in "d"
// before a word starting with "ž" (nad-živeti, pod-žanr, od-žaliti), and
// "n" + "j" at a word's seam (in-jekcija, kon-jugacija, van-jezički).
bool isSeam(const QString &lowerWord, qsizetype at)
{
    static const QStringList dPrefixes = {QStringLiteral("nad"),  QStringLiteral("pod"),   QStringLiteral("od"),
                                          QStringLiteral("pred"), QStringLiteral("ispod"), QStringLiteral("iznad")};
    static const QStringList njSeams
        = {QStringLiteral("injek"), QStringLiteral("konjug"), QStringLiteral("konjunk"), QStringLiteral("vanjez")};
    if (lowerWord.at(at) == u'd') {
        for (const QString &prefix : dPrefixes) {
            if (at == prefix.size() - 1 && lowerWord.startsWith(prefix))
                return true;
        }
        return false;
    }
    for (const QString &seam : njSeams) {
        const qsizetype found = lowerWord.indexOf(seam);
        if (found >= 0 && at == found + seam.indexOf(QStringLiteral("nj")))
            return true;
    }
    return false;
}

QString wordToCyrillic(QStringView word)
{
    const QString lower = word.toString().toLower();
    QString result;
    result.reserve(word.size());
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (i + 1 < word.size()) {
            const QChar next = word.at(i + 1);
            const char16_t first = lower.at(i).unicode();
            const char16_t second = lower.at(i + 1).unicode();
            // A digraph is lower-lower, Capital-lower or CAPITAL-CAPITAL.
            const bool sameCase = c.isUpper() || next.isLower();
            const char16_t *digraph = nullptr;
            if (first == u'l' && second == u'j')
                digraph = c.isUpper() ? u"Љ" : u"љ";
            else if (first == u'n' && second == u'j')
                digraph = c.isUpper() ? u"Њ" : u"њ";
            else if (first == u'd' && second == u'ž')
                digraph = c.isUpper() ? u"Џ" : u"џ";
            if (digraph && sameCase && !isSeam(lower, i)) {
                result.append(QString::fromUtf16(digraph));
                ++i;
                continue;
            }
        }
        result.append(cyrillicLetter(c).value_or(QString(c)));
    }
    return result;
}

bool isKept(QStringView word)
{
    const QStringList &kept = keptInLatin();
    return kept.contains(word.toString());
}

bool isLatinLetter(QChar c)
{
    return c.isLetter() && c.script() == QChar::Script_Latin;
}

} // namespace

Script fromSettingValue(const QString &value, bool *known)
{
    const QString name = value.trimmed().toLower();
    const bool cyrillic = name == QStringLiteral("cirilica") || name == QStringLiteral("ćirilica");
    if (known)
        *known = cyrillic || name == QStringLiteral("latinica");
    return cyrillic ? Script::Cyrillic : Script::Latin;
}

Script choose(const QString &localeName, std::optional<Script> setting)
{
    if (setting)
        return *setting;
    // language[_territory][.codeset][@modifier], or language_Script_territory.
    QString name = localeName.trimmed();
    QString modifier;
    const qsizetype at = name.indexOf(u'@');
    if (at >= 0) {
        modifier = name.mid(at + 1).toLower();
        name.truncate(at);
    }
    const qsizetype dot = name.indexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    const QStringList parts = name.replace(u'-', u'_').split(u'_');
    if (parts.constFirst().toLower() != QStringLiteral("sr"))
        return Script::Latin;
    if (modifier == QStringLiteral("latin"))
        return Script::Latin;
    if (modifier == QStringLiteral("cyrillic"))
        return Script::Cyrillic;
    for (const QString &part : parts.mid(1)) {
        if (part.compare(QStringLiteral("Latn"), Qt::CaseInsensitive) == 0)
            return Script::Latin;
        if (part.compare(QStringLiteral("Cyrl"), Qt::CaseInsensitive) == 0)
            return Script::Cyrillic;
    }
    // Serbian as written in Montenegro defaults to Latin (glibc's sr_ME).
    if (parts.size() > 1 && parts.constLast().compare(QStringLiteral("ME"), Qt::CaseInsensitive) == 0)
        return Script::Latin;
    return Script::Cyrillic;
}

QString systemLocaleName()
{
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return QStringLiteral("C");
}

QString toCyrillic(const QString &latin)
{
    QString result;
    result.reserve(latin.size());
    scan(
        latin, [&result](QStringView part) { result.append(part); },
        [&result](QStringView word) {
            if (isKept(word)) {
                result.append(word);
                return;
            }
            // "SQLite-baza": each part of a hyphenated word on its own.
            const QList<QStringView> parts = word.split(u'-');
            for (qsizetype k = 0; k < parts.size(); ++k) {
                if (k > 0)
                    result.append(u'-');
                result.append(isKept(parts.at(k)) ? parts.at(k).toString() : wordToCyrillic(parts.at(k)));
            }
        });
    return result;
}

QStringList latinWords(const QString &text)
{
    QStringList found;
    scan(
        text, [](QStringView) {},
        [&found](QStringView word) {
            if (isKept(word))
                return;
            for (const QStringView part : word.split(u'-')) {
                if (!isKept(part) && std::any_of(part.begin(), part.end(), isLatinLetter))
                    found << part.toString();
            }
        });
    return found;
}

// International abbreviations and product names: the Cyrillic press and the
// National Bank's own Cyrillic pages write them in Latin (currency codes
// are ISO 4217 codes, not words). Serbian abbreviations such as NBS are
// written in Cyrillic (НБС), and so is B92 (Б92).
const QStringList &keptInLatin()
{
    static const QStringList words = {
        QStringLiteral("RSS"),   QStringLiteral("CSV"),    QStringLiteral("URL"),        QStringLiteral("HTTP"),
        QStringLiteral("HTTPS"), QStringLiteral("HTML"),   QStringLiteral("XML"),        QStringLiteral("JSON"),
        QStringLiteral("SQL"),   QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), QStringLiteral("Qt"),
        QStringLiteral("UTF"),   QStringLiteral("NUL"),    QStringLiteral("RSD"),        QStringLiteral("EUR"),
        QStringLiteral("USD"),   QStringLiteral("e-mail"), QStringLiteral("PDF"),        QStringLiteral("PNG"),
        QStringLiteral("SVG"),
    };
    return words;
}

} // namespace SerbianScript
