#include "AboutPage.h"
#include "Application.h"
#include "CurrentCellDelegate.h"
#include "DatabaseFileDialog.h"
#include "DataModule.h"
#include "storage/DatabaseConnection.h"
#include "DialogHook.h"
#include "DirectoryPage.h"
#include "HistoryPage.h"
#include "GuiFixture.h"
#include "base/IniFile.h"
#include "base/KursError.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "MainWindow.h"
#include "NewsPage.h"
#include "ModalGuard.h"
#include "base/Settings.h"
#include "YUMessageDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

// Calls `seen` with the first paint event of the watched widget.
class FirstPaintWatch : public QObject
{
public:
    FirstPaintWatch(QWidget *widget, std::function<void()> seen)
        : m_seen(std::move(seen))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_seen) {
            m_seen();
            m_seen = nullptr;
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    std::function<void()> m_seen;
};

// An object whose event handler throws, as a failing page handler would.
class ThrowingObject : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw KursError(QStringLiteral("Server http://127.0.0.1:9/x je odbio vezu"));
        return QObject::event(e);
    }
};

// A file the program cannot open as its database: 4 KB of text in `dir`.
QString writeNotADatabase(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("beleska.db"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(4096, 'x')) != 4096)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void frameAndPages();
    void startUpRunsBeforeTheWindowIsDrawn_data();
    void startUpRunsBeforeTheWindowIsDrawn();
    void rememberedPageMadeWhenFirstShownOpensFilled_data();
    void rememberedPageMadeWhenFirstShownOpensFilled();
    void emptyDatabaseShowsEmptyLists();
    void enterMovesFocusAndNeverReachesTheBox();
    void escapeCloses();
    void closeButtonCloses();
    void databaseThatCannotBeOpened();
    void gridTakesTheColumnsOfADatabaseOpenedLater();
    void connectionFailureNeverShowsThePassword();
    void storedDatabaseThatIsMissing_data();
    void storedDatabaseThatIsMissing();
    void connectionFailureIsLoggedWithoutPassword();
    void changingThePathStoresItAndReconnects_data();
    void changingThePathStoresItAndReconnects();
    void cancellingThePathDialogChangesNothing();
    void pathDialogOffersEveryFile();
    void aboutPageLinks();
    void errorBoxText_data();
    void errorBoxText();
    void errorEscapingAHandlerShowsTheErrorBox();
    void missingSettingsFileIsAskedFor_data();
    void missingSettingsFileIsAskedFor();
    void windowRemembersWhereItWasLeft();
    void historySplitterIsRememberedThoughItsPageIsMadeLater();
    void maximisedWindowKeepsItsNormalPlace();
    void savedPlaceThatNoScreenShowsIsIgnored_data();
    void savedPlaceThatNoScreenShowsIsIgnored();
    void tabFollowsTheRatesPageOrder();
    void ctrlTabTurnsThePageFromAnyControl_data();
    void ctrlTabTurnsThePageFromAnyControl();
    void currentCellOfAGridIsFramed();
    void noDatabaseIsSaidInTheStatusLine();
    void aboutPageNamesVersionDatabaseAndSettings_data();
    void aboutPageNamesVersionDatabaseAndSettings();
    void pathDialogOpensInTheDatabaseFolder();
    void pathDialogListsFilesInSerbian();

private:
    // The first box of the failed start-up; the start-up offer must not follow it.
    static void checkConnectionFailure(const QString &location, const QString &cause);
    // The control that has the focus, named as the page names it: the text
    // box inside an editable combo box counts as the combo box.
    static QString focusName();

    std::unique_ptr<GuiFixture> m_gui;
};

void TestMainWindow::init()
{
    m_gui = std::make_unique<GuiFixture>();
    // No real dialog may block the test: answer "No" to the start-up offer.
    DialogHook::install([](const ShownDialog &) { return 7; });
}

void TestMainWindow::cleanup()
{
    m_gui.reset();
}

void TestMainWindow::frameAndPages()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    MainWindow *window = &m_gui->showWindow();
    QCOMPARE(window->windowTitle(), QStringLiteral("Tevrik Karvelin - Kurs Narodne banke Srbije"));
    QCOMPARE(window->objectName(), QStringLiteral("Form1"));
    auto *pages = m_gui->child<QTabWidget>(QStringLiteral("PageControl1"));
    QVERIFY(pages);
    QCOMPARE(pages->count(), 5);
    // The rate history page stands before "O programu", which keeps its name.
    const QStringList captions{"Kurs", "Vesti B92", "Imenik Srbije", "Istorija kursa", "O programu"};
    const QList<int> sheets{1, 2, 3, 5, 4};
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(pages->tabText(i), captions.at(i));
        QCOMPARE(pages->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(sheets.at(i)));
    }
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(window->font().family(), QStringLiteral("Arial"));
    QCOMPARE(window->font().pixelSize(), 11);
    QCOMPARE(pages->widget(0)->font().pixelSize(), 13);
    QCOMPARE(window->newsPage()->font().pixelSize(), 13);
    auto *bZatvori = m_gui->child<QPushButton>(QStringLiteral("bZatvori"));
    QCOMPARE(bZatvori->text(), QStringLiteral("Zatvori"));
    QCOMPARE(bZatvori->font().pixelSize(), 20);
    QVERIFY(m_gui->child<QPushButton>(QStringLiteral("bPutanja")));
}

void TestMainWindow::startUpRunsBeforeTheWindowIsDrawn_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("stored rates") << true;
    QTest::newRow("a file that is not a database") << false;
}

