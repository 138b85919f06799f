#include "NewsCli.h"

#include "CliContext.h"

int runNewsCommand(CliContext &, QStringList)
{
    throw CliUsageError(QStringLiteral("Naredba \"news\" još nije dostupna."));
}
