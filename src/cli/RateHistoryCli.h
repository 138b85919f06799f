#pragma once

#include <QStringList>

class CliContext;

// "rates fetch --from D --to D ..." (a period) and "rates history CODE ...".
// Return the exit status.
namespace RateHistoryCli {

// Whether a "rates fetch" call asks for a period rather than one day.
bool isPeriodFetch(const QStringList &args);
int fetchPeriod(CliContext &context, QStringList args);
int history(CliContext &context, QStringList args);

} // namespace RateHistoryCli
