#include "DirectoryPage.h"

#include "DataModule.h"
#include "Settings.h"

DirectoryPage::DirectoryPage(Settings &settings, DataModule &data, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_data(data)
{
    setObjectName(QStringLiteral("TabSheet3"));
}
