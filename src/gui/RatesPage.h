#pragma once

#include <QDate>
#include <QList>
#include <QWidget>

class DataModule;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class Settings;

// The "Kurs" page: the day's rates and the converter.
class RatesPage : public QWidget
{
    Q_OBJECT
public:
    RatesPage(Settings &settings, DataModule &data, QWidget *parent = nullptr);

    // The parts of the main window's ConnectDatabase that fill this page.
    void setDecimalPlacesText(const QString &places);
    // Codes and countries are kept sorted without regard to case, each once;
    // dates keep their order and the last one is selected.
    void fillLists(const QStringList &codes, const QStringList &countries, const QList<QDate> &dates);
    QDate selectedDate() const;
    void openRateView();
    void showCurrencyCode(const QString &code);

    // Asks whether to fetch today's list when the rate view is empty; true
    // when a list was fetched, so the caller reconnects.
    bool runStartUpOffer();

    void cbxOznakaExit();

Q_SIGNALS:
    void pathChangeRequested();
    void closeRequested();
    void refreshRequested();

private:
    Settings &m_settings;
    DataModule &m_data;
    QComboBox *m_cbxDatum;
    QComboBox *m_cbxOznaka;
    QComboBox *m_cbxNazivZemlje;
    QLineEdit *m_edtBrDec;
    QLineEdit *m_edtValuta;
    QTableView *m_grid;
};
