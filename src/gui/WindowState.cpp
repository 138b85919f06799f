/*
 * Carries the window's layout between the settings and the widgets as short texts. restore()
 * applies the place, state and page at once, while watchSplitters() only files each splitter's
 * stored text as pending and waits for its Show event. eventFilter() then applies the sizes and
 * moves the splitter to the shown ones, the only ones save() writes. Text that cannot be parsed
 * becomes an empty list or a null rectangle, which the callers skip.
 */
#include "WindowState.h"

#include "base/KursError.h"
#include "base/Settings.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QWidget>

namespace {

const QString GeometryKey = QStringLiteral("Geometrija");
const QString MaximizedKey = QStringLiteral("Maksimizovan");
const QString PageKey = QStringLiteral("Stranica");
const QString SplitterPrefix = QStringLiteral("Razdelnik.");

// A window shows at least this much of itself on a screen to be grabbed
// and moved by its title bar.
constexpr int VisibleWidth = 64;
constexpr int VisibleHeight = 32;

QString sizesText(const QList<int> &sizes)
{
    QStringList parts;
    for (int size : sizes)
        parts << QString::number(size);
    return parts.join(QLatin1Char(','));
}

QList<int> sizesFromText(const QString &text, qsizetype count)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Sizes for another number of parts are dropped whole: "330,164" fits a splitter of two parts
    // and no other.
    if (parts.size() != count)
        return {};
    QList<int> sizes;
    for (const QString &part : parts) {
        bool ok = false;
        const int size = part.trimmed().toInt(&ok);
        // Zero is accepted, as a collapsed part has that size.
        if (!ok || size < 0)
            return {};
        sizes << size;
    }
    return sizes;
}

} // namespace

// The window owns this object as its child. The settings are held by reference and must outlive
// it.
WindowState::WindowState(Settings &settings, QWidget *window, QTabWidget *pages)
    : QObject(window)
    , m_settings(settings)
    , m_window(window)
    , m_pages(pages)
{
}

QString WindowState::rectText(const QRect &rect)
{
    return QStringLiteral("%1,%2,%3,%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

QRect WindowState::rectFromText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    // Only the size must be positive. A screen left of the main one has negative positions, so
    // "-800,0,640,480" is a good value.
    if (values[2] <= 0 || values[3] <= 0)
        return {};
    return QRect(values[0], values[1], values[2], values[3]);
}

bool WindowState::isOnSomeScreen(const QRect &rect)
{
    const auto screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        const QRect shown = screen->availableGeometry().intersected(rect);
        // Each screen is judged alone. With 50 pixels of an 800 wide window on it, 50 is less than
        // 64 and the screen does not count; a rectangle narrower than 64 must show its full width.
        if (shown.width() >= qMin(VisibleWidth, rect.width()) && shown.height() >= qMin(VisibleHeight, rect.height()))
            return true;
    }
    return false;
}

QString WindowState::splitterKey(const QSplitter *splitter) const
{
    if (!splitter->objectName().isEmpty())
        return SplitterPrefix + splitter->objectName();
    // An unnamed splitter: named after its page and its place there.
    for (int i = 0; i < m_pages->count(); ++i) {
        QWidget *page = m_pages->widget(i);
        if (!page->isAncestorOf(splitter))
            continue;
        // Named splitters are counted too, so the order of creation decides which stored value
        // belongs to which splitter. The third one on page "TabSheet2", if unnamed, gets
        // "Razdelnik.TabSheet2.2".
        const auto splitters = page->findChildren<QSplitter *>();
        return SplitterPrefix + page->objectName() + QLatin1Char('.') + QString::number(splitters.indexOf(splitter));
    }
    // No name and no page give no key, and watchSplitters() passes such a splitter over.
    return {};
}

void WindowState::restore()
{
    const auto value = [this](const QString &key) { return m_settings.windowValue(key).value_or(QString()); };

    const QRect geometry = rectFromText(value(GeometryKey));
    if (geometry.isValid() && isOnSomeScreen(geometry))
        m_window->setGeometry(geometry);
    // Comes after the geometry, so that the stored place is the one the window returns to from its
    // maximised state.
    if (value(MaximizedKey) == QLatin1String("1"))
        m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);

    const QString pageName = value(PageKey);
    // A name that matches no page leaves the current page as it is.
    for (int i = 0; i < m_pages->count() && !pageName.isEmpty(); ++i) {
        if (m_pages->widget(i)->objectName() == pageName)
            m_pages->setCurrentIndex(i);
    }

    watchSplitters(m_window);
}

void WindowState::watchSplitters(QWidget *root)
{
    const auto splitters = root->findChildren<QSplitter *>();
    for (QSplitter *splitter : splitters) {
        // Allows repeated calls over the same widgets: a splitter already shown does not become
        // pending again, which would put the stored sizes over those the user has set since.
        if (m_pendingSplitters.contains(splitter) || m_shownSplitters.contains(splitter))
            continue;
        const QString key = splitterKey(splitter);
        if (key.isEmpty())
            continue;
        m_pendingSplitters.insert(splitter, m_settings.windowValue(key).value_or(QString()));
        splitter->installEventFilter(this);
    }
}

bool WindowState::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show) {
        auto *splitter = static_cast<QSplitter *>(watched);
        const auto pending = m_pendingSplitters.constFind(splitter);
        if (pending != m_pendingSplitters.cend()) {
            const QList<int> sizes = sizesFromText(*pending, splitter->count());
            if (!sizes.isEmpty())
                splitter->setSizes(sizes);
            // Done even when no sizes could be applied, so that the designed or newly dragged
            // sizes are saved from now on.
            m_shownSplitters.insert(splitter, splitterKey(splitter));
            m_pendingSplitters.remove(splitter);
            // Only the first show counts; turning back to the page later keeps the user's sizes.
            splitter->removeEventFilter(this);
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowState::save() const
{
    const bool maximized = m_window->isMaximized();
    // The normal geometry of a maximised window is the one it goes back to.
    QRect geometry = m_window->normalGeometry();
    // In the normal state the current geometry is taken; it also stands in when Qt has no valid
    // normal geometry.
    if (!geometry.isValid() || (!maximized && !m_window->isFullScreen()))
        geometry = m_window->geometry();
    QList<std::pair<QString, QString>> changes{
        {GeometryKey, rectText(geometry)},
        {MaximizedKey, maximized ? QStringLiteral("1") : QStringLiteral("0")},
        {PageKey, m_pages->currentWidget() ? m_pages->currentWidget()->objectName() : QString()},
    };
    // The keys are plain pointers, so a splitter that has been shown must still exist when this
    // runs.
    for (auto it = m_shownSplitters.cbegin(); it != m_shownSplitters.cend(); ++it)
        changes.append({it.value(), sizesText(it.key()->sizes())});
    try {
        m_settings.setWindowValues(changes);
    } catch (const KursError &error) {
        qWarning("Ne mogu da sačuvam izgled prozora: %s", qUtf8Printable(error.message()));
    }
}
