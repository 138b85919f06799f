#include "Application.h"
#include "DataModule.h"
#include "DatabaseConnection.h"
#include "DialogHook.h"
#include "DirectoryModel.h"
#include "DirectoryPage.h"
#include "DirectoryStore.h"
#include "LoopbackServer.h"
#include "MainWindow.h"
#include "Settings.h"
#include "SqlStatement.h"
#include "TestData.h"
#include "TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

using Rows = QList<QStringList>;

CannedResponse page(const QString &file)
{
    CannedResponse response;
    response.contentType = "text/html";
    response.body = TestData::read(QStringLiteral("imenik/") + file);
    return response;
}

const QByteArray Page3 = "/WhitePages/ResultPage.asp?strana=3&amp;upit=4471";

void routeSavedResultSet(LoopbackServer &server)
{
    server.route("/WhitePages/ResultPage.asp", page(QStringLiteral("strana1.html")));
    server.route("/WhitePages/ResultPage.asp?strana=2&amp;upit=4471", page(QStringLiteral("strana2.html")));
    server.route(Page3, page(QStringLiteral("strana3.html")));
    server.route("/WhitePages/", page(QStringLiteral("pocetna.html")));
}

// The rows the grid shows, in its order.
Rows gridRows(const QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    Rows rows;
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < model->columnCount(); ++c)
            row.append(model->index(r, c).data().toString());
        rows.append(row);
    }
    return rows;
}

Rows sorted(Rows rows)
{
    std::sort(rows.begin(), rows.end());
    return rows;
}

const QStringList Marko = {"MARKO", "PETROVIĆ", "021/451-203", "BULEVAR OSLOBOĐENJA", "12", "NOVI SAD"};
const QStringList Vesna = {"VESNA", "PETROVIĆ", "011/300-100", "KNEZA MILOŠA", "12A", "BEOGRAD"};

} // namespace

class TestDirectoryPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void panelControlsAndPlaces();
    void gridColumnsAndLook();
    void webSearchShowsTheMatches();
    void failureOnTheThirdRequestKeepsTheGrid();
    void localSearchAndShowAll();
    void localSearchFailureLeavesTheGridEmpty();
    void serbianLettersInTheLocalSearch_data();
    void serbianLettersInTheLocalSearch();
    void bezKvacicaBoxTakesAFreePlace();
    void gridReadsAsItScrollsAndStoresMeanwhile();

private:
    // Opens the window on the "Imenik Srbije" page; the database holds one
    // rate, one news item and the given directory rows.
    void showWindow(const Rows &directoryRows = {});
    template<typename T>
    T *child(const char *name) const
    {
        T *widget = m_window->findChild<T *>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no widget %s", name);
        return widget;
    }
    void typeBoxes(const QString &ime, const QString &prezime, const QString &ulica = QString());

    std::unique_ptr<TestDatabase> m_db;
    std::unique_ptr<LoopbackServer> m_server;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<DataModule> m_data;
    std::unique_ptr<MainWindow> m_window;
};

void TestDirectoryPage::init()
{
    m_db = std::make_unique<TestDatabase>();
    m_server = std::make_unique<LoopbackServer>();
    DialogHook::clearShown();
    DialogHook::install([](const ShownDialog &) { return 7; });
}

