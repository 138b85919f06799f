#pragma once

#include <QWidget>

class Settings;

// The "O programu" page: the author and the links to the web site, forum and mail.
class AboutPage : public QWidget
{
    Q_OBJECT
public:
    explicit AboutPage(Settings &settings, QWidget *parent = nullptr);

    void Label33Click();
    void Label34Click();
    void Label35Click();

private:
    Settings &m_settings;
};
