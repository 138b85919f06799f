/*
 * Starts the desktop program: reads the command line, checks the settings path, loads the
 * settings, builds the main window and enters Qt's event loop. A folder given as the settings file
 * ends it with status 2 and settings that cannot be loaded with status 1, each after a message
 * box.
 */
#include "Application.h"
#include "base/KursError.h"
#include "MainWindow.h"
#include "base/Settings.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>

#include <memory>

int main(int argc, char *argv[])
{
    Application app(argc, argv);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kurs Narodne banke Srbije, vesti B92 i imenik Srbije."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption configOption(QStringLiteral("config"),
                                          QStringLiteral("Datoteka podešavanja umesto podrazumevane."),
                                          QStringLiteral("DATOTEKA"));
    parser.addOption(configOption);
    // process() ends the program itself for --help, --version and a command line it cannot parse,
    // so the code below sees only a valid one.
    parser.process(app);

    const QString configFile = parser.value(configOption);
    if (!configFile.isEmpty() && QFileInfo(configFile).isDir()) {
        QMessageBox::critical(nullptr, QString::fromUtf8(Application::Title),
                              Application::errorBoxText(Settings::folderMessage(configFile)));
        return 2;
    }
    // No: the program ends and makes nothing.
    if (!Application::mayStartWithSettingsFile(configFile))
        return 0;

    // Declared outside the try block and before the window, so the settings are destroyed after
    // it.
    std::unique_ptr<Settings> settings;
    try {
        settings = std::make_unique<Settings>(configFile);
    } catch (const KursError &error) {
        // Without its settings file the program does not start.
        QMessageBox::critical(nullptr, QString::fromUtf8(Application::Title), Application::errorBoxText(error.message()));
        return 1;
    }
    // The settings may ask for the Cyrillic interface.
    const std::unique_ptr<MainWindow> window = Application::makeMainWindow(app, *settings);
    window->show();
    return app.exec();
}
