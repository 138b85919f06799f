#pragma once

#include <QWidget>

class QLineEdit;
class Settings;

// The "O programu" page: the author and the links to the web site, forum and
// mail; below them the program's version, the database and the settings file
// in use, each selectable for copying.
class AboutPage : public QWidget
{
    Q_OBJECT
public:
    explicit AboutPage(Settings &settings, QWidget *parent = nullptr);

    void Label33Click();
    void Label34Click();
    void Label35Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showFiles();

    Settings &m_settings;
    QLineEdit *m_database;
    QLineEdit *m_settingsFile;
};
