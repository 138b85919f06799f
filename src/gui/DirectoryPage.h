#pragma once

#include "directory/DirectoryStore.h"

#include <QScopedPointer>
#include <QWidget>

#include <functional>

class QEvent;
class QLabel;

struct DirectoryEntryLists;
struct DirectorySearch;
class DataModule;
class Settings;

namespace Ui {
class DirectoryPage;
}

// The "Imenik Srbije" page: the white-pages web search, the local search of
// the stored entries and the grid that shows them.
class DirectoryPage : public QWidget
{
    Q_OBJECT
public:
    DirectoryPage(Settings &settings, DataModule &data, QWidget *parent = nullptr);
    ~DirectoryPage() override;

    // The handlers of the three buttons. Each throws KursError on failure;
    // a click shows it in the standard error box.
    void Button2Click(); // web search, then the local search
    void Button4Click(); // local search
    void Button3Click(); // the whole table

    // Stores one page's entries, then lets the window repaint once.
    DirectoryStoreResult StoreDirectoryEntries(const DirectoryEntryLists &entries);
    // Shows the stored rows that contain the text of every non-empty box.
    void SearchLocalDirectory();

    static const int ColumnWidths[6];

private:
    // Shows "strana k od n" (only "strana 1" before the first answer).
    void showProgress(int page, int pages);
    void showSearchRunning(bool running);
    // Whether input during a web search reaches the Cancel button.
    bool reachesCancel(QObject *watched, QEvent *event) const;
    DirectorySearch searchBoxes() const;
    void applyColumnWidths();
    void runHandler(const std::function<void()> &handler);

    QScopedPointer<Ui::DirectoryPage> m_ui;
    QLabel *m_status = nullptr;
    bool m_cancelRequested = false;
    Settings &m_settings;
    DataModule &m_data;
};
