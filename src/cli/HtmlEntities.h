#pragma once

#include <QString>
#include <QStringView>

// Character references of a web page's text ("&amp;", "&#268;", "&#x10D;")
// as the characters they stand for, for showing scraped values.
namespace HtmlEntities {

// `text` with each reference HTML writes for the pages' characters decoded:
// the named ones of markup and the no-break space (in either case, as the
// scraper upper-cases what it keeps), and every numeric one. A
// reference that is not one of them, or that names no character, stays as
// written.
QString decode(QStringView text);

} // namespace HtmlEntities