void TestDirectoryPage::cleanup()
{
    m_window.reset();
    m_data.reset();
    m_settings.reset();
    m_server.reset();
    m_db.reset();
    DialogHook::uninstall();
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

void TestDirectoryPage::showWindow(const Rows &directoryRows)
{
    {
        DatabaseConnection connection(m_db->location());
        const QSqlDatabase db = connection.database();
        SqlStatement(db, QStringLiteral("INSERT INTO \"Kurs\" (\"BrojKursneListe\", \"Datum\", \"Valuta\", \"Naziv zemlje\","
                                        " \"Oznaka\", \"Vazi za\", \"Kupovni\", \"Srednji\", \"Prodajni\")"
                                        " VALUES (1, :d, 978, 'EMU', 'EUR', 1, 85.1, 85.4, 85.7)"))
            .bind(QStringLiteral(":d"), SqlValue::date(QDate::currentDate()))
            .exec();
        SqlStatement(db, QStringLiteral("INSERT INTO \"b92Vesti\" (\"title\", \"pubdate\", \"description\", \"pubtime\","
                                        " \"link\", \"comments\") VALUES ('Naslov', :d, 'Opis', '10:00:00',"
                                        " 'https://www.b92.net/1', 'https://www.b92.net/1/k')"))
            .bind(QStringLiteral(":d"), SqlValue::date(QDate::currentDate()))
            .exec();
        DirectoryEntryLists entries;
        for (const QStringList &row : directoryRows)
            entries.append(row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5));
        DirectoryStore::StoreDirectoryEntries(db, connection.backend(), entries);
    }
    const QString config = m_db->writeSettings(
        {{QStringLiteral("Serveri/Imenik"), m_server->baseUrl() + QStringLiteral("/WhitePages/")}});
    m_settings = std::make_unique<Settings>(config);
    m_data = std::make_unique<DataModule>();
    m_window = std::make_unique<MainWindow>(*m_settings, *m_data);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    child<QTabWidget>("PageControl1")->setCurrentIndex(2);
}

void TestDirectoryPage::typeBoxes(const QString &ime, const QString &prezime, const QString &ulica)
{
    child<QLineEdit>("edtIme")->setText(ime);
    child<QLineEdit>("edtPrezime")->setText(prezime);
    child<QLineEdit>("edtUlica")->setText(ulica);
}

void TestDirectoryPage::panelControlsAndPlaces()
{
    KURS_REQUIRE_DATABASE(*m_db);
    showWindow();
    auto *panel = child<QFrame>("Panel3");
    QVERIFY(panel);
    QCOMPARE(panel->height(), 89);
    QCOMPARE(panel->y(), 0);

    const struct
    {
        const char *name;
        QRect place;
        const char *caption;
    } controls[] = {
        {"cbxMG", QRect(80, 8, 145, 22), nullptr},
        {"edtTelefon", QRect(312, 8, 121, 22), nullptr},
        {"edtIme", QRect(312, 32, 121, 22), nullptr},
        {"edtPrezime", QRect(312, 56, 121, 22), nullptr},
        {"edtUlica", QRect(480, 8, 121, 22), nullptr},
        {"edtBroj", QRect(480, 32, 121, 22), nullptr},
        {"Button2", QRect(616, 8, 185, 25), "Kreni pretragu preko Interneta"},
        {"Button4", QRect(616, 36, 185, 25), "Kreni pretragu na lokalnom računaru"},
        {"Button3", QRect(616, 64, 185, 25), "Prikaži sve"},
    };
    for (const auto &control : controls) {
        auto *widget = child<QWidget>(control.name);
        QVERIFY2(widget, control.name);
        QCOMPARE(widget->parentWidget(), panel);
        QCOMPARE(widget->geometry(), control.place);
        if (control.caption)
            QCOMPARE(static_cast<QPushButton *>(widget)->text(), QString::fromUtf8(control.caption));
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            QVERIFY(edit->text().isEmpty());
            QCOMPARE(edit->maxLength(), 32767); // no limit of its own
        }
    }
    const struct
    {
        const char *name;
        QPoint place;
        const char *caption;
    } labels[] = {
        {"Label22", QPoint(8, 12), "Mrežna grupa:"}, {"Label23", QPoint(240, 12), "Telefon:"},
        {"Label24", QPoint(240, 36), "Ime:"},        {"Label25", QPoint(240, 60), "Prezime:"},
        {"Label26", QPoint(450, 10), "Ulica:"},      {"Label27", QPoint(451, 34), "Broj:"},
    };
    for (const auto &label : labels) {
        auto *widget = child<QLabel>(label.name);
        QVERIFY2(widget, label.name);
        QCOMPARE(widget->pos(), label.place);
        QCOMPARE(widget->text(), QString::fromUtf8(label.caption));
    }

    auto *groups = child<QComboBox>("cbxMG");
    QVERIFY(!groups->isEditable());
    QCOMPARE(groups->count(), 33);
    QCOMPARE(groups->itemText(0), QStringLiteral("Beograd 011"));
    QCOMPARE(groups->itemText(32), QStringLiteral("Zrenjanin 023"));
    QCOMPARE(groups->currentIndex(), 13);
    QCOMPARE(groups->currentText(), QStringLiteral("Novi Sad 021"));
}

