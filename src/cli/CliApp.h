#pragma once

#include <QStringList>
#include <QTextStream>

// Runs kurs-cli with its arguments (without the program name). Returns the
// exit status: 0 success, 1 the operation failed, 2 a usage error.
int runCli(const QStringList &arguments, QTextStream &out, QTextStream &err);
