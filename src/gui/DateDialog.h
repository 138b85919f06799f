#pragma once

#include <QDate>
#include <QDialog>
#include <QScopedPointer>
#include <memory>
#include <optional>

class DataModule;
class Settings;
class WindowKeyFilter;

namespace Ui {
class DateDialog;
}

// The dialog "fDatum" that asks for the day whose rate list to fetch. "U
// redu" fetches and stores it and closes the dialog; a failure is shown in the
// standard error box and the dialog stays open for another try. Enter moves
// the focus on as Tab does; Escape closes the dialog like "Otkaži".
class DateDialog : public QDialog
{
    Q_OBJECT
public:
    DateDialog(Settings &settings, DataModule &data, QWidget *parent = nullptr);
    ~DateDialog() override;

    void setNoticeText(const QString &text);
    QDate date() const;

    // Fetches the rate list of `date` into the database; an answer of fewer
    // than two lines shows the bank warning and stores nothing. Transfer and
    // import errors are thrown. Returns how many rates were stored, or
    // nothing when the bank's answer held none.
    static std::optional<int> fetchRateList(Settings &settings, DataModule &data, const QDate &date);

    // What "U redu" stored, once the dialog has been accepted.
    std::optional<int> fetchedRates() const { return m_fetchedRates; }

    void FormShow();
    void bAzurirajClick();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fitQuestion();

    Settings &m_settings;
    DataModule &m_data;
    QScopedPointer<Ui::DateDialog> m_ui;
    std::unique_ptr<WindowKeyFilter> m_keys;
    std::optional<int> m_fetchedRates;
};
