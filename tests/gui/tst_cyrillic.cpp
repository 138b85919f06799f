/*
 * Runs the program's window, its dialogs and Qt's own texts under the Cyrillic interface, and
 * fails on text that is still Latin, lacks a finished translation, is cut off or shrinks too far.
 * Two tests compare translation files by message key; the page tests show a page through
 * GuiFixture, gather its texts with the helpers below and join all faults into one failure
 * message. The installed script belongs to the whole process: initTestCase sets Cyrillic, and a
 * test that switches to Latin has to switch back, as later tests rely on it.
 */
#include "Application.h"
#include "DatabaseFileDialog.h"
#include "DateDialog.h"
#include "GuiFixture.h"
#include "base/SerbianScript.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QChartView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QXmlStreamReader>
#include <QtTest>

#include <memory>

namespace {

// One message of a translation file.
struct Message
{
    // For a plural message this holds the text of all its forms run together.
    QString translation;
    // True when the translation element has no type attribute; a type such as "unfinished" makes
    // it false.
    bool finished = false;
};

using Messages = QMap<QString, Message>; // by "context / source / disambiguation"

// A file that cannot be opened gives an empty map, the same as a file without messages, so callers
// must treat an empty result as a failure of its own.
Messages readTranslations(const QString &path)
{
    Messages messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QString comment;
    // readNextStartElement also returns false at each closing tag, so its result alone cannot end
    // the loop; only atEnd, which an XML error sets as well, does.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // These two are entered rather than skipped, since the messages lie inside them.
        if (xml.name() == QStringLiteral("TS") || xml.name() == QStringLiteral("context"))
            continue;
        if (xml.name() == QStringLiteral("name")) {
            // The name stands before the messages of its context, so it stays valid for them until
            // the next context begins.
            context = xml.readElementText();
        } else if (xml.name() == QStringLiteral("message")) {
            // The comment element is optional. Without clearing, a message that has none would
            // take over the previous one's comment and be stored under a wrong key.
            source.clear();
            comment.clear();
        } else if (xml.name() == QStringLiteral("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QStringLiteral("comment")) {
            comment = xml.readElementText();
        } else if (xml.name() == QStringLiteral("translation")) {
            Message message;
            message.finished = xml.attributes().value(QStringLiteral("type")).isEmpty();
            // Plural messages keep their forms in child elements, which readElementText treats as
            // an error unless told to include them.
            message.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            // The key is complete here because source and comment come before the translation
            // within a message.
            messages.insert(context + QStringLiteral(" / ") + source + QStringLiteral(" / ") + comment, message);
        } else {
            // Passes over the whole subtree, so that nothing nested in an unneeded element is
            // taken for a source or a comment.
            xml.skipCurrentElement();
        }
    }
    return messages;
}

// Gives the placeholders in sorted order, so a translation may reorder them: "%1 od %2" and "%2,
// %1" both yield %1, %2. Repeats are kept, so a text that uses %1 twice differs from one that uses
// it once.
QStringList placeholders(const QString &text)
{
    QStringList found;
    // Matches numbered arguments, also in their localized form such as %L1, the plural count %n,
    // and the %v, %m and %p of a progress bar's format.
    static const QRegularExpression pattern(QStringLiteral("%L?\\d+|%[nvmp]"));
    for (const QRegularExpressionMatch &match : pattern.globalMatch(text))
        found << match.captured();
    found.sort();
    return found;
}

// A text a person reads, and where it stands.
struct ShownText
{
    // Used only in failure messages, to lead the reader to the control.
    QString where;
    QString text;
};

// Widgets whose texts come from the database (currency names) or from the
// person (typed text), not from the program.
bool showsData(const QWidget *widget)
{
    // These are object names, so renaming one of these controls in its form must be followed here,
    // or its database texts will be reported as Latin.
    static const QStringList names{QStringLiteral("cbxValuta"), QStringLiteral("cbxIz"), QStringLiteral("cbxU"),
                                   QStringLiteral("lKonverzija")};
    return names.contains(widget->objectName()) || qobject_cast<const QLineEdit *>(widget) != nullptr;
}

QString nameOf(const QObject *object)
{
    // Gives, for example, QLabel "Label4". Passing both values in one arg call keeps a percent
    // sign in the first from being taken for a placeholder.
    return QStringLiteral("%1 \"%2\"")
        .arg(QString::fromLatin1(object->metaObject()->className()), object->objectName());
}

void collect(QList<ShownText> &texts, const QString &where, const QString &text)
{
    // Blank texts are dropped, so a caller can take an empty list as a sign that nothing was
    // found; other texts are kept with their outer spaces.
    if (!text.trimmed().isEmpty())
        texts.append({where, text});
}

// Every program text inside `root`: labels, buttons, group boxes, tab
// titles, tool tips, placeholders, progress formats, headings of views,
// list items, texts drawn in charts.
QList<ShownText> shownTexts(QWidget *root)
{
    // Visibility is not looked at, so a control that is hidden at the moment is checked as well.
    QList<ShownText> texts;
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    // findChildren returns only descendants, so the root is added by hand; otherwise a dialog's
    // own title would be left out.
    widgets.prepend(root);
    for (QWidget *widget : std::as_const(widgets)) {
        const QString where = nameOf(widget);
        collect(texts, where + QStringLiteral(" tool tip"), widget->toolTip());
        // Only a top-level widget shows its title, so one set on an embedded widget is not
        // collected.
        if (widget->isWindow())
            collect(texts, where + QStringLiteral(" title"), widget->windowTitle());
        // Has to come before the showsData test, which skips line edits: what is typed is data,
        // but the placeholder and the tool tip are the program's texts.
        if (auto *lineEdit = qobject_cast<QLineEdit *>(widget))
            collect(texts, where + QStringLiteral(" placeholder"), lineEdit->placeholderText());
        if (showsData(widget))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            collect(texts, where, label->text());
        // The base class covers check boxes, radio buttons and tool buttons along with push
        // buttons.
        if (auto *button = qobject_cast<QAbstractButton *>(widget))
            collect(texts, where, button->text());
        if (auto *group = qobject_cast<QGroupBox *>(widget))
            collect(texts, where, group->title());
        if (auto *progress = qobject_cast<QProgressBar *>(widget))
            collect(texts, where + QStringLiteral(" format"), progress->format());
        if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                collect(texts, where + QStringLiteral(" tab"), tabs->tabText(i));
                collect(texts, where + QStringLiteral(" tab tool tip"), tabs->tabToolTip(i));
            }
        }
        // Combo boxes filled from the database were skipped above, so these items are the
        // program's own.
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            for (int i = 0; i < combo->count(); ++i)
                collect(texts, where + QStringLiteral(" item"), combo->itemText(i));
        }
        // A header view shows its table's headings, which the table gives.
        auto *view = qobject_cast<QAbstractItemView *>(widget);
        // A header view is an item view on the same model. Without excluding it, headings would be
        // collected twice, and those of hidden columns would come in too.
        if (view && view->model() && !qobject_cast<QHeaderView *>(view)) {
            const QAbstractItemModel *model = view->model();
            const auto *table = qobject_cast<QTableView *>(view);
            for (int c = 0; c < model->columnCount(); ++c) {
                // Hidden columns are passed over only for tables; other views report the headings
                // of all their columns.
                if (!table || !table->isColumnHidden(c))
                    collect(texts, where + QStringLiteral(" heading"), model->headerData(c, Qt::Horizontal).toString());
            }
        }
        if (auto *chartView = qobject_cast<QChartView *>(widget)) {
            collect(texts, where + QStringLiteral(" chart title"), chartView->chart()->title());
            for (const QAbstractSeries *series : chartView->chart()->series())
                collect(texts, where + QStringLiteral(" series"), series->name());
            // The scene also holds texts that cannot be asked of the chart or its series, such as
            // labels drawn over the plot. Simple text items are not QObjects, hence dynamic_cast
            // instead of qobject_cast.
            for (const QGraphicsItem *item : chartView->scene()->items()) {
                if (const auto *simple = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
                    collect(texts, where + QStringLiteral(" drawn text"), simple->text());
                else if (const auto *rich = dynamic_cast<const QGraphicsTextItem *>(item))
                    collect(texts, where + QStringLiteral(" drawn text"), rich->toPlainText());
            }
        }
    }
    return texts;
}

