/*
 * Resolves names below the directory compiled in as KURS_TEST_DATA_DIR and reads files whole; QDir
 * returns an absolute path unchanged.
 */
#include "TestData.h"

#include <QDir>
#include <QFile>

namespace TestData {

QString path(const QString &relativePath)
{
    return QDir(QStringLiteral(KURS_TEST_DATA_DIR)).filePath(relativePath);
}

QByteArray read(const QString &relativePath)
{
    QFile file(path(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace TestData