// The program's own start-up (fonts read on a second thread, the database
// opened while the window is made) runs before the window is drawn: its
// first paint already shows the day's rates, or the window without a
// database after the one warning, and nothing asked comes after the window.
void TestMainWindow::startUpRunsBeforeTheWindowIsDrawn()
{
    QFETCH(bool, readable);
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->insertRate({1, QDate(2024, 3, 1), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 116.8, 117.1, 117.4});
    QTemporaryDir dir;
    QString settingsPath = m_gui->database().writeSettings();
    if (!readable)
        IniFile(settingsPath).setValue(QStringLiteral("Putanja"), QStringLiteral("Putanja"), writeNotADatabase(dir));
    Settings settings(settingsPath);
    // The program's data module lives as long as the program; this one goes
    // with the test, after the window.
    std::unique_ptr<DataModule> data;
    const std::unique_ptr<MainWindow> window = Application::makeMainWindow(*qApp, settings);
    data.reset(qApp->findChild<DataModule *>(QString(), Qt::FindDirectChildrenOnly));
    QVERIFY(data);
    auto *grid = GuiFixture::find<QTableView>(window.get(), QStringLiteral("DBGrid1"));
    bool painted = false;
    bool openAtPaint = false;
    int rowsAtPaint = -1;
    qsizetype dialogsAtPaint = -1;
    FirstPaintWatch watch(window.get(), [&] {
        painted = true;
        openAtPaint = data->isOpen();
        rowsAtPaint = grid->model()->rowCount();
        dialogsAtPaint = DialogHook::shown().size();
    });
    QSignalSpy finished(window.get(), &MainWindow::startUpFinished);
    window->show();
    QCOMPARE(finished.count(), 1);
    QTRY_VERIFY(painted);
    QCOMPARE(openAtPaint, readable);
    QCOMPARE(rowsAtPaint, readable ? 1 : 0);
    QCOMPARE(dialogsAtPaint, readable ? 0 : 1);
    QCOMPARE(DialogHook::shown().size(), dialogsAtPaint);
    if (!readable)
        checkConnectionFailure(settings.databasePath(), QStringLiteral("nije SQLite baza podataka"));
}

void TestMainWindow::rememberedPageMadeWhenFirstShownOpensFilled_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("control");
    QTest::newRow("Imenik Srbije") << QStringLiteral("TabSheet3") << QStringLiteral("DBGrid3");
    QTest::newRow("O programu") << QStringLiteral("TabSheet4") << QStringLiteral("Label34");
}

// The pages made when first shown may be the one the user left open: the
// window then opens on it, with its controls, filling the page.
void TestMainWindow::rememberedPageMadeWhenFirstShownOpensFilled()
{
    QFETCH(QString, page);
    QFETCH(QString, control);
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->showWindow({{QStringLiteral("Prozor/Stranica"), page}});
    auto *pages = m_gui->child<QTabWidget>(QStringLiteral("PageControl1"));
    QCOMPARE(pages->currentWidget()->objectName(), page);
    QWidget *shown = m_gui->child<QWidget>(control);
    QVERIFY(shown->isVisible());
    QVERIFY(pages->currentWidget()->isAncestorOf(shown));
    QWidget *contents = page == QLatin1String("TabSheet3") ? static_cast<QWidget *>(m_gui->window().directoryPage())
                                                           : static_cast<QWidget *>(m_gui->window().aboutPage());
    QCOMPARE(contents->geometry(), pages->currentWidget()->rect());
}

void TestMainWindow::emptyDatabaseShowsEmptyLists()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->showWindow();
    auto *dates = m_gui->child<QComboBox>(QStringLiteral("cbxDatum"));
    QCOMPARE(dates->count(), 0);
    QCOMPARE(dates->currentText(), QString());
    QCOMPARE(m_gui->child<QComboBox>(QStringLiteral("cbxOznaka"))->currentText(), QStringLiteral("EUR"));
    QCOMPARE(m_gui->child<QComboBox>(QStringLiteral("cbxNazivZemlje"))->count(), 0);
    QCOMPARE(m_gui->child<QLineEdit>(QStringLiteral("edtBrDec"))->text(), QStringLiteral("2"));
    QVERIFY(m_gui->data().isOpen());
    QVERIFY(m_gui->data().rateViewEmpty());
    const QList<ShownDialog> shown = DialogHook::shown();
    for (const ShownDialog &dialog : shown)
        QVERIFY2(!dialog.text.startsWith(QStringLiteral("Ne mogu da ostvarim konekciju ka bazi.")), qPrintable(dialog.text));
    // An empty rate table after a good connection: the start-up offer.
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().text.startsWith(QStringLiteral("Detektovao sam da vam je baza kursne liste prazna.")));
}

void TestMainWindow::enterMovesFocusAndNeverReachesTheBox()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    MainWindow *window = &m_gui->showWindow();
    QApplication::setActiveWindow(window);
    auto *decimals = m_gui->child<QLineEdit>(QStringLiteral("edtBrDec"));
    decimals->setFocus();
    QTRY_VERIFY(decimals->hasFocus());
    const QString before = decimals->text();
    QTest::keyClick(decimals, Qt::Key_Return);
    QVERIFY(!decimals->hasFocus());
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), window);
    QCOMPARE(decimals->text(), before);
    QVERIFY(window->isVisible());
}

void TestMainWindow::escapeCloses()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    MainWindow *window = &m_gui->showWindow();
    auto *pages = m_gui->child<QTabWidget>(QStringLiteral("PageControl1"));
    pages->setCurrentIndex(3);
    QTest::keyClick(pages->currentWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(!m_gui->data().isOpen()); // closing puts the connection away
}

void TestMainWindow::closeButtonCloses()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    MainWindow *window = &m_gui->showWindow();
    QTest::mouseClick(m_gui->child<QPushButton>(QStringLiteral("bZatvori")), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QVERIFY(!m_gui->data().isOpen());
}

