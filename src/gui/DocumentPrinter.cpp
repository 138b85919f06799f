/*
 * Sets up an A4 printer with 15 mm margins, then picks the output in one of two ways: a PDF file
 * named through DialogHook, or whatever the user accepts in the print dialog. Both ways meet in
 * one call that prints, where a KursError becomes a warning and a false result.
 */
#include "DocumentPrinter.h"

#include "DialogHook.h"
#include "YUMessageDlg.h"
#include "base/KursError.h"
#include "print/PrintedDocuments.h"

#include <QCoreApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace DocumentPrinter {

bool print(QWidget *parent, QTextDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    printer.setDocName(document.metaInformation(QTextDocument::DocumentTitle));
    printer.setCreator(QStringLiteral("Kurs"));
    if (DialogHook::hasNextPrintFile()) {
        const QString fileName = DialogHook::takeNextPrintFile();
        // An empty name ends the call as a cancelled dialog does: false, with no warning.
        if (fileName.isEmpty())
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(fileName);
    } else {
        // The dialog works on this same printer, so the user's choices are in place before
        // printing starts.
        QPrintDialog dialog(&printer, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    try {
        PrintedDocuments::print(document, printer);
    } catch (const KursError &error) {
        // Printing to a file fails for want of the file: name it.
        const QString fileName = printer.outputFileName();
        YUMessageDlg(fileName.isEmpty() ? error.message()
                                        : QCoreApplication::translate("DocumentPrinter", "Ne mogu da upišem datoteku %1.")
                                              .arg(fileName),
                     MessageDialog::DialogKind::Warning, MessageDialog::OK, 0);
        return false;
    }
    return true;
}

} // namespace DocumentPrinter