void TestDirectoryPage::gridColumnsAndLook()
{
    KURS_REQUIRE_DATABASE(*m_db);
    showWindow({Marko});
    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    auto *grid = child<QTableView>("DBGrid3");
    QVERIFY(grid);
    QCOMPARE(grid->model(), m_data->adsImenikSrbije());
    QVERIFY(grid->y() >= 89);
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(grid->verticalHeader()->isVisible());
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QCOMPARE(grid->font().family(), QStringLiteral("Arial"));
    QCOMPARE(grid->font().pixelSize(), 17);
    QCOMPARE(grid->horizontalHeader()->font().pixelSize(), 13);

    const QStringList titles = {"Ime", "Prezime", "Broj telefona", "Ulica", "Broj", "Grad"};
    const int widths[] = {192, 140, 153, 123, 45, 87};
    QCOMPARE(grid->model()->columnCount(), 6);
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(grid->model()->headerData(column, Qt::Horizontal).toString(), titles.at(column));
        QCOMPARE(grid->columnWidth(column), widths[column]);
    }
    QCOMPARE(gridRows(grid), Rows{Marko});

    // Editing keys change nothing in the table.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClicks(grid, QStringLiteral("X"));
    QTest::keyClick(grid, Qt::Key_F2);
    QCOMPARE(gridRows(grid), Rows{Marko});
}

void TestDirectoryPage::webSearchShowsTheMatches()
{
    KURS_REQUIRE_DATABASE(*m_db);
    routeSavedResultSet(*m_server);
    showWindow({Vesna});
    child<QComboBox>("cbxMG")->setCurrentIndex(11); // "Niš 018"
    typeBoxes(QString(), QStringLiteral("petrov"));

    // Sample the cursor and the panel while the requests run.
    QList<Qt::CursorShape> cursors;
    bool panelDisabledMeanwhile = false;
    QTimer sampler;
    sampler.setInterval(0);
    connect(&sampler, &QTimer::timeout, this, [&] {
        if (const QCursor *cursor = QApplication::overrideCursor())
            cursors.append(cursor->shape());
        if (!child<QFrame>("Panel3")->isEnabled())
            panelDisabledMeanwhile = true;
    });
    sampler.start();
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);
    sampler.stop();

    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    const QList<RecordedRequest> requests = m_server->requests();
    QCOMPARE(requests.size(), 4);
    QCOMPARE(requests.at(0).body, QByteArray("Telefon=&Ulica=&MG=018&Ime=&Broj=&Mesto=&Prezime=petrov&"
                                             "submit.x=34&submit.y=12&"));
    // The grid shows the stored entries that match the boxes, from every
    // network group.
    QCOMPARE(sorted(gridRows(child<QTableView>("DBGrid3"))), sorted({Marko, Vesna}));
    QCOMPARE(DirectoryStore::fetchRows(m_data->database(), DirectoryStore::showAllStatement()).size(), 9);

    QVERIFY(cursors.contains(Qt::WaitCursor));
    QVERIFY(panelDisabledMeanwhile);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(child<QFrame>("Panel3")->isEnabled());
}

