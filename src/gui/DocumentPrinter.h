#pragma once

#include <QString>

class QTextDocument;
class QWidget;

// Prints a document through the system's print dialog, whose "print to
// file" also saves a PDF. With a print file from DialogHook the dialog is
// not shown and the document goes to that PDF file (tests). A printer that
// does not take the document is said in a warning.
namespace DocumentPrinter {

// True when the document was printed; false when the dialog was cancelled
// or printing failed (after the warning).
bool print(QWidget *parent, QTextDocument &document);

} // namespace DocumentPrinter
