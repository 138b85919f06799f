#include "FuzzSupport.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

namespace {
void dropMessage(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "Qt fatal: %s\n", qPrintable(message));
        std::abort();
    }
}
} // namespace

void initialize()
{
    static int argc = 1;
    static char name[] = "kurs-fuzz";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) {
        qInstallMessageHandler(dropMessage);
        new QCoreApplication(argc, argv); // lives as long as the process
    }
}

QByteArray bytes(const uint8_t *data, size_t size)
{
    // A copy, as the program's own byte arrays end in a hidden NUL that some
    // Qt calls rely on; raw data without it would report faults the program
    // cannot have.
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

void splitContentType(const QByteArray &input, QByteArray &contentType, QByteArray &body)
{
    static const QByteArray Prefix("Content-Type: ");
    const qsizetype end = input.indexOf('\n');
    if (input.startsWith(Prefix) && end >= 0) {
        contentType = QByteArray(input.constData() + Prefix.size(), end - Prefix.size());
        body = QByteArray(input.constData() + end + 1, input.size() - end - 1);
    } else {
        contentType.clear();
        body = input;
    }
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

} // namespace FuzzSupport
