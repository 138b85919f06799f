#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one error type of the core: a Serbian sentence that says what failed.
// The window shows it in the standard error box, the CLI prints it on stderr.
class KursError : public std::exception
{
public:
    explicit KursError(const QString &message);

    QString message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
