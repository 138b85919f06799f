#include "AboutPage.h"
#include "Application.h"
#include "DataModule.h"
#include "DialogHook.h"
#include "KursError.h"
#include "MainWindow.h"
#include "Settings.h"
#include "TestDatabase.h"
#include "UrlOpener.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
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
    void changingThePathStoresItAndReconnects();
    void cancellingThePathDialogChangesNothing();
    void aboutPageLinks();
    void errorBoxText_data();
    void errorBoxText();
    void errorEscapingAHandlerShowsTheErrorBox();

private:
    std::unique_ptr<MainWindow> showWindow(const QString &settingsPath);

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<DataModule> m_data;
    QList<QUrl> m_opened;
};

void TestMainWindow::init()
{
    m_db = std::make_unique<TestDatabase>();
    DialogHook::clearShown();
    // No real dialog may block the test: answer "No" to the start-up offer.
    DialogHook::install([](const ShownDialog &) { return 7; });
    m_opened.clear();
    UrlOpener::setHandler([this](const QUrl &url) { m_opened << url; });
}

void TestMainWindow::cleanup()
{
    DialogHook::uninstall();
    UrlOpener::setHandler(nullptr);
    m_data.reset();
    m_settings.reset();
    m_db.reset();
}

std::unique_ptr<MainWindow> TestMainWindow::showWindow(const QString &settingsPath)
{
    m_settings = std::make_unique<Settings>(settingsPath);
    m_data = std::make_unique<DataModule>();
    auto window = std::make_unique<MainWindow>(*m_settings, *m_data);
    window->show();
    return window;
}

void TestMainWindow::frameAndPages()
{
    KURS_REQUIRE_DATABASE(*m_db);
    auto window = showWindow(m_db->writeSettings());
    QCOMPARE(window->windowTitle(), QStringLiteral("Tevrik Karvelin - Kurs Narodne banke Srbije"));
    QCOMPARE(window->objectName(), QStringLiteral("Form1"));
    auto *pages = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    QVERIFY(pages);
    QCOMPARE(pages->count(), 4);
    const QStringList captions{"Kurs", "Vesti B92", "Imenik Srbije", "O programu"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(pages->tabText(i), captions.at(i));
        QCOMPARE(pages->widget(i)->objectName(), QStringLiteral("TabSheet%1").arg(i + 1));
    }
    QCOMPARE(pages->currentIndex(), 0);
    QCOMPARE(window->font().family(), QStringLiteral("Arial"));
    QCOMPARE(window->font().pixelSize(), 11);
    QCOMPARE(pages->widget(0)->font().pixelSize(), 13);
    QCOMPARE(pages->widget(1)->font().pixelSize(), 13);
    auto *bZatvori = window->findChild<QPushButton *>(QStringLiteral("bZatvori"));
    QCOMPARE(bZatvori->text(), QStringLiteral("Zatvori"));
    QCOMPARE(bZatvori->font().pixelSize(), 20);
    QVERIFY(window->findChild<QPushButton *>(QStringLiteral("bPutanja")));
}

void TestMainWindow::emptyDatabaseShowsEmptyLists()
{
    KURS_REQUIRE_DATABASE(*m_db);
    auto window = showWindow(m_db->writeSettings());
    auto *dates = window->findChild<QComboBox *>(QStringLiteral("cbxDatum"));
    QCOMPARE(dates->count(), 0);
    QCOMPARE(dates->currentText(), QString());
    QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("cbxOznaka"))->currentText(), QStringLiteral("EUR"));
    QCOMPARE(window->findChild<QComboBox *>(QStringLiteral("cbxNazivZemlje"))->count(), 0);
    QCOMPARE(window->findChild<QLineEdit *>(QStringLiteral("edtBrDec"))->text(), QStringLiteral("2"));
    QVERIFY(m_data->isOpen());
    QVERIFY(m_data->rateViewEmpty());
    for (const ShownDialog &dialog : DialogHook::shown())
        QVERIFY2(dialog.text != QStringLiteral("Ne mogu da ostvarim konekciju ka bazi."), "connection failed");
}

void TestMainWindow::enterMovesFocusAndNeverReachesTheBox()
{
    KURS_REQUIRE_DATABASE(*m_db);
    auto window = showWindow(m_db->writeSettings());
    QApplication::setActiveWindow(window.get());
    auto *decimals = window->findChild<QLineEdit *>(QStringLiteral("edtBrDec"));
    decimals->setFocus();
    QTRY_VERIFY(decimals->hasFocus());
    const QString before = decimals->text();
    QTest::keyClick(decimals, Qt::Key_Return);
    QVERIFY(!decimals->hasFocus());
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->window(), window.get());
    QCOMPARE(decimals->text(), before);
    QVERIFY(window->isVisible());
}

