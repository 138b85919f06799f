/*
 * Stores the message twice, so what() can point into lasting UTF-8 bytes.
 */
#include "base/KursError.h"

KursError::KursError(const QString &message)
    : m_message(message)
    , m_utf8(message.toUtf8())
{
}
