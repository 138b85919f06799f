#pragma once

class QWidget;

// The pages keep the fixed places and sizes of their forms; Cyrillic words
// are wider than their Latin twins. A text that does not fit its box takes,
// in this order:
//  1. the free room beside it: a label moves left together with the labels
//     of its column where all of them have room there; a row of buttons
//     widens where the row has room at its end, each button keeping its
//     place in the order and the gaps between them;
//  2. (a shorter wording of the same meaning comes from the translation)
//  3. a smaller font, the last resort, never below 90 % of the form's size.
// Labels of one kind (same form font) on a page then share the smallest size
// any of them took, so no label looks shrunk beside its twin. Every button
// keeps at least ButtonTextMargin pixels between its text and its edges.
namespace FixedTextFit {

constexpr double SmallestShare = 0.9;
constexpr int ButtonTextMargin = 4;

// Fits every one-line label and push button under `root`; a button placed by
// a layout gets a minimum width for its text. Call once, when the texts and
// fonts are set and the layouts have placed the panels.
void fit(QWidget *root);
// Fits `page` when it is first shown: a hidden page's panels have no size
// of their own before.
void fitWhenShown(QWidget *page);

} // namespace FixedTextFit
