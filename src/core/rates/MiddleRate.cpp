/*
 * Gives the stored middle rate back unless it is 0, when buying 116 and selling 118 give 117,
 * flagged as computed.
 */
#include "rates/MiddleRate.h"

#include <QCoreApplication>

namespace MiddleRate {

Shown shown(double kupovni, double srednji, double prodajni)
{
    if (srednji != 0)
        return {srednji, false};
    return {(kupovni + prodajni) / 2, true};
}

QString computedHint()
{
    return QCoreApplication::translate("MiddleRate", "izračunat kao (kupovni + prodajni) / 2");
}

} // namespace MiddleRate
