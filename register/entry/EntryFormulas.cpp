#include "register/entry/EntryFormulas.h"

#include "platform/data/DataSet.h"

namespace dunra
{
namespace
{

double number(const plat::DataSet &work, const QString &name)
{
    return work.fieldByName(name).asFloat();
}

void setNumber(plat::DataSet &work, const QString &name, double value)
{
    work.fieldByName(name).setAsFloat(value);
}

} // namespace

void sumQuantities(plat::DataSet &work)
{
    double sum = 0;
    for (int i = 1; i <= 4; ++i)
        sum += number(work, QStringLiteral("MNOZSTVI%1").arg(i));
    setNumber(work, QStringLiteral("MNOZSTVI"), sum);
    computePlan(work);
}

void computePlan(plat::DataSet &work)
{
    const bool byArea = work.fieldByName(QStringLiteral("JAKYKOEF")).asString() == QLatin1String("P");
    setNumber(work, QStringLiteral("PLAN"),
              byArea ? number(work, QStringLiteral("VYMERA")) * number(work, QStringLiteral("KOEF"))
                     : number(work, QStringLiteral("MNOZSTVI")) * number(work, QStringLiteral("KOEF_M")));
    computeFee(work);
}

void computeFee(plat::DataSet &work)
{
    setNumber(work, QStringLiteral("SUMA"),
              number(work, QStringLiteral("PLAN")) * number(work, QStringLiteral("POPLATEK")));
}

void computeActualFee(plat::DataSet &work)
{
    setNumber(work, QStringLiteral("KCSKUTEK"),
              number(work, QStringLiteral("PLAN")) * number(work, QStringLiteral("SKUTEK")));
}

void applyDateRule(plat::DataSet &work)
{
    plat::Field &datum = work.fieldByName(QStringLiteral("DATUM"));
    const QDate date = datum.asDateTime().date();
    if (!date.isValid() || date < kFirstApplicationDate)
        datum.setValue(QDate(1900, 1, 1));
}

} // namespace dunra
