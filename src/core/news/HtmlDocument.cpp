/*
 * Parses a page with gumbo into memory taken from an arena, and offers lookups in the resulting
 * tree. The constructor gives gumbo the arena through its allocator callbacks, so the tree and the
 * output structure both live there. Nodes and attribute values handed out are therefore valid only
 * as long as the document.
 */
#include "news/HtmlDocument.h"

#include <algorithm>
#include <cstring>
#include <vector>

class HtmlDocument::Arena
{
public:
    void *allocate(size_t size)
    {
        // Sizes are rounded up to a multiple of 16 (20 becomes 32), which keeps the next piece
        // aligned.
        size = (size + Alignment - 1) & ~(Alignment - 1);
        if (size > m_left) {
            // Chunks grow with the page, so a summary takes a few kilobytes
            // and a large page few chunks.
            const size_t chunk = std::max(size, std::min(MaxChunk, MinChunk << std::min<size_t>(m_chunks.size(), 8)));
            m_chunks.emplace_back(new char[chunk]);
            m_next = m_chunks.back().get();
            m_left = chunk;
            m_used += chunk;
        }
        void *memory = m_next;
        m_next += size;
        m_left -= size;
        return memory;
    }

    size_t used() const { return m_used; }

private:
    static constexpr size_t Alignment = 16;
    static constexpr size_t MinChunk = 16 * 1024;
    static constexpr size_t MaxChunk = 1024 * 1024;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    char *m_next = nullptr;
    size_t m_left = 0;
    size_t m_used = 0;
};

void *HtmlDocument::allocate(void *arena, size_t size)
{
    return static_cast<Arena *>(arena)->allocate(size);
}

void HtmlDocument::release(void *, void *)
{
    // Everything goes with the arena.
}

HtmlDocument::HtmlDocument(const QByteArray &utf8)
    : m_arena(std::make_unique<Arena>())
    , m_utf8(utf8)
{
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = allocate;
    options.deallocator = release;
    // gumbo passes this pointer as the first argument of both callbacks.
    options.userdata = m_arena.get();
    // Parse errors are not wanted; recording them costs time and memory.
    options.max_errors = 0;
    // The member is parsed, not the argument, because the tree points into these bytes.
    m_output = gumbo_parse_with_options(&options, m_utf8.constData(), size_t(m_utf8.size()));
}

// The arena frees the tree; gumbo_destroy_output is never called (see above).
HtmlDocument::~HtmlDocument() = default;

const GumboNode *HtmlDocument::head() const
{
    const GumboNode *root = m_output->root;
    const GumboVector &children = root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (isElement(child, GUMBO_TAG_HEAD))
            return child;
    }
    return nullptr;
}

// Null when the root has no body, as on a frameset page; callers must check.
const GumboNode *HtmlDocument::body() const
{
    const GumboNode *root = m_output->root;
    const GumboVector &children = root->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        const auto *child = static_cast<const GumboNode *>(children.data[i]);
        if (isElement(child, GUMBO_TAG_BODY))
            return child;
    }
    return nullptr;
}

// Counts whole chunks, including their unused ends.
size_t HtmlDocument::bytesUsed() const
{
    return m_arena->used();
}

bool HtmlDocument::isElement(const GumboNode *node, GumboTag tag)
{
    return node->type == GUMBO_NODE_ELEMENT && node->v.element.tag == tag
        && node->v.element.tag_namespace == GUMBO_NAMESPACE_HTML;
}

const char *HtmlDocument::attribute(const GumboNode *node, const char *name)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return nullptr;
    const GumboAttribute *found = gumbo_get_attribute(&node->v.element.attributes, name);
    return found ? found->value : nullptr;
}
