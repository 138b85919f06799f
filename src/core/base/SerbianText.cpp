#include "base/SerbianText.h"

#include <QLocale>

#include <algorithm>
#include <cstdlib>

namespace SerbianText {

namespace {

// Latin for the Serbian Cyrillic capitals U+0400..U+042F; null where the
// letter is not Serbian (the character is then kept).
const char16_t *const CapitalLatin[0x30] = {
    nullptr, nullptr, u"Đ",  nullptr, nullptr, nullptr, nullptr, nullptr, // Ѐ Ё Ђ Ѓ Є Ѕ І Ї
    u"J",    u"Lj",   u"Nj", u"Ć",    nullptr, nullptr, nullptr, u"Dž",   // Ј Љ Њ Ћ Ќ Ѝ Ў Џ
    u"A",    u"B",    u"V",  u"G",    u"D",    u"E",    u"Ž",    u"Z",    // А Б В Г Д Е Ж З
    u"I",    nullptr, u"K",  u"L",    u"M",    u"N",    u"O",    u"P",    // И Й К Л М Н О П
    u"R",    u"S",    u"T",  u"U",    u"F",    u"H",    u"C",    u"Č",    // Р С Т У Ф Х Ц Ч
    u"Š",    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, // Ш Щ Ъ Ы Ь Э Ю Я
};

// Index into CapitalLatin for a Serbian Cyrillic letter of either case, or -1.
int capitalIndex(char16_t c)
{
    if (c >= 0x0400 && c <= 0x042F)
        return c - 0x0400;
    if (c >= 0x0430 && c <= 0x044F) // а..я
        return c - 0x0430 + 0x10;
    if (c >= 0x0450 && c <= 0x045F) // ѐ..џ
        return c - 0x0450;
    return -1;
}

bool isCapitalLetter(QChar c)
{
    return c.isLetter() && c.isUpper();
}

} // namespace

QString toLatin(const QString &text)
{
    QString latin;
    latin.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const int index = capitalIndex(c.unicode());
        const char16_t *mapped = index >= 0 ? CapitalLatin[index] : nullptr;
        if (!mapped) {
            latin.append(c);
            continue;
        }
        QString letters = QString::fromUtf16(mapped);
        if (!c.isUpper()) {
            letters = letters.toLower();
        } else if (letters.size() == 2) {
            // "ЉУБА" is "LJUBA", "Љуба" is "Ljuba", "ЏЏ" is "DŽDŽ".
            const bool nextCapital = i + 1 < text.size() && isCapitalLetter(text.at(i + 1));
            const bool nextLetter = i + 1 < text.size() && text.at(i + 1).isLetter();
            const bool previousCapital = i > 0 && isCapitalLetter(text.at(i - 1));
            if (nextCapital || (!nextLetter && previousCapital))
                letters = letters.toUpper();
        }
        latin.append(letters);
    }
    return latin;
}

QString folded(const QString &text, Diacritics diacritics)
{
    QString lower = toLatin(text).toLower();
    QString result;
    result.reserve(lower.size() + 4);
    for (const QChar c : std::as_const(lower)) {
        switch (c.unicode()) {
        // The single-character digraphs of Latin Serbo-Croatian (Ǆ ǅ ǆ Ǉ ǈ ǉ Ǌ ǋ ǌ)
        // compare as their two letters.
        case 0x01C6:
            result.append(diacritics == Diacritics::Ignore ? u"dz" : u"dž");
            continue;
        case 0x01C9:
            result.append(u"lj");
            continue;
        case 0x01CC:
            result.append(u"nj");
            continue;
        default:
            break;
        }
        if (diacritics == Diacritics::Ignore) {
            switch (c.unicode()) {
            case u'č':
            case u'ć':
                result.append(u'c');
                continue;
            case u'š':
                result.append(u's');
                continue;
            case u'ž':
                result.append(u'z');
                continue;
            case u'đ':
                result.append(u"dj");
                continue;
            default:
                break;
            }
        }
        result.append(c);
    }
    return result;
}

bool equalFolded(const QString &a, const QString &b)
{
    return folded(a) == folded(b);
}

QString upper(const QString &text)
{
    return text.toUpper();
}

QCollator collator()
{
    QCollator collator{QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

void sort(QStringList &texts)
{
    const QCollator order = collator();
    std::stable_sort(texts.begin(), texts.end(),
                     [&order](const QString &a, const QString &b) { return order.compare(a, b) < 0; });
}

QString countForm(int count, const QString &one, const QString &few, const QString &many)
{
    const int lastTwo = std::abs(count) % 100;
    const int last = lastTwo % 10;
    if (lastTwo >= 11 && lastTwo <= 14)
        return many;
    if (last == 1)
        return one;
    if (last >= 2 && last <= 4)
        return few;
    return many;
}

} // namespace SerbianText
