#pragma once
// What each choice of the Excel export puts on its sheet: the list grid as
// shown, every field of the list query in its current order, or the whole
// table of applications.

#include "register/excel/XlsWorkbook.h"

namespace plat
{
class DataSet;
class SqlConnection;
} // namespace plat

namespace dunra
{

class ListGrid;

// The sheet name of the exports of whole records.
inline constexpr char16_t kApplicationsSheet[] = u"přihlášky";

// The grid's shown columns in their order under their titles, its rows in its order.
XlsSheet gridSheet(const ListGrid &grid);

// Every field of the data set under its name, its records in their current
// order; the current record stays where it is. A closed data set raises
// plat::EDatabaseError.
XlsSheet dataSetSheet(plat::DataSet &dataSet);

// Every application, cancelled ones included, by year, applicant and seed kind,
// read with a query of its own on the connection.
XlsSheet wholeTableSheet(plat::SqlConnection &connection);

} // namespace dunra
