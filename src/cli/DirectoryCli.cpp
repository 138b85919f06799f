#include "DirectoryCli.h"

#include "CliContext.h"

int runDirectoryCommand(CliContext &, QStringList)
{
    throw CliUsageError(QStringLiteral("Naredba \"imenik\" još nije dostupna."));
}