void TestDirectoryPage::failureOnTheThirdRequestKeepsTheGrid()
{
    KURS_REQUIRE_DATABASE(*m_db);
    routeSavedResultSet(*m_server);
    CannedResponse failure;
    failure.status = 500;
    m_server->route(Page3, failure);
    showWindow({Vesna});
    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    auto *grid = child<QTableView>("DBGrid3");
    QCOMPARE(gridRows(grid), Rows{Vesna});

    typeBoxes(QString(), QStringLiteral("PETROVIĆ"));
    QTest::mouseClick(child<QPushButton>("Button2"), Qt::LeftButton);

    const QList<ShownDialog> shown = DialogHook::shown();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, QStringLiteral("Critical"));
    QCOMPARE(shown.first().title, QStringLiteral("Karvelin Tevrik - Kurs deviza"));
    QVERIFY2(shown.first().text.contains(m_server->baseUrl() + QStringLiteral("/WhitePages/ResultPage.asp?strana=3")),
             qPrintable(shown.first().text));
    QCOMPARE(m_server->requests().size(), 3);
    // The grid keeps what it showed; the first two pages are stored.
    QCOMPARE(gridRows(grid), Rows{Vesna});
    QCOMPARE(DirectoryStore::fetchRows(m_data->database(), DirectoryStore::showAllStatement()).size(), 1 + 7);
    QVERIFY(!QApplication::overrideCursor());
    QVERIFY(child<QFrame>("Panel3")->isEnabled());
}

