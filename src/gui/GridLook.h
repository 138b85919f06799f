#pragma once

class QTableView;

// The look every grid of the window shares: rows as high as the grid's font
// needs, a cell text too long for its column cut at its end with "…"
// rather than wrapped at a word and cut there, and a visible frame round the
// current cell while the grid has the focus (see CurrentCellDelegate), and
// Tab that moves through the cells and, past the last one, on to the next
// control.
namespace GridLook {

// Call after the grid's font is set.
void fitToFont(QTableView *grid);

} // namespace GridLook
