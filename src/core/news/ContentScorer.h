#pragma once

#include <gumbo.h>

#include <unordered_map>
#include <vector>

// Finds the block of a parsed page that holds its main text, by a content
// score: every run of text of 25 letters or more outside links (a
// paragraph) scores by its length and its commas, credited in full to the
// block it stands in and in shares to the blocks around that; a block's
// score is then weighted by its kind, by what its class and id say
// (article, content, text, story ... against comment, nav, menu, footer,
// related, share, ad, banner, promo ...), and by how little of its text is
// link text. The best block wins, and its siblings that are text too (a lead
// above it, a second part after an ad) join it.
class ContentScorer
{
public:
    // With `useHints` set, blocks whose class or id marks them as
    // navigation, comments, ads and the like take no part.
    ContentScorer(const GumboNode *body, bool useHints);

    // The blocks of the main text in document order; empty when the page
    // has no paragraph at all (a page of links).
    std::vector<const GumboNode *> mainText() const;

    // Whether the reader passes over `element` inside the main text:
    // navigation, asides, figures, hidden parts, boxes marked as comments,
    // ads or related articles, and blocks that are mostly links.
    bool isBoilerplate(const GumboNode *element) const;

    // What the class and id of `element` say: above zero content, below
    // zero navigation, ads, comments and the like.
    static int hintWeight(const GumboNode *element);

private:
    struct Stats
    {
        int text = 0; // letters, without spaces
        int linkText = 0;
        double score = 0; // paragraph credit
        bool scored = false;
        int order = 0; // when it was first scored: ties go to the earlier
    };

    void measure(const GumboNode *body);
    void credit(const GumboNode *block, double paragraphScore);
    double finalScore(const GumboNode *element, const Stats &stats) const;
    double linkDensity(const GumboNode *element) const;
    bool isLeftOut(const GumboNode *element) const;

    bool m_useHints;
    std::unordered_map<const GumboNode *, Stats> m_stats;
    int m_scored = 0;
};
