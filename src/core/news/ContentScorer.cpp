/*
 * Measures a parsed page in one walk when the scorer is built, then answers questions from what it
 * stored. The walk cuts the text into paragraphs at block boundaries, hands the score of each long
 * enough one to the blocks around it, and adds up letters and link letters per block in m_stats.
 * Link share is applied only when a score is read, because the counts of the enclosing blocks are
 * not complete while paragraphs are being credited. The map is keyed by node pointers, so the
 * parsed tree must outlive the scorer.
 */
#include "news/ContentScorer.h"

#include "news/HtmlDocument.h"
#include "news/TextBlocks.h"

#include <algorithm>
#include <cstring>

namespace {

// A paragraph shorter than this (letters outside links) scores nothing.
constexpr int MinParagraph = 25;

// Class and id words, matched at a word's start ("comments", "navbar").
const char *const NegativeWords[] = {
    "comment", "komentar", "disqus", "related", "povezan", "procitajte", "share", "sharing", "social", "drustven",
    "advert", "reklam", "banner", "promo", "sponsor", "outbrain", "taboola", "newsletter", "subscribe", "cookie",
    "popup", "modal", "breadcrumb", "pagination", "pager", "nav", "menu", "footer", "sidebar", "widget", "login",
    "tags", "rating", "print", "most", "najcitanij", "trending",
};
// Words that must match whole ("ad" is not "adresa", "tag" is not "tagline").
const char *const NegativeWholeWords[] = {"ad", "ads", "adv", "adsense", "dfp", "gpt", "tag", "meta", "aside", "skip"};
// Matched at a word's start like NegativeWords, so one word can be on both sides: "newsletter"
// begins with "news" here and is negative as well. hintWeight settles such cases.
const char *const PositiveWords[] = {"article", "content", "text", "story", "body", "entry", "post", "main", "lead",
                                     "vest", "tekst", "clanak", "news", "single"};

// `word` is not null-terminated, so its length is passed along and checked before the bytes are
// compared.
bool startsWith(const char *word, size_t length, const char *prefix)
{
    const size_t prefixLength = std::strlen(prefix);
    return length >= prefixLength && std::memcmp(word, prefix, prefixLength) == 0;
}

bool equals(const char *word, size_t length, const char *other)
{
    return std::strlen(other) == length && std::memcmp(word, other, length) == 0;
}

// Calls `visit` with every word (lower-case letters and digits) of the
// element's class and id.
template<typename Visit>
void forEachHintWord(const GumboNode *element, Visit &&visit)
{
    // Class and id are split at everything that is not an ASCII letter or digit, so "has-sidebar"
    // gives "has" and "sidebar", and "main_text" gives "main" and "text".
    for (const char *name : {"class", "id"}) {
        const char *value = HtmlDocument::attribute(element, name);
        if (!value)
            continue;
        // Letters past the 32nd are dropped. That changes no match, since the listed words are all
        // much shorter.
        char word[32];
        size_t length = 0;
        // The terminating null is handled like a separator, so the last word is visited before the
        // loop ends.
        for (const char *at = value;; ++at) {
            const char c = *at;
            const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
            if (letter) {
                if (length < sizeof word)
                    word[length++] = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
                continue;
            }
            if (length > 0)
                visit(word, length);
            length = 0;
            if (c == '\0')
                break;
        }
    }
}

bool isNegativeWord(const char *word, size_t length)
{
    for (const char *negative : NegativeWords) {
        if (startsWith(word, length, negative))
            return true;
    }
    for (const char *negative : NegativeWholeWords) {
        if (equals(word, length, negative))
            return true;
    }
    return false;
}

bool isPositiveWord(const char *word, size_t length)
{
    for (const char *positive : PositiveWords) {
        if (startsWith(word, length, positive))
            return true;
    }
    return false;
}

// Letters (UTF-8 characters that are not white space) and commas of a text.
void countText(const char *text, int &letters, int &commas)
{
    for (const char *at = text; *at; ++at) {
        const auto c = static_cast<unsigned char>(*at);
        // UTF-8 continuation bytes have 10 as their top bits. Skipping them counts a character of
        // several bytes once. Digits and punctuation count as letters too: "a, b" gives 3 letters
        // and 1 comma.
        if ((c & 0xC0) == 0x80 || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f')
            continue;
        ++letters;
        if (c == ',')
            ++commas;
    }
}

// The namespace is compared as well, so an element inside svg or math does not pass for the HTML
// element of the same name.
bool isTag(const GumboNode *element, std::initializer_list<GumboTag> tags)
{
    return element->type == GUMBO_NODE_ELEMENT && element->v.element.tag_namespace == GUMBO_NAMESPACE_HTML
        && std::find(tags.begin(), tags.end(), element->v.element.tag) != tags.end();
}

// Elements that are a paragraph themselves: their score goes to the block
// around them.
bool isParagraphElement(const GumboNode *element)
{
    return isTag(element, {GUMBO_TAG_P, GUMBO_TAG_PRE, GUMBO_TAG_LI, GUMBO_TAG_DD, GUMBO_TAG_DT, GUMBO_TAG_ADDRESS,
                           GUMBO_TAG_TD, GUMBO_TAG_TH, GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4,
                           GUMBO_TAG_H5, GUMBO_TAG_H6, GUMBO_TAG_BLOCKQUOTE, GUMBO_TAG_FIGCAPTION, GUMBO_TAG_CAPTION});
}

// The part of a block's starting score that depends on its element, added once by credit. Elements
// in none of the groups, such as body or table, start at 0.
int kindWeight(const GumboNode *element)
{
    if (isTag(element, {GUMBO_TAG_ARTICLE, GUMBO_TAG_MAIN}))
        return 10;
    if (isTag(element, {GUMBO_TAG_DIV}))
        return 5;
    if (isTag(element, {GUMBO_TAG_SECTION, GUMBO_TAG_PRE, GUMBO_TAG_TD, GUMBO_TAG_BLOCKQUOTE}))
        return 3;
    if (isTag(element, {GUMBO_TAG_ADDRESS, GUMBO_TAG_OL, GUMBO_TAG_UL, GUMBO_TAG_DL, GUMBO_TAG_DD, GUMBO_TAG_DT,
                        GUMBO_TAG_LI, GUMBO_TAG_FORM}))
        return -3;
    if (isTag(element, {GUMBO_TAG_H1, GUMBO_TAG_H2, GUMBO_TAG_H3, GUMBO_TAG_H4, GUMBO_TAG_H5, GUMBO_TAG_H6,
                        GUMBO_TAG_TH}))
        return -5;
    return 0;
}

// Only the element's own attributes are looked at. An element inside a hidden one needs no test of
// its own in measure, because the walk does not enter the hidden one.
bool isHidden(const GumboNode *element)
{
    if (HtmlDocument::attribute(element, "hidden"))
        return true;
    const char *ariaHidden = HtmlDocument::attribute(element, "aria-hidden");
    if (ariaHidden && std::strcmp(ariaHidden, "true") == 0)
        return true;
    const char *style = HtmlDocument::attribute(element, "style");
    if (!style)
        return false;
    // Spaces are removed and letters lower-cased first, so that "Display : None" is found as
    // "display:none".
    std::string compact;
    for (const char *at = style; *at; ++at) {
        if (*at != ' ' && *at != '\t' && *at != '\n')
            compact += char(*at >= 'A' && *at <= 'Z' ? *at - 'A' + 'a' : *at);
    }
    return compact.find("display:none") != std::string::npos || compact.find("visibility:hidden") != std::string::npos;
}

} // namespace

// Without a body nothing is measured, m_stats stays empty and mainText returns no blocks.
ContentScorer::ContentScorer(const GumboNode *body, bool useHints)
    : m_useHints(useHints)
{
    if (body)
        measure(body);
}

// Gives 25, 0 or -25. A negative word outweighs a positive one: "article-comments" has both and
// gives 25 - 25 - 25 = -25, the same as "comments" alone.
int ContentScorer::hintWeight(const GumboNode *element)
{
    bool negative = false;
    bool positive = false;
    forEachHintWord(element, [&](const char *word, size_t length) {
        negative = negative || isNegativeWord(word, length);
        positive = positive || isPositiveWord(word, length);
    });
    return (positive ? 25 : 0) - (negative ? 25 : 0) - (negative && positive ? 25 : 0);
}

// Left out of the scoring altogether: never read, navigation and asides,
// and (with hints) what its class or id marks as not the text. The page's
// outer elements always stay: a class like "has-sidebar" on them says
// nothing about the text.
bool ContentScorer::isLeftOut(const GumboNode *element) const
{
    if (TextBlocks::isNeverRead(element) || isTag(element, {GUMBO_TAG_NAV, GUMBO_TAG_ASIDE, GUMBO_TAG_FOOTER})
        || isHidden(element))
        return true;
    if (!m_useHints || isTag(element, {GUMBO_TAG_BODY, GUMBO_TAG_HTML, GUMBO_TAG_MAIN}))
        return false;
    return hintWeight(element) < 0;
}

// `open` holds the elements entered, inline ones too, to add up their letters; `blocks` holds just
// the block elements, to know where a paragraph stands. The walk calls leave only where enter
// returned true, so each push has its pop. Text in a left-out element reaches neither a paragraph
// nor the counts of the blocks around it.
void ContentScorer::measure(const GumboNode *body)
{
    struct Open
    {
        const GumboNode *element;
        int text = 0;
        int linkText = 0;
    };
    std::vector<Open> open;
    std::vector<const GumboNode *> blocks; // the block elements open
    int linkDepth = 0;
    int chunkText = 0;
    int chunkLinkText = 0;
    int chunkCommas = 0;

    // Ends the current paragraph. One with 250 letters outside links and 3 commas scores 1 + 3 + 2
    // = 6; length adds at most 3, reached at 300 letters. The counters are reset even when the
    // paragraph is too short, so short pieces from separate blocks do not add up to one.
    const auto flush = [&] {
        const int ownText = chunkText - chunkLinkText;
        if (ownText >= MinParagraph && !blocks.empty())
            credit(blocks.back(), 1.0 + chunkCommas + std::min(ownText / 100, 3));
        chunkText = chunkLinkText = chunkCommas = 0;
    };

    HtmlDocument::walk(
        body,
        [&](const GumboNode *node) {
            if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA) {
                int letters = 0;
                int commas = 0;
                countText(node->v.text.text, letters, commas);
                chunkText += letters;
                chunkCommas += commas;
                if (linkDepth > 0)
                    chunkLinkText += letters;
                if (!open.empty()) {
                    open.back().text += letters;
                    if (linkDepth > 0)
                        open.back().linkText += letters;
                }
                return false;
            }
            if (node->type != GUMBO_NODE_ELEMENT || isLeftOut(node))
                return false;
            if (!TextBlocks::isInline(node)) {
                // The text so far belongs to the block around this one, so it must be credited
                // before the new block is pushed. Inline elements do not flush: a sentence with a
                // link or bold words stays one paragraph.
                flush();
                blocks.push_back(node);
            } else if (HtmlDocument::isElement(node, GUMBO_TAG_A)) {
                ++linkDepth;
            }
            open.push_back(Open{node});
            return true;
        },
        [&](const GumboNode *node) {
            if (!TextBlocks::isInline(node)) {
                // This must come before the pop, since the flush credits the block on top of the
                // stack.
                flush();
                blocks.pop_back();
            } else if (HtmlDocument::isElement(node, GUMBO_TAG_A)) {
                --linkDepth;
            }
            const Open done = open.back();
            open.pop_back();
            // Passing the counts up on leaving makes each block's numbers cover everything read
            // inside it, inline elements included.
            if (!open.empty()) {
                open.back().text += done.text;
                open.back().linkText += done.linkText;
            }
            if (!TextBlocks::isInline(node)) {
                // credit may have made this entry already, so the counts are set one by one and
                // its score and order are kept.
                Stats &stats = m_stats[node];
                stats.text = done.text;
                stats.linkText = done.linkText;
            }
        });
}

