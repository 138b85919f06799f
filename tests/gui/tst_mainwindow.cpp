#include "AboutPage.h"
#include "Application.h"
#include "DataModule.h"
#include "storage/DatabaseConnection.h"
#include "DialogHook.h"
#include "GuiFixture.h"
#include "base/KursError.h"
#include "LogCapture.h"
#include "LoopbackServer.h"
#include "MainWindow.h"
#include "ModalGuard.h"
#include "base/Settings.h"
#include "YUMessageDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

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

class TestMainWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void frameAndPages();
    void emptyDatabaseShowsEmptyLists();
    void enterMovesFocusAndNeverReachesTheBox();
    void escapeCloses();
    void closeButtonCloses();
    void databaseThatCannotBeOpened();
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

private:
    // The first box of the failed start-up; the start-up offer must not follow it.
    static void checkConnectionFailure(const QString &location, const QString &cause);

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
    QCOMPARE(pages->widget(1)->font().pixelSize(), 13);
    auto *bZatvori = m_gui->child<QPushButton>(QStringLiteral("bZatvori"));
    QCOMPARE(bZatvori->text(), QStringLiteral("Zatvori"));
    QCOMPARE(bZatvori->font().pixelSize(), 20);
    QVERIFY(m_gui->child<QPushButton>(QStringLiteral("bPutanja")));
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
    const QString notADatabase = dir.filePath(QStringLiteral("beleska.db"));
    QFile file(notADatabase);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    MainWindow *window = &m_gui->showWindowOn(notADatabase);
    checkConnectionFailure(notADatabase, QStringLiteral("nije SQLite baza podataka"));
    QVERIFY(window->isVisible());
    QVERIFY(!m_gui->data().isOpen());
    // The stored path stays, so the next start tries the same database again.
    QCOMPARE(m_gui->settings().databasePath(), notADatabase);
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
    auto *about = window->findChild<AboutPage *>();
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

int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