// The texts that still have words in Latin letters, one line each.
QStringList latinTexts(const QList<ShownText> &texts)
{
    // An empty result means that the texts passed. Each line names the control, its whole text and
    // the offending words, so one run shows everything left to translate.
    QStringList found;
    for (const ShownText &shown : texts) {
        const QStringList words = SerbianScript::latinWords(shown.text);
        if (!words.isEmpty())
            found << QStringLiteral("%1: \"%2\" (%3)").arg(shown.where, shown.text, words.join(QStringLiteral(", ")));
    }
    return found;
}

} // namespace

// The window under the Cyrillic interface: every text the program shows
// has its Cyrillic form, and Qt's own texts and the calendar follow.
class TestCyrillic : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyTextOfTheSourcesHasItsCyrillicForm();
    void everyQtTextHasItsCyrillicForm();
    void pageShowsNoLatin_data();
    void pageShowsNoLatin();
    void pageTextsFitTheirPlaces_data();
    void pageTextsFitTheirPlaces();
    void textsKeepTheirLatinSize_data();
    void textsKeepTheirLatinSize();
    void dateDialogShowsNoLatin();
    void fileDialogInCyrillic_data();
    void fileDialogInCyrillic();
    void fileListInCyrillic();
    void standardButtonsInCyrillic();
    void calendarInCyrillic();
    void latinInstallReplacesCyrillic();