void TestDirectoryPage::localSearchAndShowAll()
{
    KURS_REQUIRE_DATABASE(*m_db);
    const QStringList ana = {"ANA", "ILIĆ", "011/222-333", "KNEZA MILOŠA", "5", "BEOGRAD"};
    showWindow({Marko, Vesna, ana});
    const int rates = m_data->adsKurs()->rowCount();
    const int news = m_data->adsB92Vesti()->rowCount();
    QCOMPARE(rates, 1);
    QCOMPARE(news, 1);

    auto *grid = child<QTableView>("DBGrid3");
    typeBoxes(QStringLiteral("a"), QString(), QStringLiteral("KNEZA"));
    QTest::mouseClick(child<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(sorted(gridRows(grid)), sorted({Vesna, ana}));
    QVERIFY(!QApplication::overrideCursor());
    // The rate grid and the news list are left as they were.
    QCOMPARE(m_data->adsKurs()->rowCount(), rates);
    QCOMPARE(m_data->adsB92Vesti()->rowCount(), news);
    QVERIFY(m_data->newsViewOpen());

    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(sorted(gridRows(grid)), sorted({Marko, Vesna, ana}));
    QVERIFY(DialogHook::shown().isEmpty());
}

void TestDirectoryPage::localSearchFailureLeavesTheGridEmpty()
{
    KURS_REQUIRE_DATABASE(*m_db);
    showWindow({Marko});
    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(gridRows(child<QTableView>("DBGrid3")).size(), 1);
    m_data->close();

    QTest::mouseClick(child<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(DialogHook::shown().size(), 1);
    QCOMPARE(DialogHook::shown().first().kind, QStringLiteral("Critical"));
    QVERIFY(gridRows(child<QTableView>("DBGrid3")).isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

void TestDirectoryPage::serbianLettersInTheLocalSearch_data()
{
    QTest::addColumn<QString>("prezime");
    QTest::addColumn<bool>("bezKvacica");
    QTest::addColumn<QStringList>("shown"); // the grid's row, as shown; empty for none

    const QStringList djordje = {"ĐORĐE", "ĐORĐEVIĆ", "018/1", "OBRENOVIĆEVA", "5", "NIŠ"};
    QTest::newRow("lower case") << QStringLiteral("petrović") << false << Marko;
    QTest::newRow("Cyrillic") << QStringLiteral("Петровић") << false << Marko;
    QTest::newRow("diacritics count") << QStringLiteral("djordjevic") << false << QStringList{};
    QTest::newRow("bez kvačica") << QStringLiteral("djordjevic") << true << djordje;
    // Stored as the scraper writes it ("NIš", "OBRENOVIćEVA"), shown in capitals.
    QTest::newRow("half capitals shown in capitals") << QStringLiteral("đorđ") << false << djordje;
}

void TestDirectoryPage::serbianLettersInTheLocalSearch()
{
    QFETCH(QString, prezime);
    QFETCH(bool, bezKvacica);
    QFETCH(QStringList, shown);
    KURS_REQUIRE_DATABASE(*m_db);
    showWindow({Marko, {"ĐORĐE", "ĐORĐEVIĆ", "018/1", "OBRENOVIćEVA", "5", "NIš"}});
    typeBoxes(QString(), prezime);
    child<QCheckBox>("cbBezKvacica")->setChecked(bezKvacica);
    QTest::mouseClick(child<QPushButton>("Button4"), Qt::LeftButton);
    QVERIFY2(DialogHook::shown().isEmpty(), qPrintable(DialogHook::shown().value(0).text));
    QCOMPARE(gridRows(child<QTableView>("DBGrid3")), shown.isEmpty() ? Rows{} : Rows{shown});
}

void TestDirectoryPage::bezKvacicaBoxTakesAFreePlace()
{
    KURS_REQUIRE_DATABASE(*m_db);
    showWindow();
    auto *box = child<QCheckBox>("cbBezKvacica");
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Bez kvačica"));
    QVERIFY(!box->isChecked());
    QCOMPARE(box->parentWidget(), child<QFrame>("Panel3"));
    QVERIFY(QRect(QPoint(0, 0), box->parentWidget()->size()).contains(box->geometry()));
    for (QWidget *other : box->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (other != box)
            QVERIFY2(!other->geometry().intersects(box->geometry()), qPrintable(other->objectName()));
    }
}

// The grid reads the rows it shows, not the whole table; entries can be
// stored while it is open, and the next reopening shows them.
void TestDirectoryPage::gridReadsAsItScrollsAndStoresMeanwhile()
{
    KURS_REQUIRE_DATABASE(*m_db);
    Rows many;
    for (int k = 0; k < 700; ++k)
        many.append({QStringLiteral("IME%1").arg(k), "PREZIME", QStringLiteral("021/%1").arg(k), "ULICA", "1", "NIš"});
    showWindow(many);
    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    auto *grid = child<QTableView>("DBGrid3");
    QAbstractItemModel *model = grid->model();
    QVERIFY(model->rowCount() < 700);
    QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("NIŠ"));
    QCOMPARE(model->index(0, 5).data(Qt::EditRole).toString(), QStringLiteral("NIš"));

    DirectoryEntryLists later;
    later.append("NOVI", "UNOS", "021/9999", "ULICA", "2", "NOVI SAD");
    const DirectoryStoreResult stored =
        DirectoryStore::StoreDirectoryEntries(m_data->database(), m_data->backend(), later);
    QCOMPARE(stored.stored, 1);

    for (int guard = 0; guard < 10 && model->canFetchMore(QModelIndex()); ++guard) {
        grid->scrollToBottom();
        QCoreApplication::processEvents();
    }
    QVERIFY(model->rowCount() >= 700);
    QCOMPARE(model->index(699, 0).data().toString(), QStringLiteral("IME699"));

    QTest::mouseClick(child<QPushButton>("Button3"), Qt::LeftButton);
    while (model->canFetchMore(QModelIndex()))
        model->fetchMore(QModelIndex());
    QCOMPARE(model->rowCount(), 701);
    QCOMPARE(model->index(700, 0).data().toString(), QStringLiteral("NOVI"));
}

int main(int argc, char **argv)
{
    Application app(argc, argv);
    TestDirectoryPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_directorypage.moc"