void TestMainWindow::databaseThatCannotBeOpened()
{
    QTemporaryDir dir;
    const QString notADatabase = writeNotADatabase(dir);
    MainWindow *window = &m_gui->showWindowOn(notADatabase);
    checkConnectionFailure(notADatabase, QStringLiteral("nije SQLite baza podataka"));
    QVERIFY(window->isVisible());
    QVERIFY(!m_gui->data().isOpen());
    // The stored path stays, so the next start tries the same database again.
    QCOMPARE(m_gui->settings().databasePath(), notADatabase);
}

// The grid keeps its seven headings while no database is open; the database
// chosen afterwards brings its own columns, which the grid then shows under
// the same headings.
void TestMainWindow::gridTakesTheColumnsOfADatabaseOpenedLater()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    if (m_gui->database().isPostgres())
        QSKIP("the path dialog picks a database file");
    m_gui->insertRate({1, QDate(2024, 3, 1), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 116.8, 117.1, 117.4});
    QTemporaryDir dir;
    const QString notADatabase = writeNotADatabase(dir);
    m_gui->showWindowOn(notADatabase);
    QVERIFY(!m_gui->data().isOpen());
    QAbstractItemModel *model = m_gui->child<QTableView>(QStringLiteral("DBGrid1"))->model();
    const QStringList titles{"Valuta", "Naziv zemlje", "Oznaka", "Važi za", "Kupovni", "Srednji", "Prodajni"};
    const auto headings = [model] {
        QStringList shown;
        for (int column = 0; column < model->columnCount(); ++column)
            shown << model->headerData(column, Qt::Horizontal).toString();
        return shown;
    };
    QCOMPARE(headings(), titles);
    QCOMPARE(model->rowCount(), 0);

    DialogHook::install([](const ShownDialog &) { return int(MessageDialog::ResultNo); });
    DialogHook::setNextOpenFileName(m_gui->database().location());
    QTest::mouseClick(m_gui->child<QPushButton>(QStringLiteral("bPutanja")), Qt::LeftButton);
    QVERIFY(m_gui->data().isOpen());
    QCOMPARE(headings(), titles);
    QCOMPARE(model->rowCount(), 1);
    QStringList row;
    for (int column = 0; column < model->columnCount(); ++column)
        row << model->index(0, column).data().toString();
    QCOMPARE(row, (QStringList{"978", "EMU", "EUR", "1.00", "116.80", "117.10", "117.40"}));
}

void TestMainWindow::checkConnectionFailure(const QString &location, const QString &cause)
{
    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 1); // no start-up offer, and no error after it
    QCOMPARE(shown.first().kind, QStringLiteral("Plain"));
    QCOMPARE(shown.first().title, QStringLiteral("Upozorenje"));
    const QStringList lines = shown.first().text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), QStringLiteral("Ne mogu da ostvarim konekciju ka bazi."));
    QVERIFY2(lines.at(1).contains(location), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(1).contains(cause), qPrintable(lines.at(1)));
}

// A shared database whose server does not answer: the box and the log name
// the address, never its password.
void TestMainWindow::connectionFailureNeverShowsThePassword()
{
    const QString secret = QStringLiteral("Tajna-7391");
    const QString location =
        QStringLiteral("postgresql://pera:%1@%2/kurs").arg(secret, QUrl(LoopbackServer::refusedUrl()).authority());
    LogCapture log;
    m_gui->showWindowOn(location);
    QVERIFY(!m_gui->data().isOpen());
    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.first().text.startsWith(QStringLiteral("Ne mogu da ostvarim konekciju ka bazi.\n")));
    QVERIFY2(shown.first().text.contains(DatabaseConnection::placeName(location)), qPrintable(shown.first().text));
    QVERIFY2(!shown.first().text.contains(secret) && !shown.first().title.contains(secret), qPrintable(shown.first().text));
    for (const QString &line : log.messages())
        QVERIFY2(!line.contains(secret), qPrintable(line));
}

void TestMainWindow::storedDatabaseThatIsMissing_data()
{
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("cause");
    QTest::newRow("file gone from its folder") << "Kurs.db" << "datoteka ne postoji";
    QTest::newRow("share not mounted") << "mreza/deljeno/Kurs.db" << "folder";
}

void TestMainWindow::storedDatabaseThatIsMissing()
{
    QFETCH(QString, relativePath);
    QFETCH(QString, cause);
    QTemporaryDir shareDir;
    const QString stored = shareDir.filePath(relativePath);
    m_gui->showWindowOn(stored);
    checkConnectionFailure(stored, cause);
    QVERIFY(!m_gui->data().isOpen());
    // Nothing was made in its place, and the next start tries the same path.
    QCOMPARE(QDir(shareDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QCOMPARE(m_gui->settings().databasePath(), stored);
}

// The cause the box shows (the server's answer may take several lines) is
// in the log as well, for a report from the field.
void TestMainWindow::connectionFailureIsLoggedWithoutPassword()
{
    const QString refused = LoopbackServer::refusedUrl();
    const QString location = QStringLiteral("postgresql://kurs:tajna-lozinka@%1/kurs").arg(QUrl(refused).authority());
    LogCapture log;
    m_gui->showWindowOn(location);

    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 1);
    const QString text = shown.first().text;
    QVERIFY2(text.startsWith(QStringLiteral("Ne mogu da ostvarim konekciju ka bazi.\n")), qPrintable(text));
    const QString cause = text.section(QLatin1Char('\n'), 1);
    QVERIFY2(cause.contains(QUrl(refused).authority()), qPrintable(cause));
    QVERIFY2(log.messages().contains(QStringLiteral("Ne mogu da ostvarim konekciju ka bazi: ") + cause),
             qPrintable(log.messages().join(QLatin1Char('\n'))));
    for (const QString &written : log.messages() + QStringList{text})
        QVERIFY2(!written.contains(QStringLiteral("tajna")), qPrintable(written));
}

void TestMainWindow::changingThePathStoresItAndReconnects_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer"); // to "Datoteka ne postoji. ..."
    QTest::addColumn<bool>("changed");
    QTest::newRow("existing file") << true << 0 << true;
    QTest::newRow("new file, user agrees") << false << int(MessageDialog::ResultYes) << true;
    QTest::newRow("new file, user declines") << false << int(MessageDialog::ResultNo) << false;
    QTest::newRow("new file, question closed") << false << int(MessageDialog::ResultCancel) << false;
}

