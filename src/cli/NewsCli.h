#pragma once

#include <QStringList>

class CliContext;

// "news fetch|list|search". Returns the exit status.
int runNewsCommand(CliContext &context, QStringList args);
