#pragma once

// Runs kurs-cli in the test's own process, so a LoopbackServer of the test
// answers its requests. Only for suites that link kurs_cli_lib.
#include "CliApp.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

struct CliResult
{
    int exitCode = -1;
    QString out;
    QString err;
};

namespace CliRunner {

inline CliResult run(const QStringList &args)
{
    CliResult result;
    QTextStream out(&result.out);
    QTextStream err(&result.err);
    result.exitCode = runCli(args, out, err);
    out.flush();
    err.flush();
    return result;
}

} // namespace CliRunner