private:
    // Exists from init to cleanup, which Qt Test runs around every data row, so no row sees a
    // window left by another.
    std::unique_ptr<GuiFixture> m_gui;
};

void TestCyrillic::initTestCase()
{
    // Done once, before the first fixture is made, so windows and dialogs are built with the
    // Cyrillic texts already in place.
    Application::installSerbianTexts(*qApp, SerbianScript::Script::Cyrillic);
}

void TestCyrillic::cleanupTestCase()
{
    Application::installSerbianTexts(*qApp);
}

void TestCyrillic::init()
{
    m_gui = std::make_unique<GuiFixture>();
    // No real dialog may block the test: answer "No" to the start-up offer.
    DialogHook::install([](const ShownDialog &) { return 7; });
}

void TestCyrillic::cleanup()
{
    // Destroys the window before the next init. The assignment there builds the new fixture first
    // and only then drops the old one, so without this two would exist at once.
    m_gui.reset();
}

// lupdate lists the texts of the sources now; the committed translation
// file must hold a finished Cyrillic form of each, with its placeholders.
void TestCyrillic::everyTextOfTheSourcesHasItsCyrillicForm()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString listed = dir.filePath(QStringLiteral("listed.ts"));
    const QString sources = QStringLiteral(KURS_SOURCE_DIR);
    QProcess lupdate;
    // Brings the error output into readAll, so the failure message below shows what lupdate
    // complained about.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(KURS_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral("-extensions"), QStringLiteral("cpp,h,ui"),
                   sources + QStringLiteral("/src/core"), sources + QStringLiteral("/src/print"),
                   sources + QStringLiteral("/src/gui"), QStringLiteral("-ts"),
                   listed});
    // Also fails when the tool could not be started at all; the limit is two minutes.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    const Messages texts = readTranslations(listed);
    // With nothing listed the loop below would check nothing and the test would pass.
    QVERIFY2(!texts.isEmpty(), "lupdate listed no texts");
    const Messages committed = readTranslations(sources + QStringLiteral("/translations/kurs_sr_Cyrl.ts"));
    QStringList missing;
    // Goes from the sources to the committed file, so a text that only the committed file still
    // holds is not reported. If that file cannot be read, every listed text is.
    for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
        // Takes the middle part of the key: "MainWindow / Kurs %1 / " gives "Kurs %1".
        const QString source = it.key().section(QStringLiteral(" / "), 1, 1);
        const auto found = committed.constFind(it.key());
        // The three checks exclude one another, so a text is reported once, with the first reason
        // that applies. The iterator may be read only after the comparison with cend.
        if (found == committed.cend() || !found->finished || found->translation.isEmpty())
            missing << it.key();
        else if (!SerbianScript::latinWords(found->translation).isEmpty())
            missing << it.key() + QStringLiteral(" → still Latin: ") + found->translation;
        else if (placeholders(found->translation) != placeholders(source))
            missing << it.key() + QStringLiteral(" → placeholders differ: ") + found->translation;
    }
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("texts without a finished Cyrillic form "
                                       "(run scripts/update-translations):\n")
                        + missing.join(QLatin1Char('\n'))));
}

