#pragma once

#include <QTextBrowser>

// The news page's memo: shows a summary or a saved article as formatted
// text. Text written by others never makes the program fetch anything: no
// resource (image, style sheet) is loaded, and a clicked link goes to the
// browser only when it is an http(s) address (UrlOpener).
class NewsMemo : public QTextBrowser
{
    Q_OBJECT
public:
    explicit NewsMemo(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};
