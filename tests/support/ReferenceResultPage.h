#pragma once

#include "directory/ResultPageParser.h"

#include <QStringList>

namespace ReferenceResultPage {

// The scraper as it first worked, on a list of lines, pass by pass with a
// list per pass: the reference the parser must match item for item.
void parse(const QStringList &pageLines, PageLinks &pageLinks, DirectoryEntryLists &entries);

} // namespace ReferenceResultPage
