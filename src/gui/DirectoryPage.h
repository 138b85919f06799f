#pragma once

#include <QWidget>

class DataModule;
class Settings;

// The "Imenik Srbije" page.
class DirectoryPage : public QWidget
{
    Q_OBJECT
public:
    DirectoryPage(Settings &settings, DataModule &data, QWidget *parent = nullptr);

private:
    Settings &m_settings;
    DataModule &m_data;
};
