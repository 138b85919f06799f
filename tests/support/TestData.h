#pragma once

#include <QByteArray>
#include <QString>

namespace TestData {
// The bytes of tests/data/<relativePath>; an empty array when it is missing.
QByteArray read(const QString &relativePath);
QString path(const QString &relativePath);
} // namespace TestData
