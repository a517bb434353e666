#pragma once
// The computed fields of the application being entered, run when the user
// leaves the field they depend on. Values are read and written as floating
// point numbers, an empty field counts as 0, nothing is rounded. The work
// record must be in edit or insert state.

#include <QDate>

namespace plat
{
class DataSet;
}

namespace dunra
{

// MNOZSTVI := MNOZSTVI1 + .. + MNOZSTVI4, then the plan.
void sumQuantities(plat::DataSet &work);
// PLAN := VYMERA × KOEF when JAKYKOEF is "P", else MNOZSTVI × KOEF_M; then the fee.
void computePlan(plat::DataSet &work);
// SUMA := PLAN × POPLATEK.
void computeFee(plat::DataSet &work);
// KCSKUTEK := PLAN × SKUTEK; only on leaving SKUTEK.
void computeActualFee(plat::DataSet &work);

// The first date the register accepts for an application.
inline const QDate kFirstApplicationDate{1999, 11, 11};
// A DATUM before kFirstApplicationDate, or none, becomes 1.1.1900.
void applyDateRule(plat::DataSet &work);

} // namespace dunra
