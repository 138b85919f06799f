#pragma once

class QWidget;

// The pages keep the fixed positions and sizes of their forms. A text that
// does not fit its fixed box (Cyrillic letters are wider than Latin ones)
// gets a slightly smaller font rather than being cut or touching the next
// control.
namespace FixedTextFit {

// Fits every one-line label and push button under `root` that no layout
// manages. Call once the texts and fonts are set.
void shrinkToFit(QWidget *root);

} // namespace FixedTextFit