void TestCyrillic::everyQtTextHasItsCyrillicForm()
{
    const QString folder = QStringLiteral(KURS_SOURCE_DIR "/translations/");
    const Messages latin = readTranslations(folder + QStringLiteral("qt_sr_Latn.ts"));
    const Messages cyrillic = readTranslations(folder + QStringLiteral("qt_sr_Cyrl.ts"));
    // Only the Latin file needs this guard: an empty Cyrillic one makes every key fail in the
    // loop.
    QVERIFY(!latin.isEmpty());
    QStringList missing;
    for (auto it = latin.cbegin(); it != latin.cend(); ++it) {
        // A key the Cyrillic file lacks gives a default Message, whose empty translation is caught
        // by the first condition.
        const Message found = cyrillic.value(it.key());
        // The Latin translation is the model here, not the source text: a message left unfinished
        // there must be unfinished here too, and the placeholders are those the Latin wording
        // uses.
        if (found.translation.isEmpty() || found.finished != it->finished
            || !SerbianScript::latinWords(found.translation).isEmpty()
            || placeholders(found.translation) != placeholders(it->translation))
            missing << it.key() + QStringLiteral(" → ") + found.translation;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
}

void TestCyrillic::pageShowsNoLatin_data()
{
    // Holds the object name of a tab page; an empty name stands for the frame around the pages.
    QTest::addColumn<QString>("page");
    QTest::newRow("frame and tab titles") << QString();
    QTest::newRow("Kurs") << QStringLiteral("TabSheet1");
    QTest::newRow("Vesti B92") << QStringLiteral("TabSheet2");
    QTest::newRow("Imenik Srbije") << QStringLiteral("TabSheet3");
    QTest::newRow("Istorija kursa") << QStringLiteral("TabSheet5");
    QTest::newRow("O programu") << QStringLiteral("TabSheet4");
}

void TestCyrillic::pageShowsNoLatin()
{
    QFETCH(QString, page);
    KURS_REQUIRE_DATABASE(m_gui->database());
    MainWindow &window = m_gui->showWindow();
    QList<ShownText> texts;
    // For the frame, only the window title and the tab titles are read, so a fault inside a page
    // is reported in that page's row alone.
    if (page.isEmpty()) {
        collect(texts, nameOf(&window) + QStringLiteral(" title"), window.windowTitle());
        auto *tabs = m_gui->child<QTabWidget>(QStringLiteral("PageControl1"));
        for (int i = 0; i < tabs->count(); ++i)
            collect(texts, nameOf(tabs) + QStringLiteral(" tab"), tabs->tabText(i));
        // A fixed word as a counter-check: a tab title without any words would also count as free
        // of Latin.
        QCOMPARE(tabs->tabText(0), QStringLiteral("Курс"));
    } else {
        m_gui->showPage(page);
        texts = shownTexts(m_gui->child<QWidget>(page));
    }
    // Finding no texts would otherwise pass as finding no Latin ones.
    QVERIFY(!texts.isEmpty());
    const QStringList latin = latinTexts(texts);
    QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QLatin1Char('\n'))));
}

