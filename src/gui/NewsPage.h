#pragma once

#include <QWidget>

class DataModule;
class Settings;

// The "Vesti B92" page.
class NewsPage : public QWidget
{
    Q_OBJECT
public:
    NewsPage(Settings &settings, DataModule &data, QWidget *parent = nullptr);

private:
    Settings &m_settings;
    DataModule &m_data;
};
