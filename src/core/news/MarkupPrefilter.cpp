#include "news/MarkupPrefilter.h"

#include <array>
#include <cstring>
#include <vector>

namespace MarkupPrefilter {

namespace {

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

enum class Content
{
    Markup, // parsed as usual
    Cut, // raw text the extractor never reads: left out
    Foreign, // svg and math: markup of its own, left out up to the matching end tag
    Kept, // text elements whose content is read (title, textarea)
};

struct TagName
{
    const char *name;
    Content content;
};

const TagName SpecialTags[] = {
    {"script", Content::Cut}, {"style", Content::Cut}, {"iframe", Content::Cut}, {"noembed", Content::Cut},
    {"noframes", Content::Cut}, {"xmp", Content::Cut}, {"template", Content::Foreign}, {"svg", Content::Foreign},
    {"math", Content::Foreign}, {"title", Content::Kept}, {"textarea", Content::Kept},
};

class Scanner
{
public:
    explicit Scanner(const QByteArray &html)
        : m_begin(html.constData())
        , m_end(html.constData() + html.size())
    {
    }

    // Where the tag starting at `at` (just past "<" or "</") ends: past its
    // ">", honouring quoted attribute values; the end of the text when it
    // never closes.
    const char *tagEnd(const char *at, bool &selfClosing) const
    {
        selfClosing = false;
        bool afterEquals = false;
        while (at < m_end) {
            const char c = *at;
            if (c == '>') {
                selfClosing = at > m_begin && at[-1] == '/';
                return at + 1;
            }
            if (afterEquals && (c == '"' || c == '\'')) {
                const void *close = std::memchr(at + 1, c, size_t(m_end - at - 1));
                if (!close)
                    return m_end;
                at = static_cast<const char *>(close) + 1;
                afterEquals = false;
                continue;
            }
            if (c == '=')
                afterEquals = true;
            else if (!isSpace(c))
                afterEquals = false;
            ++at;
        }
        return m_end;
    }

    // The tag name at `at` (letters and digits), lower-cased into `name`.
    const char *tagName(const char *at, char *name, size_t capacity) const
    {
        size_t length = 0;
        while (at < m_end && !isSpace(*at) && *at != '/' && *at != '>') {
            if (length + 1 < capacity)
                name[length++] = lower(*at);
            else
                length = capacity; // kept cut short
            ++at;
        }
        name[length < capacity ? length : capacity - 1] = '\0';
        return at;
    }

    // Whether an end tag "</name" starts at `at`, followed by what ends a
    // tag name.
    bool isEndTag(const char *at, const char *name) const
    {
        const size_t length = std::strlen(name);
        if (m_end - at < qsizetype(length + 2) || at[0] != '<' || at[1] != '/')
            return false;
        for (size_t i = 0; i < length; ++i) {
            if (lower(at[2 + i]) != name[i])
                return false;
        }
        const char *after = at + 2 + length;
        return after == m_end || isSpace(*after) || *after == '/' || *after == '>';
    }

    bool isStartTag(const char *at, const char *name) const
    {
        const size_t length = std::strlen(name);
        if (m_end - at < qsizetype(length + 1) || at[0] != '<')
            return false;
        for (size_t i = 0; i < length; ++i) {
            if (lower(at[1 + i]) != name[i])
                return false;
        }
        const char *after = at + 1 + length;
        return after == m_end || isSpace(*after) || *after == '/' || *after == '>';
    }

    // The first "<" at or after `at`; the end when there is none.
    const char *nextOpen(const char *at) const
    {
        const void *found = std::memchr(at, '<', size_t(m_end - at));
        return found ? static_cast<const char *>(found) : m_end;
    }

    // The start of the end tag that closes a text element; the end of the
    // text when it is missing.
    const char *endOfText(const char *at, const char *name) const
    {
        for (at = nextOpen(at); at < m_end; at = nextOpen(at + 1)) {
            if (isEndTag(at, name))
                return at;
        }
        return m_end;
    }

    // The start of the end tag matching a foreign element (svg, math,
    // template) that may nest in itself.
    const char *endOfForeign(const char *at, const char *name) const
    {
        int depth = 1;
        for (at = nextOpen(at); at < m_end; at = nextOpen(at + 1)) {
            if (isEndTag(at, name)) {
                if (--depth == 0)
                    return at;
            } else if (isStartTag(at, name)) {
                bool selfClosing = false;
                const char *end = tagEnd(at + 1, selfClosing);
                if (!selfClosing)
                    ++depth;
                at = end - 1;
            }
        }
        return m_end;
    }