void TestCyrillic::pageTextsFitTheirPlaces_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("Kurs") << QStringLiteral("TabSheet1");
    QTest::newRow("Vesti B92") << QStringLiteral("TabSheet2");
    QTest::newRow("Imenik Srbije") << QStringLiteral("TabSheet3");
}

// Cyrillic words are wider than their Latin forms; on the pages whose
// controls keep fixed places, no label runs into the control to its right
// and no button's text is cut.
void TestCyrillic::pageTextsFitTheirPlaces()
{
    QFETCH(QString, page);
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->showWindow();
    m_gui->showPage(page);
    QStringList faults;
    // Looks in the parent's own layout, where indexOf gives -1 for a widget it does not hold.
    // Widgets placed there get their room from the layout and are left out of the checks below.
    const auto placedByLayout = [](QWidget *widget) {
        return widget->parentWidget()->layout() && widget->parentWidget()->layout()->indexOf(widget) >= 0;
    };
    for (QLabel *label : m_gui->child<QWidget>(page)->findChildren<QLabel *>()) {
        // A label with word wrap breaks its line instead of running on, so its one-line width
        // would say nothing.
        if (!label->isVisible() || placedByLayout(label) || label->wordWrap() || label->text().isEmpty())
            continue;
        const QRect box = label->geometry();
        // Measures the text, not the label's box, and takes it to start at the box's left edge.
        // With the edge at 10 and a width of 80 this gives 90.
        const int textRight = box.left() + label->fontMetrics().horizontalAdvance(label->text());
        // Only direct children of the same parent are compared, as their geometries share one
        // coordinate system.
        for (QWidget *sibling : label->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            const QRect other = sibling->geometry();
            // A sibling counts when it shares some height with the label and starts to the right
            // of the label's left edge but not beyond the text's end. With a text ending at 90,
            // one starting at 90 is a fault and one at 91 is not.
            if (sibling != label && sibling->isVisible() && other.left() > box.left() && other.top() <= box.bottom()
                && other.bottom() >= box.top() && other.left() <= textRight)
                faults << nameOf(label) + QStringLiteral(" runs into ") + nameOf(sibling);
        }
    }
    for (QPushButton *button : m_gui->child<QWidget>(page)->findChildren<QPushButton *>()) {
        if (!button->isVisible() || placedByLayout(button))
            continue;
        // The ampersand marks the shortcut letter and is not drawn, so it must not add to the
        // width.
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text().remove(QLatin1Char('&')));
        // Four pixels are kept for both edges together: a button 75 pixels wide may hold a text of
        // up to 71.
        if (textWidth > button->width() - 4)
            faults << nameOf(button) + QStringLiteral(" cuts its text");
    }
    // A control in a fixed place stays inside its panel: past the panel's
    // edge it is cut off, or drawn over the frame.
    for (QWidget *widget : m_gui->child<QWidget>(page)->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
                             || qobject_cast<QLineEdit *>(widget);
        // Geometry is given in the parent's coordinates, so it can be held directly against the
        // parent's rect. Direct children of a scroll area are left out.
        if (control && widget->isVisible() && !placedByLayout(widget) && !widget->parentWidget()->inherits("QAbstractScrollArea")
            && !widget->parentWidget()->rect().contains(widget->geometry()))
            faults << nameOf(widget) + QStringLiteral(" runs past the edge of ") + nameOf(widget->parentWidget());
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

namespace {

// A text of a page as drawn: its control, its font's size in pixels and,
// for a button, the room between its text and its edges.
struct DrawnText
{
    QString name;
    QString text;
    // The key of the Latin font later tells which labels are of one kind.
    QFont font;
    // Taken from QFontInfo, so it is the size of the font really in use and also valid for a font
    // set in points.
    int pixels = 0;
    bool button = false;
    int margin = 0; // button: free pixels on each side of the text
};

// The same rule as in pageTextsFitTheirPlaces, except that a widget without a parent is accepted
// and counts as not placed.
bool placedByLayout(const QWidget *widget)
{
    return widget->parentWidget() && widget->parentWidget()->layout()
           && widget->parentWidget()->layout()->indexOf(const_cast<QWidget *>(widget)) >= 0;
}

// Every one-line label in a fixed place and every button of a page.
QMap<QString, DrawnText> drawnTexts(QWidget *page)
{
    // Keyed by object name, since that is what ties a control's Latin text to its Cyrillic one;
    // controls without a name cannot be matched and are skipped.
    QMap<QString, DrawnText> texts;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        // Rich text may set font sizes of its own, so the label's font would not tell how large it
        // is drawn.
        if (label->objectName().isEmpty() || placedByLayout(label) || label->wordWrap()
            || Qt::mightBeRichText(label->text()) || label->text().trimmed().isEmpty())
            continue;
        texts.insert(label->objectName(),
                     {label->objectName(), label->text(), label->font(), QFontInfo(label->font()).pixelSize()});
    }
    for (QPushButton *button : page->findChildren<QPushButton *>()) {
        // Unlike labels, buttons are taken even when a layout places them, because their margin
        // matters there as well.
        if (button->objectName().isEmpty() || button->text().isEmpty())
            continue;
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        const int width = button->fontMetrics().horizontalAdvance(text);
        // The margin is half of what the text leaves free: a button of 100 pixels with a text of
        // 80 has 10 on each side. It turns negative when the text is wider than the button.
        texts.insert(button->objectName(), {button->objectName(), text, button->font(),
                                            QFontInfo(button->font()).pixelSize(), true, (button->width() - width) / 2});
    }
    return texts;
}

} // namespace

