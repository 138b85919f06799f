#pragma once

#include <QString>

// The middle rate as the program shows it. The bank's list carries no middle
// rate and the import stores 0, so where the stored value is 0 the shown one
// is computed from the buying and selling rates. The stored value itself is
// never changed.
namespace MiddleRate {

struct Shown
{
    double value = 0;
    bool computed = false; // (kupovni + prodajni) / 2 in place of a stored 0
};

// The stored middle rate when it is not 0, else (kupovni + prodajni) / 2.
Shown shown(double kupovni, double srednji, double prodajni);

// The tooltip of a computed middle rate (translated for the window; the
// command line, which installs no translator, prints it as written).
QString computedHint();

} // namespace MiddleRate
