/*
 * Reads a parsed HTML tree into a flat list of text blocks and writes that list as reduced HTML or
 * as plain text. Each element is first reduced to a role; the Reader then follows the walk,
 * opening and closing blocks, containers and formats as elements are entered and left. A block
 * carries its own path of containers, outermost first, whose ids let the writers tell whether two
 * neighbouring blocks share a list, item or quote. Output tags come from these roles and not from
 * the source, so attributes other than an accepted link address are lost.
 */
#include "news/TextBlocks.h"

#include "news/HtmlDocument.h"

#include <QStringList>

#include <algorithm>

namespace TextBlocks {

namespace {

// What an element means to the reader. enter() and leave() both switch on it, so a role that opens
// something in one needs its counterpart in the other.
enum class Role
{
    Never,
    Paragraph,
    Heading,
    Preformatted,
    Block, // no text of its own, but a block boundary (div, table cells ...)
    List,
    OrderedList,
    ListItem,
    Quote,
    Break,
    Bold,
    Italic,
    Link,
    Inline, // its text counts, the element itself does not (span, font ...)
};

// An unlisted tag counts as Inline, so its text is kept; a tag whose content must not show has to
// be named under Never.
Role roleOf(const GumboNode *element)
{
    // Elements of foreign namespaces are dropped before their tag is looked at, whatever that tag
    // is.
    if (element->type == GUMBO_NODE_TEMPLATE || element->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return Role::Never;
    switch (element->v.element.tag) {
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_IFRAME:
    case GUMBO_TAG_OBJECT:
    case GUMBO_TAG_EMBED:
    case GUMBO_TAG_APPLET:
    case GUMBO_TAG_PARAM:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_IMAGE:
    case GUMBO_TAG_VIDEO:
    case GUMBO_TAG_AUDIO:
    case GUMBO_TAG_SOURCE:
    case GUMBO_TAG_TRACK:
    case GUMBO_TAG_CANVAS:
    case GUMBO_TAG_MAP:
    case GUMBO_TAG_AREA:
    case GUMBO_TAG_FORM:
    case GUMBO_TAG_INPUT:
    case GUMBO_TAG_BUTTON:
    case GUMBO_TAG_SELECT:
    case GUMBO_TAG_OPTION:
    case GUMBO_TAG_OPTGROUP:
    case GUMBO_TAG_DATALIST:
    case GUMBO_TAG_TEXTAREA:
    case GUMBO_TAG_KEYGEN:
    case GUMBO_TAG_OUTPUT:
    case GUMBO_TAG_PROGRESS:
    case GUMBO_TAG_METER:
    case GUMBO_TAG_MENUITEM:
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_BASE:
    case GUMBO_TAG_LINK:
    case GUMBO_TAG_META:
    case GUMBO_TAG_FRAMESET:
    case GUMBO_TAG_FRAME:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_XMP:
    case GUMBO_TAG_SVG:
    case GUMBO_TAG_MATH:
        return Role::Never;
    case GUMBO_TAG_P:
    case GUMBO_TAG_ADDRESS:
        return Role::Paragraph;
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
        return Role::Heading;
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_LISTING:
    case GUMBO_TAG_PLAINTEXT:
        return Role::Preformatted;
    case GUMBO_TAG_HTML:
    case GUMBO_TAG_BODY:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_HGROUP:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_CAPTION:
    case GUMBO_TAG_THEAD:
    case GUMBO_TAG_TBODY:
    case GUMBO_TAG_TFOOT:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_DETAILS:
    case GUMBO_TAG_SUMMARY:
    case GUMBO_TAG_FIELDSET:
    case GUMBO_TAG_LEGEND:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_HR:
        return Role::Block;
    case GUMBO_TAG_UL:
    case GUMBO_TAG_MENU:
    case GUMBO_TAG_DIR:
        return Role::List;
    case GUMBO_TAG_OL:
        return Role::OrderedList;
    case GUMBO_TAG_LI:
        return Role::ListItem;
    case GUMBO_TAG_BLOCKQUOTE:
        return Role::Quote;
    case GUMBO_TAG_BR:
        return Role::Break;
    case GUMBO_TAG_B:
    case GUMBO_TAG_STRONG:
        return Role::Bold;
    case GUMBO_TAG_I:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_CITE:
        return Role::Italic;
    case GUMBO_TAG_A:
        return Role::Link;
    default:
        return Role::Inline;
    }
}

// The no-break space is not among them: it passes through addText as an ordinary character and is
// not collapsed.
bool isHtmlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// Ranks how much a space would show in a run: plain 0, bold or italic 1, a link 2, a bold link 3.
// Bold italic also gives 2, equal to a plain link.
int formatWeight(const TextRun &run)
{
    return int(run.bold) + int(run.italic) + (run.href.isEmpty() ? 0 : 2);
}

// Builds the blocks during one walk. Formats and containers follow the open elements, while a
// block may open later than its element, when its first visible character arrives.
class Reader
{
public:
    explicit Reader(const ReadOptions &options)
        : m_options(options)
    {
    }

    // Returns whether the children are to be walked. leave() may run only for elements that got
    // true here: a skipped element has raised no counter and pushed nothing, so undoing it would
    // unbalance the state.
    bool enter(const GumboNode *node)
    {
        switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
            addText(QString::fromUtf8(node->v.text.text));
            return false;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            break;
        default:
            return false;
        }
        if (m_options.skip && m_options.skip(node))
            return false;
        switch (roleOf(node)) {
        case Role::Never:
            return false;
        case Role::Paragraph:
            openBlock(0);
            break;
        case Role::Heading:
            // Relies on the six heading tags being consecutive in the enum: H1 gives 1 and H3
            // gives 1 + 2 = 3.
            openBlock(1 + int(node->v.element.tag) - int(GUMBO_TAG_H1));
            break;
        case Role::Preformatted:
            openBlock(0);
            ++m_preformatted;
            break;
        case Role::Block:
            // Only ends the running block. The next text opens a new one through currentRun(), so
            // an element holding nothing but other blocks adds none itself.
            closeBlock();
            break;
        case Role::List:
            openContainer(TextContainer::List);
            break;
        case Role::OrderedList:
            openContainer(TextContainer::OrderedList);
            break;
        case Role::ListItem:
            openContainer(TextContainer::ListItem);
            break;
        case Role::Quote:
            openContainer(TextContainer::Quote);
            break;
        case Role::Break:
            lineBreak();
            return false;
        case Role::Bold:
            ++m_bold;
            break;
        case Role::Italic:
            ++m_italic;
            break;
        case Role::Link: {
            const char *href = HtmlDocument::attribute(node, "href");
            // A missing or refused address still pushes an empty entry, as leave() removes one for
            // every link; the text stays, without a link.
            m_links.append(href ? safeLink(QString::fromUtf8(href), m_options.base) : QString());
            break;
        }
        case Role::Inline:
            break;
        }
        return true;
    }

    // Undoes what enter() did for the same element. A container closes its last block first, so
    // later text cannot join it.
    void leave(const GumboNode *node)
    {
        switch (roleOf(node)) {
        case Role::Preformatted:
            --m_preformatted;
            closeBlock();
            break;
        case Role::Paragraph:
        case Role::Heading:
        case Role::Block:
            closeBlock();
            break;
        case Role::List:
        case Role::OrderedList:
        case Role::ListItem:
        case Role::Quote:
            closeContainer();
            break;
        case Role::Bold:
            --m_bold;
            break;
        case Role::Italic:
            --m_italic;
            break;
        case Role::Link:
            m_links.removeLast();
            break;
        case Role::Never:
        case Role::Break:
        case Role::Inline:
            break;
        }
    }

    // Ends the block still open and hands the list over by move, so the reader is spent
    // afterwards.
    QList<TextBlock> finish()
    {
        closeBlock();
        return std::move(m_blocks);
    }

private:
    void openContainer(TextContainer::Kind kind)
    {
        closeBlock();
        // A list item outside a list stands in a list of its own.
        const bool inList = !m_containers.isEmpty()
            && (m_containers.last().kind == TextContainer::List || m_containers.last().kind == TextContainer::OrderedList);
        // A stray item pushes two containers, the made-up list marked true and the item marked
        // false, so that closeContainer() can remove both for the one closing element.
        if (kind == TextContainer::ListItem && !inList) {
            m_containers.append(TextContainer{TextContainer::List, m_nextContainerId++});
            m_implicit.append(true);
        }
        m_containers.append(TextContainer{kind, m_nextContainerId++});
        m_implicit.append(false);
    }

    void closeContainer()
    {
        closeBlock();
        m_containers.removeLast();
        m_implicit.removeLast();
        // After the element's own container is gone, a made-up list on top has no element left to
        // close it. Two stray items in a row therefore stand in two lists.
        while (!m_implicit.isEmpty() && m_implicit.last()) {
            m_containers.removeLast();
            m_implicit.removeLast();
        }
    }

    // The block takes a copy of the container path as it is now; containers opened or closed later
    // do not change it.
    void openBlock(int headingLevel)
    {
        closeBlock();
        m_blocks.append(TextBlock{headingLevel, blockContainers(), {}});
        m_open = true;
    }

    // Text straight inside a list (no <li>) is an item of its own.
    QList<TextContainer> blockContainers()
    {
        // The added item goes only into the block's copy, not into m_containers, and has a fresh
        // id each time: two blocks straight inside a list become two items.
        QList<TextContainer> containers = m_containers;
        if (!containers.isEmpty()
            && (containers.last().kind == TextContainer::List || containers.last().kind == TextContainer::OrderedList))
            containers.append(TextContainer{TextContainer::ListItem, m_nextContainerId++});
        return containers;
    }

    void closeBlock()
    {
        // Cleared even when no block is open, so whitespace between two elements does not turn up
        // at the start of the next block.
        m_pendingSpace = false;
        m_pendingNewlines = 0;
        if (!m_open)
            return;
        m_open = false;
        // Trailing breaks may fill several runs, so emptied runs are removed from the end until
        // one has text. A block left without runs, such as an empty paragraph, is dropped; the
        // writers thus get only blocks with text.
        QList<TextRun> &runs = m_blocks.last().runs;
        // A break at the end of a block shows nothing.
        while (!runs.isEmpty()) {
            QString &text = runs.last().text;
            while (!text.isEmpty() && text.back() == u'\n')
                text.chop(1);
            if (!text.isEmpty())
                break;
            runs.removeLast();
        }
        if (runs.isEmpty())
            m_blocks.removeLast();
    }

    // A run is added only when a character or a break is about to be written to it, so having a
    // run means having text.
    bool blockHasText() const
    {
        return m_open && !m_blocks.last().runs.isEmpty();
    }

    // The run the next text goes to: the block's last one when it has the
    // current format, else a new one.
    TextRun &currentRun()
    {
        // Text outside a paragraph or heading, or after a nested block has ended, gets a plain
        // block here. The returned reference holds only until a run is added or the block closes.
        if (!m_open)
            openBlock(0);
        QList<TextRun> &runs = m_blocks.last().runs;
        const bool bold = m_bold > 0;
        const bool italic = m_italic > 0;
        const QString href = m_links.isEmpty() ? QString() : m_links.last();
        // Neighbouring elements of equal format share one run, so "<b>a</b><b>b</b>" gives a
        // single bold run "ab".
        if (runs.isEmpty() || runs.last().bold != bold || runs.last().italic != italic || runs.last().href != href)
            runs.append(TextRun{QString(), bold, italic, href});
        return runs.last();
    }

    void lineBreak()
    {
        // A space before a break is dropped, and a break with no text before it writes nothing.
        m_pendingSpace = false;
        if (blockHasText())
            currentRun().text += u'\n';
    }

    void addText(const QString &text)
    {
        // Only line ends are kept here; spaces and tabs collapse to one space even in preformatted
        // text.
        const bool keepLines = m_preformatted > 0 || m_options.keepLineBreaks;
        TextRun *run = nullptr;
        for (const QChar c : text) {
            if (c == u'\n' && keepLines) {
                ++m_pendingNewlines;
                continue;
            }
            // Whitespace is only noted and is written when a visible character follows. The note
            // outlives this call, so whitespace split over several text nodes still gives one
            // space, and none ends a block.
            if (isHtmlSpace(c)) {
                m_pendingSpace = true;
                continue;
            }
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
                continue; // control characters show nothing
            if (m_pendingNewlines > 0) {
                const int newlines = m_pendingNewlines;
                m_pendingNewlines = 0;
                // Spaces around a line end go: with lines kept, "a \n b" becomes "a\nb".
                m_pendingSpace = false;
                // In plain text "a\n\nb" gives two blocks, while inside preformatted text both
                // line ends are written into the same block.
                if (m_options.keepLineBreaks && m_preformatted == 0 && newlines > 1) {
                    closeBlock(); // an empty line: a new paragraph
                    // The old run belonged to the block just closed; the next one is fetched
                    // below.
                    run = nullptr;
                } else if (blockHasText()) {
                    currentRun().text += QString(newlines, u'\n');
                }
            }
            // The format cannot change within one text node, so the run is looked up once and used
            // until the block is closed.
            if (!run)
                run = &currentRun();
            if (m_pendingSpace) {
                m_pendingSpace = false;
                QList<TextRun> &runs = m_blocks.last().runs;
                // The space goes with the plainer of the texts around it:
                // "<b>a</b> b" keeps it out of the bold, and a link's
                // underline does not run on under it.
                const qsizetype before = runs.size() - (run->text.isEmpty() ? 2 : 1);
                // An empty run was added just now, so the text before the space is in the run
                // ahead of it. With no such run (1 - 2 = -1) the space would start the block and
                // is dropped. For "a <b>b</b>" the weights are 0 and 1 and the space joins "a";
                // for "<b>a</b> b" they are 1 and 0 and it starts the new run. A tie goes to the
                // earlier text.
                if (before >= 0 || !run->text.isEmpty()) {
                    TextRun &previous = run->text.isEmpty() ? runs[before] : *run;
                    if (!previous.text.endsWith(u'\n'))
                        (formatWeight(previous) <= formatWeight(*run) ? previous : *run).text += u' ';
                }
            }
            run->text += c;
        }
    }

    // Held by reference, so the options must outlive the reader.
    const ReadOptions &m_options;
    QList<TextBlock> m_blocks;
    // While true, the last of m_blocks is the one being filled.
    bool m_open = false;
    // The open containers, outermost first; m_implicit must grow and shrink with it.
    QList<TextContainer> m_containers;
    QList<bool> m_implicit; // per container: opened for a list item outside a list
    // Ids are not reused within one read, so two adjacent lists stay distinct though their kind is
    // the same.
    int m_nextContainerId = 0;
    // Depths, not flags: closing the inner of two nested bold elements must leave the text bold.
    int m_bold = 0;
    int m_italic = 0;
    int m_preformatted = 0;
    // One entry per open link, the innermost last; empty where the address was missing or refused.
    QStringList m_links;
    bool m_pendingSpace = false;
    int m_pendingNewlines = 0;
};

const char *tagOf(TextContainer::Kind kind)
{
    switch (kind) {
    case TextContainer::List:
        return "ul";
    case TextContainer::OrderedList:
        return "ol";
    case TextContainer::ListItem:
        return "li";
    case TextContainer::Quote:
        return "blockquote";
    }
    return "div";
}

// The tags nest in a fixed order, link, bold, italic, and are closed in reverse within each run.
void writeRuns(QString &out, const QList<TextRun> &runs)
{
    for (const TextRun &run : runs) {
        if (!run.href.isEmpty())
            out += QStringLiteral("<a href=\"") + run.href.toHtmlEscaped() + QStringLiteral("\">");
        if (run.bold)
            out += QStringLiteral("<b>");
        if (run.italic)
            out += QStringLiteral("<i>");
        // Escaping comes first; the other way round the inserted <br> would itself be escaped and
        // shown as text.
        out += run.text.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"));
        if (run.italic)
            out += QStringLiteral("</i>");
        if (run.bold)
            out += QStringLiteral("</b>");
        if (!run.href.isEmpty())
            out += QStringLiteral("</a>");
    }
}

// The id of the innermost list item a block stands in; -1 outside lists.
int listItemOf(const TextBlock &block)
{
    // Searched from the inside out, so a quote within an item still belongs to that item, and a
    // nested item wins over the outer one.
    for (qsizetype i = block.containers.size() - 1; i >= 0; --i) {
        if (block.containers[i].kind == TextContainer::ListItem)
            return block.containers[i].id;
    }
    return -1;
}

} // namespace

// The blocks hold their own strings, so they stay valid after the tree is freed.
QList<TextBlock> read(const GumboNode *top, const ReadOptions &options)
{
    if (!top)
        return {};
    Reader reader(options);
    HtmlDocument::walk(
        top, [&reader](const GumboNode *node) { return reader.enter(node); },
        [&reader](const GumboNode *node) { reader.leave(node); });
    return reader.finish();
}

// Whether the tree holds neither block elements nor breaks. Bold, italic and links do not count
// against it, so their text can still have its line ends kept.
bool isPlainText(const GumboNode *top)
{
    if (!top)
        return true;
    bool plain = true;
    HtmlDocument::walk(
        top,
        [&plain, top](const GumboNode *node) {
            // Returning false only prunes a branch; once the answer is known, this test makes the
            // rest of the walk refuse every node.
            if (!plain || node->type != GUMBO_NODE_ELEMENT)
                return false;
            // The top is exempt, as a body element has the role Block and would make every
            // document count as marked up.
            if (node == top)
                return true;
            switch (roleOf(node)) {
            case Role::Paragraph:
            case Role::Heading:
            case Role::Preformatted:
            case Role::Block:
            case Role::List:
            case Role::OrderedList:
            case Role::ListItem:
            case Role::Quote:
            case Role::Break:
                plain = false;
                return false;
            default:
                return true;
            }
        },
        [](const GumboNode *) {});
    return plain;
}

// Gives the absolute, encoded form of an http or https address with a host, else an empty text,
// which the reader and writeRuns take as no link.
QString safeLink(const QString &href, const QUrl &base)
{
    const QUrl link(href.trimmed(), QUrl::TolerantMode);
    if (!link.isValid())
        return {};
    // A relative address needs an absolute base. Without one the empty QUrl fails the scheme test
    // below and the link is refused.
    const QUrl resolved = link.isRelative() ? (base.isValid() && !base.isRelative() ? base.resolved(link) : QUrl()) : link;
    const QString scheme = resolved.scheme().toLower();
    if (!resolved.isValid() || (scheme != u"http" && scheme != u"https") || resolved.host().isEmpty())
        return {};
    return QString::fromUtf8(resolved.toEncoded(QUrl::FullyEncoded));
}

bool isNeverRead(const GumboNode *element)
{
    return roleOf(element) == Role::Never;
}

// A break counts as inline here, although isPlainText() takes it as markup.
bool isInline(const GumboNode *element)
{
    switch (roleOf(element)) {
    case Role::Break:
    case Role::Bold:
    case Role::Italic:
    case Role::Link:
    case Role::Inline:
        return true;
    default:
        return false;
    }
}

// Compares each block's container path with the tags still open, closes what is not shared and
// opens what is new. After a block in list 0, item 1, one in list 0, item 2 shares one container:
// the item is closed and a new one opened in the same list.
QString toHtml(const QList<TextBlock> &blocks)
{
    QString out;
    QList<TextContainer> open;
    int lastListItem = -1;
    for (const TextBlock &block : blocks) {
        qsizetype common = 0;
        while (common < open.size() && common < block.containers.size()
               && open[common].id == block.containers[common].id)
            ++common;
        while (open.size() > common) {
            out += QStringLiteral("</") + QLatin1String(tagOf(open.last().kind)) + u'>';
            open.removeLast();
        }
        for (qsizetype i = common; i < block.containers.size(); ++i) {
            out += u'<' + QLatin1String(tagOf(block.containers[i].kind)) + u'>';
            open.append(block.containers[i]);
        }
        // Quote only stands for "not a list item" when nothing is open.
        const TextContainer::Kind innermost = open.isEmpty() ? TextContainer::Quote : open.last().kind;
        if (innermost == TextContainer::ListItem) {
            // The blocks of one list item are its lines.
            if (lastListItem == open.last().id && common == open.size())
                out += QStringLiteral("<br>");
            // A nested item overwrites this, so outer text after a nested list gets no <br>; the
            // closed list has already ended the line.
            lastListItem = open.last().id;
            writeRuns(out, block.runs);
        } else {
            // Reached only outside an item's direct text: a heading straight inside a list item is
            // written as a line without its heading tag.
            const QString tag = block.headingLevel > 0 ? QStringLiteral("h%1").arg(block.headingLevel) : QStringLiteral("p");
            out += u'<' + tag + u'>';
            writeRuns(out, block.runs);
            out += QStringLiteral("</") + tag + u'>';
        }
    }
    // The last block's containers have no following block to close them.
    while (!open.isEmpty()) {
        out += QStringLiteral("</") + QLatin1String(tagOf(open.last().kind)) + u'>';
        open.removeLast();
    }
    return out;
}

// Neighbouring blocks that both stand in list items are one line end apart; others get a blank
// line between them.
QString toPlainText(const QList<TextBlock> &blocks)
{
    QString out;
    int lastListItem = -1;
    for (const TextBlock &block : blocks) {
        const int listItem = listItemOf(block);
        if (!out.isEmpty())
            out += listItem >= 0 && lastListItem >= 0 ? QStringLiteral("\n") : QStringLiteral("\n\n");
        if (listItem >= 0) {
            // Only lists count for the indent, not quotes or items: an item in a list within a
            // list has depth 2 and starts with two spaces and "- ". Ordered lists get the same
            // dash, not numbers.
            int depth = 0;
            for (const TextContainer &container : block.containers) {
                if (container.kind == TextContainer::List || container.kind == TextContainer::OrderedList)
                    ++depth;
            }
            // Further blocks of one item are its further lines.
            if (listItem != lastListItem)
                out += QString(2 * std::max(0, depth - 1), u' ') + QStringLiteral("- ");
        }
        // Becomes -1 after a block outside lists, so the next item is set off by a blank line.
        lastListItem = listItem;
        for (const TextRun &run : block.runs)
            out += run.text;
    }
    return out;
}

} // namespace TextBlocks