// The block a paragraph stands in takes its score in full, the next one out
// half of it, the three after that less and less.
void ContentScorer::credit(const GumboNode *block, double paragraphScore)
{
    // Text in an li goes to the list and text in a p to the block holding the p, so that
    // paragraphs standing side by side add to one common score.
    const GumboNode *element = isParagraphElement(block) ? block->parent : block;
    for (int level = 0; level < 5 && element && element->type == GUMBO_NODE_ELEMENT; ++level) {
        Stats &stats = m_stats[element];
        // The starting score is added on the first credit alone, however many paragraphs follow.
        // The class and id count here even without hints: a block marked negative is then read,
        // but starts 25 lower.
        if (!stats.scored) {
            stats.scored = true;
            stats.order = m_scored++;
            stats.score = kindWeight(element) + hintWeight(element);
        }
        // The shares from the block outwards are 1, 1/2, 1/6, 1/9 and 1/12, so a paragraph score
        // of 6 gives 6, 3, 1, 0.67 and 0.5.
        stats.score += level == 0 ? paragraphScore : level == 1 ? paragraphScore / 2 : paragraphScore / (level * 3);
        if (HtmlDocument::isElement(element, GUMBO_TAG_BODY))
            break;
        element = element->parent;
    }
}

double ContentScorer::linkDensity(const GumboNode *element) const
{
    const auto found = m_stats.find(element);
    // An element without counted text has density 0, which avoids a division by zero and leaves
    // its score as it is.
    if (found == m_stats.end() || found->second.text == 0)
        return 0;
    return double(found->second.linkText) / found->second.text;
}

