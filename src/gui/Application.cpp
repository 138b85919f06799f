/*
 * Sets up the application object, its texts in the chosen script, and the message boxes. The
 * constructor installs Latin texts first; makeMainWindow() later replaces them once the settings
 * tell the script, then makes the data module and the window. While the program runs, events pass
 * through notify(), which turns an escaped exception into an error box. Both boxes first ask
 * DialogHook and open a real window only when no hook is installed.
 */
#include "Application.h"

#include "DataModule.h"
#include "DialogHook.h"
#include "MainWindow.h"
#include "base/KursError.h"
#include "base/Settings.h"
#include "StartUpWarmUp.h"
#include "YUMessageDlg.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

// Only marked for translation here; title() looks it up at each call, so it follows a later change
// of script.
const char *const Application::Title = QT_TRANSLATE_NOOP("Application", "Karvelin Tevrik - Kurs deviza");

namespace {
// What installSerbianTexts() installed last.
QList<QTranslator *> installedTranslators;
} // namespace

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("kurs"));
    // No display name: on X11 Qt would append it to every window title.
    setApplicationVersion(QStringLiteral(KURS_VERSION));
    // The desktop entry's name: on Wayland the window finds its icon by it.
    setDesktopFileName(QStringLiteral("rs.karvelin.kurs"));
    installSerbianTexts(*this);
}

QString Application::title()
{
    return QCoreApplication::translate("Application", Title);
}

void Application::installSerbianTexts(QCoreApplication &application, SerbianScript::Script script)
{
    for (QTranslator *translator : std::as_const(installedTranslators)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installedTranslators.clear();

    const bool cyrillic = script == SerbianScript::Script::Cyrillic;
    QLocale::setDefault(
        QLocale(QLocale::Serbian, cyrillic ? QLocale::CyrillicScript : QLocale::LatinScript, QLocale::Serbia));
    // The program's own texts are written in Latin script, so Latin needs only Qt's file, while
    // Cyrillic needs a second one.
    QStringList files{cyrillic ? QStringLiteral(":/i18n/qt_sr_Cyrl.qm") : QStringLiteral(":/i18n/qt_sr_Latn.qm")};
    if (cyrillic)
        files << QStringLiteral(":/i18n/kurs_sr_Cyrl.qm");
    for (const QString &file : std::as_const(files)) {
        auto *translator = new QTranslator(&application);
        if (translator->load(file) && QCoreApplication::installTranslator(translator)) {
            installedTranslators << translator;
        } else {
            // A file that cannot be loaded costs only its own translations: the loop goes on with
            // the next.
            qWarning("Ne mogu da učitam prevod %s.", qUtf8Printable(file));
            delete translator;
        }
    }
}

bool Application::mayStartWithSettingsFile(const QString &configFile)
{
    if (configFile.isEmpty() || QFileInfo::exists(configFile))
        return true;
    // A mistyped name would otherwise start a new settings file and an empty
    // database without a word.
    const QString question = QCoreApplication::translate("Application",
                                                         "Datoteka podešavanja %1 ne postoji.\rDa li želite da "
                                                         "napravim novu, sa novom praznom bazom?")
                                 .arg(QDir::toNativeSeparators(QFileInfo(configFile).absoluteFilePath()));
    return YUMessageDlg(question, MessageDialog::DialogKind::Confirmation, MessageDialog::Yes | MessageDialog::No, 0)
        == MessageDialog::ResultYes;
}

SerbianScript::Script Application::chosenScript(const Settings &settings)
{
    return SerbianScript::choose(SerbianScript::systemLocaleName(), settings.script());
}

std::unique_ptr<MainWindow> Application::makeMainWindow(QApplication &application, Settings &settings)
{
    // The fonts are read on a second thread meanwhile the database opens here.
    const StartUpWarmUp warmUp;
    // Must come before the window is made, as tr() picks the text at the moment a widget is built.
    installSerbianTexts(application, chosenScript(settings));
    // The application owns the data module and the caller owns the window, so the caller has to
    // destroy the window before the application.
    auto *data = new DataModule(&application);
    MainWindow::openDatabaseAhead(settings, *data);
    return std::make_unique<MainWindow>(settings, *data);
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Qt's event loop does not support exceptions passing through it, so they are stopped here,
    // and the event is reported as not handled.
    try {
        return QApplication::notify(receiver, event);
    } catch (const KursError &error) {
        showErrorBox(error.message());
    } catch (const std::exception &error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(tr("Nepoznata greška"));
    }
    return false;
}

QString Application::errorBoxText(const QString &message)
{
    // Compares character codes, the full stop being 0x2E: "Greška" ends in a (0x61) and gets a
    // stop, while a text ending in "." or "!" (0x21) stays as it is. The empty check comes first
    // because back() needs a character.
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void Application::showErrorBox(const QString &message)
{
    const QString text = errorBoxText(message);
    // The hook's answer is dropped, as OK is the only choice.
    if (DialogHook::installed()) {
        DialogHook::answer({QStringLiteral("Critical"), title(), text, int(QMessageBox::Ok)});
        return;
    }
    QMessageBox box(QMessageBox::Critical, title(), text, QMessageBox::Ok, activeWindow());
    box.exec();
}

void Application::showPlainBox(const QString &title, const QString &text)
{
    if (DialogHook::installed()) {
        DialogHook::answer({QStringLiteral("Plain"), title, text, int(QMessageBox::Ok)});
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, activeWindow());
    box.exec();
}
