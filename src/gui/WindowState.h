#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

class QSplitter;
class Settings;
class QTabWidget;
class QWidget;

// What the main window remembers between runs, in the [Prozor] section of the
// settings file in use (Settings::windowValue): its place and size, whether it was maximised, where
// the user left each splitter and the page last shown.
//
//   [Prozor]  Geometrija    x,y,width,height of the window in its normal state
//             Maksimizovan  1 or 0
//             Stranica      objectName of the page last shown ("TabSheet2")
//             Razdelnik.<splitter>  the sizes of its parts, "330,164"
//
// A value that cannot be read is left alone and the window keeps its
// designed form; so is a place that no screen shows.
class WindowState : public QObject
{
    Q_OBJECT
public:
    WindowState(Settings &settings, QWidget *window, QTabWidget *pages);

    // Before the window is shown: its place, size and state, the page. Each
    // splitter takes its sizes when it is first shown, once its page has its
    // final size (a hidden page has not been laid out yet).
    void restore();
    // The same for the splitters under `root` not yet known, such as those
    // of a page made after restore().
    void watchSplitters(QWidget *root);
    // Writes everything at once. A failed write is logged, never shown: the
    // window closes all the same.
    void save() const;

    // Whether `rect` is shown on some screen well enough to be grabbed.
    static bool isOnSomeScreen(const QRect &rect);
    static QString rectText(const QRect &rect);
    static QRect rectFromText(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString splitterKey(const QSplitter *splitter) const;

    Settings &m_settings;
    QWidget *m_window;
    QTabWidget *m_pages;
    // Splitters shown in this run: only their sizes are news worth saving;
    // the others keep what the file holds.
    QHash<QSplitter *, QString> m_shownSplitters;
    QHash<QSplitter *, QString> m_pendingSplitters;
};
