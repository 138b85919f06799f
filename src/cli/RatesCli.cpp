#include "RatesCli.h"

#include "CliContext.h"

int runRatesCommand(CliContext &, QStringList)
{
    throw CliUsageError(QStringLiteral("Naredba \"rates\" još nije dostupna."));
}

int runConvertCommand(CliContext &, QStringList)
{
    throw CliUsageError(QStringLiteral("Naredba \"convert\" još nije dostupna."));
}