void TestMainWindow::changingThePathStoresItAndReconnects()
{
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, changed);
    KURS_REQUIRE_DATABASE(m_gui->database());
    if (m_gui->database().isPostgres())
        QSKIP("the path dialog picks a database file");
    m_gui->showWindow();
    const QString oldPath = m_gui->settings().databasePath();
    const QString oldConnection = m_gui->data().database().connectionName();
    const QString newPath = m_gui->database().folder() + QStringLiteral("/drugi/Novi.db");
    if (exists) {
        QVERIFY(QDir().mkpath(m_gui->database().folder() + QStringLiteral("/drugi")));
        QFile file(newPath);
        QVERIFY(file.open(QIODevice::WriteOnly)); // empty: a new database
    }
    DialogHook::install([answer](const ShownDialog &dialog) {
        return dialog.kind == QStringLiteral("Confirmation") ? answer : int(MessageDialog::ResultNo);
    });
    DialogHook::setNextOpenFileName(newPath);
    DialogHook::clearShown();
    QTest::mouseClick(m_gui->child<QPushButton>(QStringLiteral("bPutanja")), Qt::LeftButton);

    // An existing file asks nothing; a new one is made only after a "Yes".
    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), exists ? 0 : 1);
    if (!exists) {
        QCOMPARE(shown.first().kind, QStringLiteral("Confirmation"));
        QCOMPARE(shown.first().text, QStringLiteral("Datoteka ne postoji. Da li želite da napravite novu bazu?"));
        QCOMPARE(shown.first().buttons, int(MessageDialog::Yes | MessageDialog::No));
    }
    QSettings ini(m_gui->settings().filePath(), QSettings::IniFormat);
    QVERIFY(m_gui->data().isOpen());
    if (changed) {
        QCOMPARE(m_gui->settings().databasePath(), newPath);
        QCOMPARE(ini.value(QStringLiteral("Putanja/Putanja")).toString(), newPath);
        QVERIFY(QFile::exists(newPath));
        QSqlQuery file(m_gui->data().database());
        QVERIFY(file.exec(QStringLiteral("SELECT file FROM pragma_database_list WHERE name = 'main'")) && file.next());
        QCOMPARE(file.value(0).toString(), newPath);
    } else {
        // Declined: the old database stays stored and open, and no file was made.
        QCOMPARE(m_gui->settings().databasePath(), oldPath);
        QCOMPARE(ini.value(QStringLiteral("Putanja/Putanja")).toString(), oldPath);
        QCOMPARE(m_gui->data().database().connectionName(), oldConnection);
        QVERIFY(!QFileInfo::exists(newPath));
        QVERIFY(!QFileInfo::exists(m_gui->database().folder() + QStringLiteral("/drugi")));
    }
}

void TestMainWindow::cancellingThePathDialogChangesNothing()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->showWindow();
    const QString before = m_gui->settings().databasePath();
    DialogHook::setNextOpenFileName(QString());
    QTest::mouseClick(m_gui->child<QPushButton>(QStringLiteral("bPutanja")), Qt::LeftButton);
    QCOMPARE(m_gui->settings().databasePath(), before);
    QVERIFY(m_gui->data().isOpen());
}

void TestMainWindow::pathDialogOffersEveryFile()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->showWindow();
    QStringList filters;
    bool seen = false;
    // The real file dialog: read its filters, then cancel it.
    ModalGuard guard([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        seen = true;
        filters = files->nameFilters();
        files->reject();
    });
    QTest::mouseClick(m_gui->child<QPushButton>(QStringLiteral("bPutanja")), Qt::LeftButton);
    QVERIFY(seen);
    QCOMPARE(filters.value(0), QStringLiteral("Baza podataka (*.db)"));
    // A database of another name (Kurs.sqlite, a copy without a suffix) can be picked too.
    QVERIFY2(filters.contains(QStringLiteral("Sve datoteke (*)")), qPrintable(filters.join(QLatin1Char(';'))));
    QVERIFY(m_gui->data().isOpen());
}

void TestMainWindow::aboutPageLinks()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    MainWindow *window = &m_gui->showWindow({{QStringLiteral("Autor/Web"), QStringLiteral("https://autor.example")},
                                             {QStringLiteral("Autor/Email"), QStringLiteral("pisi@autor.example")}});
    AboutPage *about = window->aboutPage();
    QVERIFY(about);
    QCOMPARE(GuiFixture::find<QLabel>(about, QStringLiteral("Label31"))->text(),
             QStringLiteral("Forum gde možete postavljati pitanja,\ndavati predloge i prijavljivati greške:"));
    QCOMPARE(GuiFixture::find<QLabel>(about, QStringLiteral("Label32"))->text(), QStringLiteral("Karvelin Tevrik"));
    auto *forum = GuiFixture::find<QLabel>(about, QStringLiteral("Label35"));
    QCOMPARE(forum->text(), QStringLiteral("https://autor.example/forum/index.php"));
    QVERIFY(forum->font().underline());
    QCOMPARE(forum->cursor().shape(), Qt::PointingHandCursor);
    about->Label33Click();
    about->Label34Click();
    about->Label35Click();
    QCOMPARE(m_gui->openedUrls(), (QList<QUrl>{QUrl(QStringLiteral("mailto:pisi@autor.example")),
                                     QUrl(QStringLiteral("https://autor.example")),
                                     QUrl(QStringLiteral("https://autor.example/forum/index.php"))}));
}

