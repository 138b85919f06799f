#pragma once

#include <QStringList>

class CliContext;

// "rates fetch|import|dates|show" and "convert". Return the exit status.
int runRatesCommand(CliContext &context, QStringList args);
int runConvertCommand(CliContext &context, QStringList args);
