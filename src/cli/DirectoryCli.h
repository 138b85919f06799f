#pragma once

#include <QStringList>

class CliContext;

// "imenik parse|search-web|search". Returns the exit status.
int runDirectoryCommand(CliContext &context, QStringList args);
