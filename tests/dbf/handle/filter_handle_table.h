#pragma once
// A small crop table for the filter and Locate tests of the table handle, laid
// down at level 7 so it holds binary integers, dates, Booleans and date-times
// next to character and numeric fields:
//
//  rec KOD NAZEV           CENA    OD          AKTIVNI  ZMENA
//    1   1 Pšenice ozimá   120.50  1.5.2024    T        1.5.2024 10:30
//    2   2 Ječmen jarní     95.00  15.3.2024   F        15.3.2024 0:00
//    3   3 Žito            (null)  2.5.2024    T        2.5.2024 7:15
//    4   4 Oves  (deleted)  80.00  3.5.2024    T        3.5.2024 0:00
//    5   5 Kmín 'Prima'    210.00  1.6.2024    (null)   1.6.2024 12:00
//    6   6 pšenice jarní   130.00  20.4.2024   F        20.4.2024 0:00
//    7   7 (null)           10.00  (null)      F        (null)
//    8   8 Lenka            55.00  10.5.2024   T        10.5.2024 0:00
//    9   9 Len*?            60.00  11.5.2024   T        11.5.2024 0:00
//   10  10 Chmel           300.00  1.2.2024    T        1.2.2024 0:00

#include "tests/dbf/support/dbf_test_support.h"

namespace dbftest
{

// Creates the table in folder and answers its path.
QString makeCropTable(const QString &folder);

} // namespace dbftest