void TestMainWindow::escapeCloses()
{
    KURS_REQUIRE_DATABASE(*m_db);
    auto window = showWindow(m_db->writeSettings());
    auto *pages = window->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    pages->setCurrentIndex(3);
    QTest::keyClick(pages->currentWidget(), Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(!m_data->isOpen()); // closing puts the connection away
}

void TestMainWindow::closeButtonCloses()
{
    KURS_REQUIRE_DATABASE(*m_db);
    auto window = showWindow(m_db->writeSettings());
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("bZatvori")), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    QVERIFY(!m_data->isOpen());
}

void TestMainWindow::databaseThatCannotBeOpened()
{
    QTemporaryDir dir;
    const QString notADatabase = dir.filePath(QStringLiteral("beleska.db"));
    QFile file(notADatabase);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    const QString settingsPath = dir.filePath(QStringLiteral("kurs.ini"));
    {
        QSettings ini(settingsPath, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Putanja/Putanja"), notADatabase);
    }
    auto window = showWindow(settingsPath);
    const QList<ShownDialog> shown = DialogHook::shown();
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.first().kind, QStringLiteral("Plain"));
    QCOMPARE(shown.first().title, QStringLiteral("Upozorenje"));
    QCOMPARE(shown.first().text, QStringLiteral("Ne mogu da ostvarim konekciju ka bazi."));
    QVERIFY(window->isVisible());
    QVERIFY(!m_data->isOpen());
    // The stored path stays, so the next start tries the same database again.
    QCOMPARE(m_settings->databasePath(), notADatabase);
}

void TestMainWindow::changingThePathStoresItAndReconnects()
{
    KURS_REQUIRE_DATABASE(*m_db);
    if (m_db->isPostgres())
        QSKIP("the path dialog picks a database file");
    auto window = showWindow(m_db->writeSettings());
    const QString newPath = m_db->folder() + QStringLiteral("/drugi/Novi.db");
    DialogHook::setNextOpenFileName(newPath);
    DialogHook::clearShown();
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("bPutanja")), Qt::LeftButton);
    QCOMPARE(m_settings->databasePath(), newPath);
    QSettings ini(m_settings->filePath(), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Putanja/Putanja")).toString(), newPath);
    QVERIFY(m_data->isOpen());
    QVERIFY(QFile::exists(newPath));
    for (const ShownDialog &dialog : DialogHook::shown())
        QVERIFY2(dialog.kind != QStringLiteral("Plain"), qPrintable(dialog.text));
}

void TestMainWindow::cancellingThePathDialogChangesNothing()
{
    KURS_REQUIRE_DATABASE(*m_db);
    auto window = showWindow(m_db->writeSettings());
    const QString before = m_settings->databasePath();
    DialogHook::setNextOpenFileName(QString());
    QTest::mouseClick(window->findChild<QPushButton *>(QStringLiteral("bPutanja")), Qt::LeftButton);
    QCOMPARE(m_settings->databasePath(), before);
    QVERIFY(m_data->isOpen());
}

void TestMainWindow::aboutPageLinks()
{
    KURS_REQUIRE_DATABASE(*m_db);
    auto window = showWindow(m_db->writeSettings({{QStringLiteral("Autor/Web"), QStringLiteral("https://autor.example")},
                                                  {QStringLiteral("Autor/Email"), QStringLiteral("pisi@autor.example")}}));
    auto *about = window->findChild<AboutPage *>();
    QVERIFY(about);
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label31"))->text(),
             QStringLiteral("Forum gde možete postavljati pitanja,\ndavati predloge i prijavljivati greške:"));
    QCOMPARE(about->findChild<QLabel *>(QStringLiteral("Label32"))->text(), QStringLiteral("Karvelin Tevrik"));
    auto *forum = about->findChild<QLabel *>(QStringLiteral("Label35"));
    QCOMPARE(forum->text(), QStringLiteral("https://autor.example/forum/index.php"));
    QVERIFY(forum->font().underline());
    QCOMPARE(forum->cursor().shape(), Qt::PointingHandCursor);
    about->Label33Click();
    about->Label34Click();
    about->Label35Click();
    QCOMPARE(m_opened, (QList<QUrl>{QUrl(QStringLiteral("mailto:pisi@autor.example")),
                                     QUrl(QStringLiteral("https://autor.example")),
                                     QUrl(QStringLiteral("https://autor.example/forum/index.php"))}));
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
