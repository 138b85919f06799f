#pragma once

#include <QString>

// Feed summaries and saved articles are HTML written by others. The memo and
// the CLI never show it as it came: the memo gets a small safe subset
// (paragraphs, line breaks, bold, italics, headings, lists, quotes and links
// to http(s) addresses; entities decoded; no image, script, style, form or
// remote resource), the CLI plain text. The stored text stays as it came.
namespace NewsText {

// The safe display HTML of `html` (a summary or an article as stored).
QString toDisplayHtml(const QString &html);

// `html` as plain text: paragraphs and headings separated by a blank line,
// list items on lines of their own starting with "- ", entities decoded,
// whitespace collapsed.
QString toPlainText(const QString &html);

} // namespace NewsText