void TestMainWindow::missingSettingsFileIsAskedFor_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("starts");

    QTest::newRow("file there: no question") << true << 7 << false << true;
    QTest::newRow("missing, Yes") << false << 6 << true << true;
    QTest::newRow("missing, No") << false << 7 << true << false;
    QTest::newRow("missing, closed from the title bar") << false << 2 << true << false;
}

// --config naming a file that is not there: the window asks before it starts
// a new settings file; No makes nothing.
void TestMainWindow::missingSettingsFileIsAskedFor()
{
    QFETCH(bool, exists);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, starts);
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("kurs.inii"));
    if (exists) {
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    DialogHook::install([answer](const ShownDialog &) { return answer; });
    DialogHook::clearShown();

    QCOMPARE(Application::mayStartWithSettingsFile(config), starts);
    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), asked ? 1 : 0);
    if (asked) {
        QCOMPARE(shown.constFirst().kind, QStringLiteral("Confirmation"));
        QCOMPARE(shown.constFirst().text, QStringLiteral("Datoteka podešavanja %1 ne postoji.\rDa li želite da napravim "
                                                         "novu, sa novom praznom bazom?")
                                              .arg(config));
        QCOMPARE(shown.constFirst().buttons, int(MessageDialog::Yes | MessageDialog::No));
    }
    // Asking makes nothing, whatever the answer.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), exists ? 1 : 0);
    QVERIFY(Application::mayStartWithSettingsFile(QString()));
}

void TestMainWindow::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a full stop") << "Veza je prekinuta" << "Veza je prekinuta.";
    QTest::newRow("full stop stays single") << "Veza je prekinuta." << "Veza je prekinuta.";
    QTest::newRow("digit gets a full stop") << "HTTP 500" << "HTTP 500.";
    QTest::newRow("exclamation mark is below the full stop") << "Greška!" << "Greška!";
    QTest::newRow("question mark is above it") << "Zašto?" << "Zašto?.";
    QTest::newRow("empty stays empty") << "" << "";
}

void TestMainWindow::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(Application::errorBoxText(message), shown);
}

void TestMainWindow::errorEscapingAHandlerShowsTheErrorBox()
{
    ThrowingObject object;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().title, QStringLiteral("Karvelin Tevrik - Kurs deviza"));
    QCOMPARE(shown.first().kind, QStringLiteral("Critical"));
    QCOMPARE(shown.first().text, QStringLiteral("Server http://127.0.0.1:9/x je odbio vezu."));
}

QString TestMainWindow::focusName()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        return QString();
    if (auto *combo = qobject_cast<QComboBox *>(focus->parentWidget()); combo && combo->lineEdit() == focus)
        return combo->objectName();
    return focus->objectName();
}

// Size, place, page and splitters as the user left them come back in the
// next run, from the settings file the window was started with.
void TestMainWindow::windowRemembersWhereItWasLeft()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    MainWindow *window = &m_gui->showWindow();
    const QString settingsFile = m_gui->settings().filePath();
    const QRect place(40, 30, 700, 500);
    window->setGeometry(place);
    m_gui->showPage(QStringLiteral("TabSheet1"));
    auto *rates = m_gui->child<QSplitter>(QStringLiteral("Splitter1"));
    rates->setSizes({rates->sizes().at(0) - 60, rates->sizes().at(1) + 60});
    const QList<int> ratesSizes = rates->sizes();
    m_gui->showPage(QStringLiteral("TabSheet2"));
    auto *news = m_gui->child<QSplitter>(QStringLiteral("Splitter2"));
    const int newsTotal = news->sizes().at(0) + news->sizes().at(1);
    news->setSizes({newsTotal / 3, newsTotal - newsTotal / 3});
    const QList<int> newsSizes = news->sizes();
    window->close();

    window = &m_gui->showWindow(settingsFile);
    QCOMPARE(window->geometry(), place);
    QCOMPARE(m_gui->child<QTabWidget>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
             QStringLiteral("TabSheet2"));
    QCOMPARE(m_gui->child<QSplitter>(QStringLiteral("Splitter2"))->sizes(), newsSizes);
    // A page not yet shown takes its splitter's sizes when it shows.
    m_gui->showPage(QStringLiteral("TabSheet1"));
    QCOMPARE(m_gui->child<QSplitter>(QStringLiteral("Splitter1"))->sizes(), ratesSizes);

    // A run that never showed a page leaves that page's splitter as saved.
    window->close();
    window = &m_gui->showWindow(settingsFile);
    window->close();
    window = &m_gui->showWindow(settingsFile);
    m_gui->showPage(QStringLiteral("TabSheet1"));
    QCOMPARE(m_gui->child<QSplitter>(QStringLiteral("Splitter1"))->sizes(), ratesSizes);
}

