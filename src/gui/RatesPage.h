#pragma once

#include "rates/RateConverter.h"
#include "rates/RateLookup.h"

#include <QDate>
#include <QList>
#include <QScopedPointer>
#include <QWidget>
#include <optional>

class DataModule;
class QLabel;
class QLineEdit;
class QPushButton;

class RateGridModel;
class Settings;

class DayListModel;

namespace Ui {
class RatesPage;
}

// The "Kurs" page: the stored days, a currency chosen by code or country, its
// rates, the converter in both directions and the grid of the day's rates.
// The page keeps its state in its controls: every calculation reads the rate
// labels back.
class RatesPage : public QWidget
{
    Q_OBJECT
public:
    RatesPage(Settings &settings, DataModule &data, QWidget *parent = nullptr);
    ~RatesPage() override;

    // The fonts of the form's labels (sized to their text) and boxes, once
    // the form is made on a widget that has the page's own font.
    static void setControlFonts(Ui::RatesPage &ui);

    // The parts of the main window's ConnectDatabase that fill this page.
    // The decimal places are shown in edtBrDec and used for the results.
    void setDecimalPlacesText(const QString &places);
    // Codes and countries are listed each once, in Serbian alphabetical order;
    // dates keep their order and the last one is selected.
    void fillLists(const QStringList &codes, const QStringList &countries, const QList<QDate> &dates);
    QDate selectedDate() const;
    // Opens the grid on the selected day; with rows, its first row becomes
    // the current one and selects its currency.
    void openRateView();
    // Puts a code into cbxOznaka and looks it up, as leaving the box does.
    void showCurrencyCode(const QString &code);

    // Asks whether to fetch today's list when the rate view is empty; true
    // when a list was fetched, so the caller reconnects. With rates stored
    // but none for the last working day before today, shows the line that
    // says so and offers today's list, without asking anything.
    bool runStartUpOffer();

    // After a failed connection the status line says that no database is
    // open and why; once one opens, that line goes.
    void showDatabaseClosed(const QString &cause);
    void showDatabaseOpen();

    // Handlers, named after their control and event.
    void cbxOznakaExit();
    void cbxNazivZemljeExit();
    void cbxDatumChange();
    void edtCifraKeyUp();
    void edtBrDecExit();
    void edtKupovniRezKeyUp();
    void edtSrednjiRezKeyUp();
    void edtProdajniRezKeyUp();
    void adsKursAfterScroll();
    void bAzurirajClick();
    void bPreuzmiDanasnjuClick();
    // Prints the list of the day the grid shows.
    void bStampajClick();
    void RecalculateAmounts();

Q_SIGNALS:
    void pathChangeRequested();
    void closeRequested();
    void refreshRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RateConverter::RateTexts rateTexts() const;
    QLineEdit *box(RateConverter::Box box) const;
    void apply(const QList<RateConverter::BoxText> &written);
    void reverseFrom(RateConverter::Box edited);
    void showLookupRow(const std::optional<RateRow> &row, bool fromCountry);
    void setValueLabel(QLabel *label, const QString &text);
    void applyGridColumns();
    void selectGridRow(int row);
    bool edtBrDecKeyPress(const QKeyEvent *event) const;
    void deleteCurrentRate();
    void placeRightEdgeControls();
    void showFetched(std::optional<int> count, const QDate &day);
    void openGrid(const QDate &day);
    void showStaleLine(const QDate &newest);
    void placePrintButton();

    Settings &m_settings;
    DataModule &m_data;
    QScopedPointer<Ui::RatesPage> m_ui;
    DayListModel *m_days = nullptr;
    RateGridModel *m_gridModel;
    QLabel *m_status = nullptr;
    bool m_statusSaysClosed = false;
    QLabel *m_gridDay = nullptr; // which day's list the grid shows
    QWidget *m_stale = nullptr; // the line that says the stored lists are old
    QLabel *m_staleText = nullptr;
    QPushButton *m_fetchToday = nullptr;
    QPushButton *m_print = nullptr;
    QDate m_gridDate; // the day whose list the grid shows
    QString m_decimalPlaces;
    QString m_writtenAmountText; // what the last reverse calculation wrote into the amount box
    QDate m_shownDay; // the day cbxDatum showed at its last change or filling
    bool m_selectingGridRow = false;
};
