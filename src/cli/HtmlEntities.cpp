#include "HtmlEntities.h"

namespace {

struct Named
{
    const char *name;
    char16_t character;
};

// The named references a result page uses for its markup characters.
constexpr Named NamedReferences[] = {
    {"amp", u'&'}, {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"apos", u'\''}, {"nbsp", u'\u00A0'},
};

// The character of the reference `body` (between "&" and ";"), or 0.
char32_t characterOf(QStringView body)
{
    if (body.startsWith(u'#')) {
        const bool hex = body.size() > 1 && (body[1] == u'x' || body[1] == u'X');
        const QStringView digits = body.mid(hex ? 2 : 1);
        if (digits.isEmpty() || digits.size() > 8)
            return 0;
        bool ok = false;
        const uint code = digits.toUInt(&ok, hex ? 16 : 10);
        // Signs and spaces are no digits of a reference.
        if (!ok || !digits[0].isLetterOrNumber())
            return 0;
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return 0;
        return char32_t(code);
    }
    // Scraped values come upper-cased in their ASCII letters ("&AMP;").
    for (const Named &named : NamedReferences) {
        if (body.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.character;
    }
    return 0;
}

} // namespace

namespace HtmlEntities {

QString decode(QStringView text)
{
    QString result;
    result.reserve(text.size());
    qsizetype k = 0;
    while (k < text.size()) {
        const qsizetype amp = text.indexOf(u'&', k);
        if (amp < 0)
            break;
        result += text.mid(k, amp - k);
        const qsizetype semicolon = text.indexOf(u';', amp + 1);
        // A reference is short; a lone "&" stays as it is.
        const char32_t character =
            semicolon > amp + 1 && semicolon - amp <= 10 ? characterOf(text.mid(amp + 1, semicolon - amp - 1)) : 0;
        if (character == 0) {
            result += u'&';
            k = amp + 1;
            continue;
        }
        result += QString::fromUcs4(&character, 1);
        k = semicolon + 1;
    }
    result += text.mid(k);
    return result;
}

} // namespace HtmlEntities