// The rate history's page is made when first shown, yet its splitter comes
// back as the user left it: on the page the window opens on, and on the
// page shown later.
void TestMainWindow::historySplitterIsRememberedThoughItsPageIsMadeLater()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    MainWindow *window = &m_gui->showWindow();
    const QString settingsFile = m_gui->settings().filePath();
    m_gui->showPage(QStringLiteral("TabSheet5"));
    const auto splitter = [this] { return m_gui->window().historyPage()->findChild<QSplitter *>(); };
    QVERIFY(splitter()->isVisible());
    const int total = splitter()->sizes().at(0) + splitter()->sizes().at(1);
    splitter()->setSizes({total / 2, total - total / 2});
    const QList<int> sizes = splitter()->sizes();
    QVERIFY(sizes.at(0) > sizes.at(1) - 10 && sizes.at(0) < sizes.at(1) + 10);
    window->close();

    window = &m_gui->showWindow(settingsFile);
    QCOMPARE(m_gui->child<QTabWidget>(QStringLiteral("PageControl1"))->currentWidget()->objectName(),
             QStringLiteral("TabSheet5"));
    QCOMPARE(splitter()->sizes(), sizes);
    m_gui->showPage(QStringLiteral("TabSheet1"));
    window->close();

    m_gui->showWindow(settingsFile);
    m_gui->showPage(QStringLiteral("TabSheet5"));
    QCOMPARE(splitter()->sizes(), sizes);
}

void TestMainWindow::maximisedWindowKeepsItsNormalPlace()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    MainWindow *window = &m_gui->showWindow();
    const QString settingsFile = m_gui->settings().filePath();
    const QRect normal(50, 40, 700, 480);
    window->setGeometry(normal);
    window->showMaximized();
    QTRY_VERIFY(window->isMaximized());
    window->close();
    // The place the window goes back to, not the whole screen.
    QCOMPARE(IniFile(settingsFile).value(QStringLiteral("Prozor"), QStringLiteral("Geometrija")).value_or(QString()),
             QStringLiteral("50,40,700,480"));

    window = &m_gui->showWindow(settingsFile);
    QTRY_VERIFY(window->isMaximized());
    window->showNormal();
    QTRY_COMPARE(window->geometry(), normal);
}

void TestMainWindow::savedPlaceThatNoScreenShowsIsIgnored_data()
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("used");
    QTest::newRow("nothing saved: the first start") << QString() << false;
    QTest::newRow("on the screen") << "20,20,700,480" << true;
    QTest::newRow("a corner on the screen is enough")
        << QStringLiteral("%1,%2,700,480").arg(screen.right() - 100).arg(screen.bottom() - 50) << true;
    QTest::newRow("right of every screen") << QStringLiteral("%1,20,600,400").arg(screen.right() + 200) << false;
    QTest::newRow("above every screen") << "20,-900,600,400" << false;
    QTest::newRow("a sliver only") << QStringLiteral("%1,20,600,400").arg(screen.right() - 10) << false;
    QTest::newRow("not a place") << "links,gore,600,400" << false;
    QTest::newRow("too few numbers") << "20,20,600" << false;
    QTest::newRow("no size") << "20,20,0,0" << false;
}

void TestMainWindow::savedPlaceThatNoScreenShowsIsIgnored()
{
    QFETCH(QString, saved);
    QFETCH(bool, used);
    KURS_REQUIRE_DATABASE(m_gui->database());
    // As a person writes it (QSettings would put it in quotes).
    const QString settingsFile = m_gui->database().writeSettings();
    if (!saved.isEmpty())
        IniFile(settingsFile).setValue(QStringLiteral("Prozor"), QStringLiteral("Geometrija"), saved);
    MainWindow *window = &m_gui->showWindow(settingsFile);
    if (used) {
        const QStringList parts = saved.split(QLatin1Char(','));
        QCOMPARE(window->geometry(),
                 QRect(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt()));
    } else {
        // The described size, centred.
        QCOMPARE(window->size(), QSize(807, 527));
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(window->pos(), screen.center() - QPoint(823 / 2, 565 / 2));
    }
}

// Tab goes through the controls of the "Kurs" page in their described order
// and round to the first again.
void TestMainWindow::tabFollowsTheRatesPageOrder()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->insertRate({1, QDate(2024, 3, 1), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 116.8, 117.1, 117.4});
    m_gui->insertRate({1, QDate(2024, 3, 1), 840, QStringLiteral("USD"), QStringLiteral("SAD"), 1, 107.1, 107.4, 107.7});
    MainWindow *window = &m_gui->showWindow();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    const QStringList order{"cbxNazivZemlje", "cbxOznaka", "edtBrDec", "cbxDatum", "bAzuriraj", "bZatvori",
                            "edtValuta", "bPutanja", "edtKupovniRez", "edtSrednjiRez", "edtProdajniRez", "edtCifra",
                            "DBGrid1"};
    m_gui->child<QWidget>(order.first())->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), order.first());
    QStringList reached{focusName()};
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << focusName();
    }
    QCOMPARE(reached, order);
    // Shift+Tab goes back the same way.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focusName(), QStringLiteral("edtCifra"));
    // In the grid Tab moves through the cells; past the last one it leaves
    // the grid, and the round begins again through whatever else the page
    // offers, never leaving the page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    auto *grid = m_gui->child<QTableView>(QStringLiteral("DBGrid1"));
    QCOMPARE(focusName(), QStringLiteral("DBGrid1"));
    const int cells = grid->model()->rowCount() * grid->model()->columnCount();
    QStringList after;
    for (int i = 0; i < cells + 10 && focusName() != order.first(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        after << focusName();
        if (focusName() == QLatin1String("DBGrid1"))
            after.last() += QStringLiteral("(%1,%2)").arg(grid->currentIndex().row()).arg(grid->currentIndex().column());
    }
    QVERIFY2(focusName() == order.first(), qPrintable(after.join(QStringLiteral(", "))));
    // Every cell was on the way.
    QCOMPARE(after.filter(QStringLiteral("DBGrid1")).size(), cells - 1);
    // Shift+Tab from the first cell leaves the grid backwards.
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Backtab);
    QCOMPARE(focusName(), QStringLiteral("edtCifra"));
}