double ContentScorer::finalScore(const GumboNode *element, const Stats &stats) const
{
    return stats.score * (1.0 - linkDensity(element));
}

std::vector<const GumboNode *> ContentScorer::mainText() const
{
    const GumboNode *top = nullptr;
    double topScore = 0;
    int topOrder = 0;
    for (const auto &[element, stats] : m_stats) {
        if (!stats.scored)
            continue;
        const double score = finalScore(element, stats);
        // The map has no fixed iteration order, so equal scores are decided by `order` to give the
        // same result each time. The first scored entry is taken whatever its score, so a page
        // with one credited paragraph still gets a block when the score is below zero.
        if (!top || score > topScore || (score == topScore && stats.order < topOrder)) {
            top = element;
            topScore = score;
            topOrder = stats.order;
        }
    }
    if (!top)
        return {};
    // The body has no siblings worth joining, and the parent's child list can be read only when
    // the parent is an element.
    if (HtmlDocument::isElement(top, GUMBO_TAG_BODY) || !top->parent || top->parent->type != GUMBO_NODE_ELEMENT)
        return {top};

    // The siblings that are text as well: scored well enough, or plain text
    // of some length with few links.
    std::vector<const GumboNode *> chosen;
    // A best score of 80 asks 16 of its siblings; below 50 the floor of 10 applies.
    const double threshold = std::max(10.0, topScore * 0.2);
    const GumboVector &siblings = top->parent->v.element.children;
    for (unsigned i = 0; i < siblings.length; ++i) {
        const auto *sibling = static_cast<const GumboNode *>(siblings.data[i]);
        if (sibling == top) {
            chosen.push_back(sibling);
            continue;
        }
        if (sibling->type != GUMBO_NODE_ELEMENT || isLeftOut(sibling) || isBoilerplate(sibling))
            continue;
        const auto found = m_stats.find(sibling);
        if (found == m_stats.end())
            continue;
        const Stats &stats = found->second;
        const bool scoredWell = stats.scored && finalScore(sibling, stats) >= threshold;
        // A sibling with 100 letters, 15 of them in links, joins with 85 outside and a density of
        // 0.15. With 30 in links it has only 70 outside and needs a good score instead.
        const bool plainText = stats.text - stats.linkText >= 80 && linkDensity(sibling) < 0.25;
        if (scoredWell || plainText)
            chosen.push_back(sibling);
    }
    return chosen;
}

bool ContentScorer::isBoilerplate(const GumboNode *element) const
{
    if (isLeftOut(element) || isTag(element, {GUMBO_TAG_FIGURE}))
        return true;
    if (m_useHints && hintWeight(element) < 0)
        return true;
    // Boxes of links: related articles, tags, "read also".
    if (isTag(element, {GUMBO_TAG_DIV, GUMBO_TAG_SECTION, GUMBO_TAG_UL, GUMBO_TAG_OL, GUMBO_TAG_TABLE, GUMBO_TAG_DL})) {
        // Above half link text a box is dropped at any length, between a quarter and a half only
        // when short. With 240 letters, 80 of them linked, the density is 0.33 and 160 remain
        // outside, so it goes; with 600 and 200 it stays.
        const auto found = m_stats.find(element);
        if (found != m_stats.end() && found->second.text > 0) {
            const double density = linkDensity(element);
            return density > 0.5 || (density > 0.25 && found->second.text - found->second.linkText < 200);
        }
    }
    return false;
}
