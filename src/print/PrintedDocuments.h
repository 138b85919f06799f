#pragma once

#include "print/PrintContent.h"

#include <QByteArray>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// The documents the program prints or writes as PDF: the day's rate list
// and the rate history with its chart and table. Their texts go through the
// translator, so the window prints in the script of its interface and
// kurs-cli, which installs none, in Latin. Needs a QApplication.
namespace PrintedDocuments {

// "Kursna lista NBS za 21.11.2005.", the grid's seven columns, the computed
// middle rates marked with a footnote, the date and time printed.
std::unique_ptr<QTextDocument> rateList(const RateListContent &content);
// The title, the period, the chart and the table of the days.
std::unique_ptr<QTextDocument> rateHistory(const RateHistoryContent &content);

// Lays the document out on the pages of `device` (a printer or a PDF writer)
// and paints it there; text stays text. Throws KursError when the device
// cannot be painted on.
void print(QTextDocument &document, QPagedPaintDevice &device);
// The document as an A4 PDF file's bytes.
QByteArray pdf(QTextDocument &document);

// Writes the bytes to `fileName` whole or not at all (an older file of that
// name stays as it was on a failure). Throws KursError naming the file.
void writeFile(const QString &fileName, const QByteArray &bytes);

} // namespace PrintedDocuments
