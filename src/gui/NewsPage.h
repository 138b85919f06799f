#pragma once

#include "news/NewsStore.h"

#include <QHash>
#include <QScopedPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTimer;

namespace Ui {
class NewsPage;
}

class DataModule;
class LinkLabel;
class QModelIndex;
class Settings;

// The "Vesti B92" page: the stored news newest first, the summary, date and
// time of the chosen one, its two links, and the button that fetches the feed.
class NewsPage : public QWidget
{
    Q_OBJECT
public:
    NewsPage(Settings &settings, DataModule &data, QWidget *parent = nullptr);
    ~NewsPage() override;

    static const char *const FetchFailedText;

    // Fetches the B92 feed into the news table and shows it from its newest
    // item; any failure shows one Serbian message.
    void Button1Click();
    // Open the current item's article and comment page in the browser.
    void Label18Click();
    void Label19Click();
    // Shows the current news item's time in lVreme.
    void adsB92VestiAfterScroll();
    // Lists the items that hold every word of the search box ("Traži u
    // vestima"); an empty box lists them all.
    void edtTraziChange();

private:
    void newsViewReset();
    void currentRowChanged(const QModelIndex &current);
    void showRow(int row);
    // Writes a changed summary of the item the memo shows to the table.
    void commitMemo();
    void commitMemoReportingFailure();
    // The item the grid stands on.
    std::optional<StoredNewsItem> currentItem() const;
    void openLink(const char *column);
    // Marks the searched words in the memo.
    void markSearchWords();

    Settings &m_settings;
    DataModule &m_data;
    QScopedPointer<Ui::NewsPage> m_ui;
    QLabel *m_status = nullptr;
    LinkLabel *m_label18;
    LinkLabel *m_label19;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_searchWithoutDiacritics = nullptr;
    // Typing filters after a short pause, not at every key.
    QTimer *m_searchPause = nullptr;

    int m_memoRow = -1;
    QVariant m_memoId;
    // Summaries written from the memo since the view was last read, by Id.
    QHash<qlonglong, QString> m_writtenDescriptions;
};
