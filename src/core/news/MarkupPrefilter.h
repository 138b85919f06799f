#pragma once

#include <QByteArray>

// A quick scan of markup before the HTML5 parser sees it, for two reasons.
// Most of a news site's page is scripts, style sheets, inline SVG icons and
// comments, none of which is ever read: cutting them out spares the parser
// most of its work. And the parser's time grows with the square of the
// nesting depth (each new element looks through every open one), so tens of
// thousands of unclosed <div> or <b> take it minutes; like browsers, the scan
// lets elements nest only so deep and leaves out the tags beyond that (their
// text stays).
//
// The scan reads the markup as the parser would: tags with quoted attribute
// values, comments, and the elements whose content is text (title,
// textarea), so a "<script" or "<!--" inside a value or a title cuts
// nothing.
namespace MarkupPrefilter {

// How deep elements may nest.
constexpr int MaxDepth = 512;

// `html` (UTF-8 or any ASCII-compatible encoding) with the content of every
// script, style, svg, math, iframe, noembed, noframes, xmp and template
// element and every comment left out, and the start tags that would nest
// deeper than MaxDepth. The cut elements' tags stay, so the parser builds
// the same tree around them.
QByteArray strip(const QByteArray &html);

} // namespace MarkupPrefilter
