#pragma once

#include <QApplication>

// The application object. An exception that escapes any event handler ends
// up here and is shown in the standard error box; the program goes on.
class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static const char *const Title; // "Karvelin Tevrik - Kurs deviza"

    // Qt's own texts (file dialog, standard buttons, context menus) in
    // Serbian Latin, and the Serbian Latin locale for calendars and month
    // names, whatever the system's locale.
    static void installSerbianTexts(QCoreApplication &application);

    // The error's message, with a full stop appended when its last character
    // has a code above that of the full stop.
    static QString errorBoxText(const QString &message);
    // The standard error box: application title, stop icon, OK.
    static void showErrorBox(const QString &message);
    // A plain box without an icon, one OK button.
    static void showPlainBox(const QString &title, const QString &text);
};
