#pragma once

class QTableView;

// The look every grid of the window shares: rows as high as the grid's font
// needs, and a cell text too long for its column cut at its end with "…"
// rather than wrapped at a word and cut there.
namespace GridLook {

// Call after the grid's font is set.
void fitToFont(QTableView *grid);

} // namespace GridLook
