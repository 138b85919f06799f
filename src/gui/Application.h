#pragma once

#include "base/SerbianScript.h"

#include <QApplication>

#include <memory>

class MainWindow;
class Settings;

// The application object. An exception that escapes any event handler ends
// up here and is shown in the standard error box; the program goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static const char *const Title; // "Karvelin Tevrik - Kurs deviza"
    // The title as the window shows it (in the chosen script).
    static QString title();

    // The window's texts in the given script, whatever the system's locale:
    // Qt's own texts (file dialog, standard buttons, context menus) and the
    // locale of calendars and month names; for Cyrillic also the program's
    // own texts. Replaces the texts an earlier call installed.
    static void installSerbianTexts(QCoreApplication &application,
                                    SerbianScript::Script script = SerbianScript::Script::Latin);
    // The script the settings ask for, else the one of the system locale.
    static SerbianScript::Script chosenScript(const Settings &settings);

    // What the program does once its settings are read, up to showing its
    // window: the texts in the chosen script, the data module and the main
    // window, not yet shown. The window opens the database when it is first
    // shown, before it is drawn.
    static std::unique_ptr<MainWindow> makeMainWindow(QApplication &application, Settings &settings);

    // Whether the window may start on the settings file that --config names:
    // yes when it is there, else the user is asked (Yes/No) whether to start
    // a new one. An empty name (no --config) needs no question.
    static bool mayStartWithSettingsFile(const QString &configFile);

    // The error's message, with a full stop appended when its last character
    // has a code above that of the full stop.
    static QString errorBoxText(const QString &message);
    // The standard error box: application title, stop icon, OK.
    static void showErrorBox(const QString &message);
    // A plain box without an icon, one OK button.
    static void showPlainBox(const QString &title, const QString &text);
};
