#pragma once

#include "news/NewsStore.h"

#include <QHash>
#include <QScopedPointer>
#include <QSet>
#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QTimer;

namespace Ui {
class NewsPage;
}

class DataModule;
class LinkLabel;
class QModelIndex;
class Settings;

// The "Vesti B92" page: the stored news newest first, the summary (or the
// saved article) of the chosen one as formatted text, its date and time, its
// two links, and the button that fetches the feed. Headlines not yet shown
// are drawn in bold; showing one marks it read.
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
    // Downloads and saves the current item's article, then shows it.
    void saveArticleClick();
    void markAllReadClick();
    // Lists the items that hold every word of the search box ("Traži u
    // vestima"); an empty box lists them all.
    void edtTraziChange();

    int unreadCount() const { return m_unreadCount; }
    // A page made after the news view opened shows it as the opening would
    // have: the headlines, the newest item, the unread count.
    void followNewsView();
    // How many stored items are not read yet; 0, logged, when the database
    // is closed or cannot say.
    static int storedUnreadCount(DataModule &data);

Q_SIGNALS:
    // The number of stored items not yet shown, after every change of it.
    void unreadCountChanged(int count);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void newsViewReset();
    void currentRowChanged(const QModelIndex &current);
    void showRow(int row);
    // The memo's text for `item`: its summary, or its saved article.
    QString memoHtml(const StoredNewsItem &item) const;
    // The shown item is read once the page itself is on screen.
    void markShownRead();
    // Reads the marks and the count again.
    void reloadReadMarks();
    void setUnreadCount(int count);
    bool isUnread(int row) const;
    // The item the grid stands on.
    std::optional<StoredNewsItem> currentItem() const;
    void openLink(const char *column);
    // Marks the searched words in the memo.

    Settings &m_settings;
    DataModule &m_data;
    QScopedPointer<Ui::NewsPage> m_ui;
    QLabel *m_status = nullptr;
    LinkLabel *m_label18;
    LinkLabel *m_label19;
    QCheckBox *m_fullText;
    QPushButton *m_saveArticle;
    QPushButton *m_markAllRead;
    QLineEdit *m_search = nullptr;
    QCheckBox *m_searchWithoutDiacritics = nullptr;
    // Typing filters after a short pause, not at every key.
    QTimer *m_searchPause = nullptr;

    std::optional<StoredNewsItem> m_shown;
    QSet<qint64> m_readIds;
    int m_unreadCount = 0;
    // Why the last fetch could not save an item's article, by Id.
    QHash<qint64, QString> m_articleFailures;
};