    // Where the comment starting at `at` ("<!--") ends.
    const char *commentEnd(const char *at) const
    {
        const char *text = at + 4;
        // "<!-->" and "<!--->" are empty comments.
        if (text < m_end && *text == '>')
            return text + 1;
        if (m_end - text >= 2 && text[0] == '-' && text[1] == '>')
            return text + 2;
        for (const char *from = text; from < m_end;) {
            const auto *dash = static_cast<const char *>(std::memchr(from, '-', size_t(m_end - from)));
            if (!dash)
                break;
            // "-->" ends a comment, and so does "--!>".
            if (m_end - dash >= 3 && dash[1] == '-' && dash[2] == '>')
                return dash + 3;
            if (m_end - dash >= 4 && dash[1] == '-' && dash[2] == '!' && dash[3] == '>')
                return dash + 4;
            from = dash + 1;
        }
        return m_end;
    }

    const char *const m_begin;
    const char *const m_end;
};

// Elements that never nest: void ones, and those whose end tag may be left
// out because the next one of their kind ends them.
const char *const FlatTags[] = {
    "area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param", "source", "track", "wbr",
    "keygen", "p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "tbody", "thead", "tfoot", "colgroup",
    "caption", "rb", "rt", "rtc", "rp", "html", "head", "body", "frame", "image",
};

bool isFlat(const char *name)
{
    for (const char *flat : FlatTags) {
        if (std::strcmp(flat, name) == 0)
            return true;
    }
    return false;
}

Content contentOf(const char *name)
{
    for (const TagName &tag : SpecialTags) {
        if (std::strcmp(tag.name, name) == 0)
            return tag.content;
    }
    return Content::Markup;
}

} // namespace

QByteArray strip(const QByteArray &html)
{
    const Scanner scan(html);
    QByteArray out;
    out.reserve(html.size());
    const char *copied = scan.m_begin; // what is not yet copied starts here
    const char *at = scan.nextOpen(copied);
    // The elements open, as the parser would have them (names cut to 31
    // characters); an end tag closes the nearest one of its name.
    std::vector<std::array<char, 32>> open;
    while (at < scan.m_end) {
        const char *next = at + 1;
        if (next < scan.m_end && isAsciiLetter(*next)) {
            char name[32];
            scan.tagName(next, name, sizeof name);
            bool selfClosing = false;
            const char *end = scan.tagEnd(next, selfClosing);
            const Content content = contentOf(name);
            if (std::strcmp(name, "plaintext") == 0)
                break; // everything after it is text
            if (content == Content::Cut || content == Content::Kept
                || (content == Content::Foreign && !selfClosing)) {
                // A script's "/>" does not end it; a foreign element's does.
                const char *close = content == Content::Foreign ? scan.endOfForeign(end, name) : scan.endOfText(end, name);
                if (content == Content::Kept) {
                    at = scan.nextOpen(close);
                    continue;
                }
                out.append(copied, end - copied);
                copied = close;
                at = close;
                continue;
            }
            if (content == Content::Markup && !isFlat(name)) {
                if (open.size() >= size_t(MaxDepth)) {
                    out.append(copied, at - copied);
                    copied = end;
                } else {
                    open.emplace_back();
                    std::memcpy(open.back().data(), name, sizeof name);
                }
            }
            at = scan.nextOpen(end);
            continue;
        }
        if (next < scan.m_end && *next == '/' && next + 1 < scan.m_end && isAsciiLetter(next[1])) {
            char name[32];
            scan.tagName(next + 1, name, sizeof name);
            for (size_t i = open.size(); i > 0; --i) {
                if (std::strcmp(open[i - 1].data(), name) == 0) {
                    open.resize(i - 1);
                    break;
                }
            }
            bool selfClosing = false;
            at = scan.nextOpen(scan.tagEnd(next + 1, selfClosing));
            continue;
        }
        if (scan.m_end - at >= 4 && std::memcmp(at, "<!--", 4) == 0) {
            out.append(copied, at - copied);
            copied = scan.commentEnd(at);
            at = scan.nextOpen(copied);
            continue;
        }
        if (next < scan.m_end && (*next == '!' || *next == '?' || *next == '/')) {
            // A doctype or a bogus comment runs to the next ">".
            const void *close = std::memchr(next, '>', size_t(scan.m_end - next));
            at = close ? scan.nextOpen(static_cast<const char *>(close) + 1) : scan.m_end;
            continue;
        }
        at = scan.nextOpen(next);
    }
    out.append(copied, scan.m_end - copied);
    return out;
}

} // namespace MarkupPrefilter