void TestCyrillic::textsKeepTheirLatinSize_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("Kurs") << QStringLiteral("TabSheet1");
    QTest::newRow("Vesti B92") << QStringLiteral("TabSheet2");
    QTest::newRow("Imenik Srbije") << QStringLiteral("TabSheet3");
    QTest::newRow("Istorija kursa") << QStringLiteral("TabSheet5");
    QTest::newRow("O programu") << QStringLiteral("TabSheet4");
}

// A Cyrillic text wider than its Latin twin first takes the room beside it
// or a shorter wording; a smaller font is the last resort and stays at 90 %
// of the Latin one at least. Labels of one kind keep one size, and a
// button's text keeps clear of its edges, in both scripts.
void TestCyrillic::textsKeepTheirLatinSize()
{
    QFETCH(QString, page);
    KURS_REQUIRE_DATABASE(m_gui->database());
    // The Latin pass comes first, so that the test ends with Cyrillic installed again for those
    // after it.
    Application::installSerbianTexts(*qApp, SerbianScript::Script::Latin);
    m_gui->showWindow();
    m_gui->showPage(page);
    // The map holds copies of texts, fonts and sizes and no widget pointers, so it stays usable
    // once the page is shown again in the other script.
    const QMap<QString, DrawnText> latin = drawnTexts(m_gui->child<QWidget>(page));
    Application::installSerbianTexts(*qApp, SerbianScript::Script::Cyrillic);
    m_gui->showWindow();
    m_gui->showPage(page);
    const QMap<QString, DrawnText> cyrillic = drawnTexts(m_gui->child<QWidget>(page));

    QStringList faults;
    for (const QMap<QString, DrawnText> &texts : {latin, cyrillic}) {
        for (const DrawnText &text : texts) {
            // The limit applies to each side. The halved margin is rounded down, so a text of 93
            // pixels in a button of 100 has 3 and fails.
            if (text.button && text.margin < 4)
                faults << QStringLiteral("%1 „%2“: %3 px to the edge").arg(text.name, text.text).arg(text.margin);
        }
    }
    QMap<QString, int> kindSizes; // the Cyrillic size of each kind of label
    for (const DrawnText &twin : latin) {
        // A control that is missing from one script's map, for instance because its text is empty
        // there, has nothing to be compared with.
        const auto drawn = cyrillic.constFind(twin.name);
        if (drawn == cyrillic.cend())
            continue;
        // For a Latin size of 13 pixels the limit is 11.7, so 12 passes and 11 is a fault.
        if (drawn->pixels < 0.9 * twin.pixels)
            faults << QStringLiteral("%1 „%2“: %3 px, its Latin twin %4 px")
                          .arg(drawn->name, drawn->text)
                          .arg(drawn->pixels)
                          .arg(twin.pixels);
        if (twin.button)
            continue;
        // Labels with the same font in Latin form one kind, whatever fonts they ended up with in
        // Cyrillic.
        const QString kind = twin.font.key();
        // The first label of a kind, in order of object names, sets the size the others must have;
        // for that label the fallback is its own size, so it cannot fail.
        const int size = kindSizes.value(kind, drawn->pixels);
        if (size != drawn->pixels)
            faults << QStringLiteral("%1 „%2“: %3 px beside labels of its kind at %4 px")
                          .arg(drawn->name, drawn->text)
                          .arg(drawn->pixels)
                          .arg(size);
        // Stores the reference size, not the current label's, so one deviating label does not
        // shift the measure for those that follow.
        kindSizes.insert(kind, size);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestCyrillic::dateDialogShowsNoLatin()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->showWindow();
    DateDialog dialog(m_gui->settings(), m_gui->data());
    dialog.show();
    // The dialog is a window of its own, so its title is among these texts.
    const QList<ShownText> texts = shownTexts(&dialog);
    const QStringList latin = latinTexts(texts);
    QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QLatin1Char('\n'))));
    // Exact wordings are checked too, as being free of Latin letters does not prove that the right
    // text is shown.
    const auto *question = GuiFixture::find<QLabel>(&dialog, QStringLiteral("Label4"));
    QCOMPARE(question->text(), QStringLiteral("Одаберите датум за који желите курс:"));
    const auto *ok = GuiFixture::find<QAbstractButton>(&dialog, QStringLiteral("bAzuriraj"));
    QCOMPARE(ok->text(), QStringLiteral("У реду"));
}

