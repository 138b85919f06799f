/*
 * Hands a program that loads this plug-in a table of functions for writing PDFs and chart
 * pictures. The caller gets the table from the exported entry point, makes the application object
 * with it, and then calls a writer. Each writer passes its work as a lambda to run(), which first
 * checks for a QApplication and turns a KursError into the text it returns; other exceptions pass
 * through.
 */
#include "print/PrintModule.h"

#include "base/KursError.h"
#include "print/HistoryChart.h"
#include "print/PrintedDocuments.h"

#include <QApplication>
#include <QTextDocument>

#include <functional>

namespace {

QCoreApplication *makeApplication(int &argc, char **argv)
{
    // No display is needed, nor looked for: the documents are drawn in memory.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication chooses its platform while it is constructed, so the variable has to be set by
    // now. It keeps the reference to argc, which must outlive it.
    return new QApplication(argc, argv);
}

// The documents need the application object makeApplication() makes.
QString run(const std::function<void()> &write)
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return QStringLiteral("Dokumenti se pišu samo iz programa kurs-cli.");
    try {
        write();
        return QString();
    } catch (const KursError &error) {
        return error.message();
    }
}

QString writeRateListPdf(const RateListContent &content, const QString &fileName)
{
    return run([&] {
        const auto document = PrintedDocuments::rateList(content);
        PrintedDocuments::writeFile(fileName, PrintedDocuments::pdf(*document));
    });
}

QString writeRateHistoryPdf(const RateHistoryContent &content, const QString &fileName)
{
    return run([&] {
        const auto document = PrintedDocuments::rateHistory(content);
        PrintedDocuments::writeFile(fileName, PrintedDocuments::pdf(*document));
    });
}

QString writeChart(const RateHistoryContent &content, ChartFormat format, const QSize &size, const QString &fileName)
{
    return run([&] { PrintedDocuments::writeFile(fileName, HistoryChart::picture(content, format, size)); });
}

const PrintModuleApi Api{PrintModuleApi::Version, makeApplication, writeRateListPdf, writeRateHistoryPdf, writeChart};

} // namespace

extern "C" Q_DECL_EXPORT const PrintModuleApi *kursPrintModule()
{
    return &Api;
}
