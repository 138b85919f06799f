#include "CliApp.h"
#include "PrintModuleLoader.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments << QString::fromLocal8Bit(argv[index]);
    // A command that writes a PDF or a picture runs with the graphics
    // libraries of the print module and their application object; every
    // other command starts without them.
    std::unique_ptr<QCoreApplication> app;
    if (PrintModuleLoader::wanted(arguments)) {
        QString error;
        const PrintModuleApi *print = PrintModuleLoader::api(&error);
        if (!print) {
            std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
            return 1;
        }
        app.reset(print->makeApplication(argc, argv));
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("kurs"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KURS_VERSION));
    QTextStream out(stdout);
    QTextStream err(stderr);
    return runCli(arguments, out, err);
}