void TestCyrillic::fileDialogInCyrillic_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    // The first value is the object name Qt gives the label inside its own file dialog.
    QTest::newRow("look in") << "lookInLabel" << QStringLiteral("Тражи у:");
    QTest::newRow("file name") << "fileNameLabel" << QStringLiteral("&Име датотеке:");
    QTest::newRow("files of type") << "fileTypeLabel" << QStringLiteral("Врста датотека:");
}

void TestCyrillic::fileDialogInCyrillic()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFileDialog dialog;
    // A native dialog is drawn by the platform and has no Qt labels or buttons to look into.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The accept mode decides the wording of the accepting button, which is expected to be "Open"
    // below.
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QCOMPARE(GuiFixture::find<QLabel>(&dialog, label)->text(), text);
    const auto *box = dialog.findChild<QDialogButtonBox *>();
    QVERIFY(box);
    QStringList buttons;
    for (const QAbstractButton *button : box->buttons())
        buttons << button->text();
    // Sorting makes the comparison independent of the order of the buttons; the ampersand sorts
    // before the Cyrillic letters.
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("&Отвори"), QStringLiteral("Откажи")}));
}

// The file list of the database dialog: kinds, titles and month names.
void TestCyrillic::fileListInCyrillic()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("архива")));
    QFile file(dir.filePath(QStringLiteral("Kurs.db")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The time is set while the file is open, as setFileTime requires, and nothing is written
    // afterwards that could change it. A fixed date makes the expected month name and time
    // certain.
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(9, 45)), QFileDevice::FileModificationTime));
    file.close();
    DatabaseFileDialog dialog(file.fileName(), dir.path());
    dialog.show();
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(details);
    const QAbstractItemModel *list = details->model();
    QStringList kinds;
    QStringList dates;
    // Processes events and tries again, so a list that fills only after the dialog is shown is
    // waited for. The two rows are the folder and the file made above.
    QTRY_COMPARE(list->rowCount(details->rootIndex()), 2);
    for (int row = 0; row < 2; ++row) {
        // Column 2 is the kind and column 3 the time of change, in the order of the titles
        // compared at the end.
        kinds << list->index(row, 2, details->rootIndex()).data().toString();
        dates << list->index(row, 3, details->rootIndex()).data().toString();
    }
    // Looks for the value in either row, so the test does not depend on whether folders are listed
    // first.
    QVERIFY2(kinds.contains(QStringLiteral("Фасцикла")), qPrintable(kinds.join(QStringLiteral(", "))));
    QVERIFY2(kinds.contains(QStringLiteral("Датотека db")), qPrintable(kinds.join(QStringLiteral(", "))));
    QVERIFY2(dates.contains(QStringLiteral("15. дец 2026. 09:45")), qPrintable(dates.join(QStringLiteral(", "))));
    QStringList titles;
    for (int column = 0; column < 4; ++column)
        titles << list->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Име", "Величина", "Врста", "Измењено"}));
}

