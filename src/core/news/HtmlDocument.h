#pragma once

#include <QByteArray>
#include <QString>

#include <gumbo.h>

#include <memory>

// A web page or an HTML fragment parsed by gumbo, the HTML5 parser, as a
// browser parses it: any bytes give a tree (<html> with <head> and <body>).
//
// The tree lives in an arena of its own that goes as a whole with the
// document. gumbo frees its tree by recursion, which a page nested a few
// hundred thousand levels deep (a few megabytes of "<b>") would take past the
// end of the stack; the arena is also quicker than a malloc per node.
class HtmlDocument
{
public:
    explicit HtmlDocument(const QByteArray &utf8);
    ~HtmlDocument();
    HtmlDocument(const HtmlDocument &) = delete;
    HtmlDocument &operator=(const HtmlDocument &) = delete;

    const GumboNode *head() const;
    const GumboNode *body() const;

    // The arena's size: what the tree took.
    size_t bytesUsed() const;

    static bool isElement(const GumboNode *node, GumboTag tag);
    // An attribute's value as gumbo decoded it; null when it is missing.
    static const char *attribute(const GumboNode *node, const char *name);
    // Visits `top` and what is inside it in document order without
    // recursion (a page may nest deeper than the stack allows): enter(node)
    // for every node, returning whether to go inside it; leave(node) after
    // the inside of each node whose enter returned true.
    template<typename Enter, typename Leave>
    static void walk(const GumboNode *top, Enter &&enter, Leave &&leave)
    {
        const GumboNode *node = top;
        bool descend = enter(node);
        for (;;) {
            if (descend && hasChildren(node)) {
                node = static_cast<const GumboNode *>(node->v.element.children.data[0]);
                descend = enter(node);
                continue;
            }
            if (descend)
                leave(node);
            for (;;) {
                if (node == top)
                    return;
                const GumboNode *parent = node->parent;
                const unsigned index = unsigned(node->index_within_parent) + 1;
                if (index < parent->v.element.children.length) {
                    node = static_cast<const GumboNode *>(parent->v.element.children.data[index]);
                    descend = enter(node);
                    break;
                }
                node = parent;
                leave(node);
            }
        }
    }

    static bool hasChildren(const GumboNode *node)
    {
        return (node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE)
            && node->v.element.children.length > 0;
    }

private:
    class Arena;
    static void *allocate(void *arena, size_t size);
    static void release(void *arena, void *memory);

    std::unique_ptr<Arena> m_arena;
    QByteArray m_utf8; // gumbo points into it
    GumboOutput *m_output = nullptr;
};
