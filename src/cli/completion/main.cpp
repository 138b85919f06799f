// Writes kurs-cli's bash completion from its table of commands; the build
// runs it, so the installed script always names the options the parser takes.
#include "CliCommandTable.h"

#include <QFile>
#include <QTextStream>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fputs("usage: kurs-cli-completion OUTPUT\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "kurs-cli-completion: cannot write %s\n", argv[1]);
        return 1;
    }
    file.write(CliCommandTable::bashCompletion().toUtf8());
    return file.flush() ? 0 : 1;
}