void TestMainWindow::ctrlTabTurnsThePageFromAnyControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("page");
    const int ctrl = Qt::ControlModifier;
    const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab from the grid") << "DBGrid1" << int(Qt::Key_Tab) << ctrl << "TabSheet2";
    QTest::newRow("Ctrl+Shift+Tab from the grid, round the start")
        << "DBGrid1" << int(Qt::Key_Backtab) << ctrlShift << "TabSheet4";
    QTest::newRow("Ctrl+PgDn from a button") << "bAzuriraj" << int(Qt::Key_PageDown) << ctrl << "TabSheet2";
    QTest::newRow("Ctrl+PgUp from a list") << "cbxDatum" << int(Qt::Key_PageUp) << ctrl << "TabSheet4";
    QTest::newRow("Ctrl+Tab from a combo box's text") << "cbxOznaka" << int(Qt::Key_Tab) << ctrl << "TabSheet2";
}

void TestMainWindow::ctrlTabTurnsThePageFromAnyControl()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, page);
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->insertRate({1, QDate(2024, 3, 1), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 116.8, 117.1, 117.4});
    MainWindow *window = &m_gui->showWindow();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget *start = m_gui->child<QWidget>(control);
    start->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focusName(), control);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    auto *pages = m_gui->child<QTabWidget>(QStringLiteral("PageControl1"));
    QCOMPARE(pages->currentWidget()->objectName(), page);
    // The keyboard goes on working on the new page.
    QVERIFY(QApplication::focusWidget());
    QVERIFY2(pages->isAncestorOf(QApplication::focusWidget()), qPrintable(focusName()));
    // The grid kept its row: the keys turned the page, nothing else.
    if (control == QLatin1String("DBGrid1"))
        QCOMPARE(qobject_cast<QTableView *>(start)->currentIndex().row(), 0);
}

// The cell Tab has reached stands out from the selected row around it.
void TestMainWindow::currentCellOfAGridIsFramed()
{
    KURS_REQUIRE_DATABASE(m_gui->database());
    m_gui->insertRate({1, QDate(2024, 3, 1), 978, QStringLiteral("EUR"), QStringLiteral("EMU"), 1, 116.8, 117.1, 117.4});
    m_gui->insertRate({1, QDate(2024, 3, 1), 840, QStringLiteral("USD"), QStringLiteral("SAD"), 1, 107.1, 107.4, 107.7});
    MainWindow *window = &m_gui->showWindow();
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowActive(window));
    auto *grid = m_gui->child<QTableView>(QStringLiteral("DBGrid1"));
    grid->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(grid->hasFocus());
    grid->setCurrentIndex(grid->model()->index(0, 2));
    const QRect cell = grid->visualRect(grid->currentIndex());
    const QRect neighbour = grid->visualRect(grid->model()->index(0, 3));
    const QImage image = grid->viewport()->grab().toImage();
    // The same row, the same selection colour: only the frame tells them apart.
    const QPoint edge(cell.left() + 1, cell.center().y());
    const QPoint neighbourEdge(neighbour.left() + 1, neighbour.center().y());
    QVERIFY2(image.pixelColor(edge) != image.pixelColor(neighbourEdge),
             qPrintable(image.pixelColor(edge).name() + QStringLiteral(" beside ") + image.pixelColor(neighbourEdge).name()));
    // Every grid of the window draws its current cell so, on every page.
    auto *pages = m_gui->child<QTabWidget>(QStringLiteral("PageControl1"));
    for (int page = 0; page < pages->count(); ++page)
        pages->setCurrentIndex(page);
    for (QTableView *each : window->findChildren<QTableView *>())
        QVERIFY2(qobject_cast<CurrentCellDelegate *>(each->itemDelegate()), qPrintable(each->objectName()));
}

// A database that cannot be opened: besides the box, the window itself says
// that it works without one, and its grid stands with its titles.
void TestMainWindow::noDatabaseIsSaidInTheStatusLine()
{
    QTemporaryDir shareDir;
    const QString stored = shareDir.filePath(QStringLiteral("mreza/Kurs.db"));
    m_gui->showWindowOn(stored);
    QVERIFY(!m_gui->data().isOpen());
    const QString cause = DialogHook::shown().constFirst().text.section(QLatin1Char('\n'), 1);
    auto *status = m_gui->child<QLabel>(QStringLiteral("lStatusKurs"));
    QCOMPARE(status->text(), QStringLiteral("Baza nije otvorena: ") + cause);
    QVERIFY(status->isVisible());
    // The whole reason is shown, not cut at the line's end.
    QVERIFY(status->height() >= status->heightForWidth(status->width()));
    auto *grid = m_gui->child<QTableView>(QStringLiteral("DBGrid1"));
    QCOMPARE(grid->model()->rowCount(), 0);
    QStringList titles;
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        titles << grid->model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Valuta", "Naziv zemlje", "Oznaka", "Važi za", "Kupovni", "Srednji", "Prodajni"}));
    QVERIFY(grid->horizontalHeader()->isVisible());
    QCOMPARE(grid->columnWidth(1), 132);

    // Once a database opens, the line goes.
    KURS_REQUIRE_DATABASE(m_gui->database());
    if (m_gui->database().isPostgres())
        return; // the path dialog picks files; the rest holds for both
    DialogHook::setNextOpenFileName(m_gui->database().location());
    m_gui->window().bPutanjaClick();
    QVERIFY(m_gui->data().isOpen());
    QCOMPARE(status->text(), QString());
    QCOMPARE(grid->model()->columnCount(), 7);
}

