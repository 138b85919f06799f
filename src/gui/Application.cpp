#include "Application.h"

#include "DialogHook.h"
#include "KursError.h"

#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <exception>

const char *const Application::Title = "Karvelin Tevrik - Kurs deviza";

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("kurs"));
    // No display name: on X11 Qt would append it to every window title.
    setApplicationVersion(QStringLiteral(KURS_VERSION));
    installSerbianTexts(*this);
}

void Application::installSerbianTexts(QCoreApplication &application)
{
    QLocale::setDefault(QLocale(QLocale::Serbian, QLocale::LatinScript, QLocale::Serbia));
    auto *qtTexts = new QTranslator(&application);
    if (qtTexts->load(QStringLiteral(":/i18n/qt_sr_Latn.qm")))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const KursError &error) {
        showErrorBox(error.message());
    } catch (const std::exception &error) {
        showErrorBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showErrorBox(QStringLiteral("Nepoznata greška"));
    }
    return false;
}

QString Application::errorBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back().unicode() > u'.')
        return message + QLatin1Char('.');
    return message;
}

void Application::showErrorBox(const QString &message)
{
    const QString text = errorBoxText(message);
    const QString title = QString::fromUtf8(Title);
    if (DialogHook::installed()) {
        DialogHook::answer({QStringLiteral("Critical"), title, text, int(QMessageBox::Ok)});
        return;
    }
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, activeWindow());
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
