#include "NewsPage.h"

#include "DataModule.h"
#include "Settings.h"
#include "UiFonts.h"

NewsPage::NewsPage(Settings &settings, DataModule &data, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_data(data)
{
    setObjectName(QStringLiteral("TabSheet2"));
    setFont(arialFont(13));
}