void TestMainWindow::aboutPageNamesVersionDatabaseAndSettings_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("shown");
    QTest::newRow("file") << "/srv/deljeno/Kurs.db" << "/srv/deljeno/Kurs.db";
    QTest::newRow("server with a password")
        << "postgresql://pera:Tajna-7391@baza.example:5433/kurs" << "baza.example:5433/kurs";
    QTest::newRow("password as a parameter")
        << "postgresql://pera@baza.example/kurs?password=Tajna-7391"
        << QStringLiteral("baza.example:%1/kurs").arg(qEnvironmentVariable("PGPORT", QStringLiteral("5432")));
}

void TestMainWindow::aboutPageNamesVersionDatabaseAndSettings()
{
    QFETCH(QString, location);
    QFETCH(QString, shown);
    // Nothing to connect to here: the page names what the settings say.
    DialogHook::install([](const ShownDialog &) { return 1; });
    QTemporaryDir dir;
    const QString settingsFile = dir.filePath(QStringLiteral("kurs.ini"));
    IniFile(settingsFile).setValue(QStringLiteral("Putanja"), QStringLiteral("Putanja"), location);
    m_gui->showWindow(settingsFile);
    m_gui->showPage(QStringLiteral("TabSheet4"));
    auto *about = m_gui->window().findChild<AboutPage *>();
    const auto value = [about](const char *name) { return GuiFixture::find<QLineEdit>(about, QLatin1String(name)); };
    QCOMPARE(value("lVerzija")->text(), QStringLiteral(KURS_VERSION));
    QCOMPARE(value("lBaza")->text(), shown);
    QCOMPARE(value("lPodesavanja")->text(), QDir::toNativeSeparators(m_gui->settings().filePath()));
    QCOMPARE(GuiFixture::find<QLabel>(about, QStringLiteral("Label36"))->text(), QStringLiteral("Verzija:"));
    QCOMPARE(GuiFixture::find<QLabel>(about, QStringLiteral("Label37"))->text(), QStringLiteral("Baza podataka:"));
    QCOMPARE(GuiFixture::find<QLabel>(about, QStringLiteral("Label38"))->text(),
             QStringLiteral("Datoteka podešavanja:"));
    // In the page's two columns, under the author's lines.
    for (const char *name : {"Label28", "Label31", "Label36", "Label37", "Label38"})
        QCOMPARE(GuiFixture::find<QLabel>(about, QLatin1String(name))->x(), 64);
    for (const char *name : {"lVerzija", "lBaza", "lPodesavanja"}) {
        QCOMPARE(value(name)->x(), 256);
        QCOMPARE(value(name)->font(), about->font());
        QLineEdit *line = value(name);
        QVERIFY(line->isReadOnly());
        QVERIFY(line->isVisible());
        // Selectable for copying, whole.
        line->selectAll();
        QCOMPARE(line->selectedText(), line->text());
        QVERIFY(!line->text().contains(QStringLiteral("Tajna")));
    }
}

void TestMainWindow::pathDialogOpensInTheDatabaseFolder()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("deljeno")));
    const QString database = dir.filePath(QStringLiteral("deljeno/Kurs.db"));
    QFile file(database);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    DatabaseFileDialog dialog(database, dir.path());
    QCOMPARE(QFileInfo(dialog.directory().absolutePath()), QFileInfo(dir.filePath(QStringLiteral("deljeno"))));
    QCOMPARE(dialog.selectedFiles().value(0), database);
    // A folder no longer there: the nearest one above it that is.
    QCOMPARE(DatabaseFileDialog::startFolder(dir.filePath(QStringLiteral("deljeno/staro/Kurs.db")), QDir::homePath()),
             dir.filePath(QStringLiteral("deljeno")));
    // A server's user starts in the folder of the default database.
    QCOMPARE(DatabaseFileDialog::startFolder(QStringLiteral("postgresql://baza.example/kurs"), dir.path()), dir.path());
}

// The list of files speaks the window's language, whatever the system's.
void TestMainWindow::pathDialogListsFilesInSerbian()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("arhiva")));
    QFile file(dir.filePath(QStringLiteral("Kurs.db")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(1536, 'x'));
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(QDateTime(QDate(2026, 12, 15), QTime(9, 45)), QFileDevice::FileModificationTime));
    file.close();
    DatabaseFileDialog dialog(file.fileName(), dir.path());
    dialog.show();
    auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(details);
    QAbstractItemModel *list = details->model();
    const auto rowOf = [&](const QString &name) {
        const QModelIndex root = details->rootIndex();
        for (int row = 0; row < list->rowCount(root); ++row) {
            if (list->index(row, 0, root).data().toString() == name)
                return list->index(row, 0, root);
        }
        return QModelIndex();
    };
    QTRY_VERIFY(rowOf(QStringLiteral("Kurs.db")).isValid() && rowOf(QStringLiteral("arhiva")).isValid());
    const QModelIndex databaseRow = rowOf(QStringLiteral("Kurs.db"));
    const QModelIndex folderRow = rowOf(QStringLiteral("arhiva"));
    QCOMPARE(databaseRow.siblingAtColumn(1).data().toString(), QStringLiteral("1.5 KB"));
    QCOMPARE(databaseRow.siblingAtColumn(2).data().toString(), QStringLiteral("Datoteka db"));
    QCOMPARE(databaseRow.siblingAtColumn(3).data().toString(), QStringLiteral("15. dec 2026. 09:45"));
    QCOMPARE(folderRow.siblingAtColumn(2).data().toString(), QStringLiteral("Fascikla"));
    QStringList titles;
    for (int column = 0; column < 4; ++column)
        titles << list->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(titles, (QStringList{"Ime", "Veličina", "Vrsta", "Izmenjeno"}));
    // No column cuts what it shows.
    for (int column = 1; column < 4; ++column)
        QVERIFY2(details->header()->sectionSize(column) >= static_cast<QAbstractItemView *>(details)->sizeHintForColumn(column),
                 qPrintable(titles.at(column)));
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
