#pragma once

#include "print/PrintContent.h"

class QCoreApplication;

// kurs-cli's door to the print module: a plug-in that holds the graphics
// libraries (Qt Gui, Widgets, Charts, Svg), so that the command line loads
// them only for a command that writes a PDF or a picture and its other
// commands start as quickly as without them. Plain C++ values cross the
// door; an error comes back as a Serbian sentence, empty on success.
struct PrintModuleApi
{
    // Raised whenever the table below changes: kurs-cli refuses a module of
    // another build.
    static constexpr int Version = 1;
    int version;
    // The application object for a document command: a QApplication on the
    // offscreen platform, so it needs no display.
    QCoreApplication *(*makeApplication)(int &argc, char **argv);
    QString (*writeRateListPdf)(const RateListContent &content, const QString &fileName);
    QString (*writeRateHistoryPdf)(const RateHistoryContent &content, const QString &fileName);
    QString (*writeChart)(const RateHistoryContent &content, ChartFormat format, const QSize &size,
                          const QString &fileName);
};

// The one symbol the module exports.
#define KURS_PRINT_MODULE_ENTRY "kursPrintModule"
extern "C" {
using KursPrintModuleEntry = const PrintModuleApi *(*)();
}