void TestCyrillic::standardButtonsInCyrillic()
{
    // The box is not shown: its standard buttons exist, with their texts, as soon as it is
    // constructed.
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Ok)->text(), QStringLiteral("У реду"));
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Откажи"));
    QLineEdit edit(QStringLiteral("текст"));
    // The caller owns this menu, so the unique_ptr deletes it, and does so before the line edit
    // goes.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList latin;
    for (const QAction *action : menu->actions()) {
        // Only the part before the tab is checked; what follows it is the key combination, such as
        // Ctrl+C, which stays Latin.
        if (!SerbianScript::latinWords(action->text().section(QLatin1Char('\t'), 0, 0)).isEmpty())
            latin << action->text();
    }
    QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QStringLiteral(", "))));
}

// Dates stay numeric; the calendar's month and day names are Cyrillic.
void TestCyrillic::calendarInCyrillic()
{
    QCalendarWidget calendar;
    // The calendar is given no locale here, so this shows that a new widget picks up the installed
    // one by itself.
    QCOMPARE(calendar.locale().script(), QLocale::CyrillicScript);
    QCOMPARE(calendar.locale().monthName(11), QStringLiteral("новембар"));
    QCOMPARE(GuiFixture::shortDate(QDate(2005, 11, 21)), QStringLiteral("21.11.2005."));
}

// Going back to Latin leaves none of the Cyrillic texts installed.
void TestCyrillic::latinInstallReplacesCyrillic()
{
    // The Latin values are collected first and compared only after Cyrillic is back: a failed
    // QCOMPARE leaves the method at once and would leave Latin installed for whatever runs next.
    Application::installSerbianTexts(*qApp, SerbianScript::Script::Latin);
    const QString title = Application::title();
    // Must be built while Latin is installed, as the button gets its text on creation.
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Ok);
    const QString ok = box.button(QMessageBox::Ok)->text();
    const QString month = QLocale().monthName(11);
    Application::installSerbianTexts(*qApp, SerbianScript::Script::Cyrillic);
    QCOMPARE(title, QStringLiteral("Karvelin Tevrik - Kurs deviza"));
    QCOMPARE(ok, QStringLiteral("U redu"));
    QCOMPARE(month, QStringLiteral("novembar"));
    // Confirms that the switch back took effect as well, so the change works in both directions.
    QCOMPARE(Application::title(), QStringLiteral("Карвелин Теврик - Курс девиза"));
}

// Creates a full QApplication, which the widgets need and which qApp refers to in the tests.
QTEST_MAIN(TestCyrillic)
#include "tst_cyrillic.moc"
