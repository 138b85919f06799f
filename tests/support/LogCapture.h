#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// Keeps a copy of every message Qt logs (qDebug to qCritical) while it lives,
// and hands each on to the handler it replaced, so the test log still shows it.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList messages() const;

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    static LogCapture *s_current;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_messages;
};
