#pragma once
// The rows of the page-store and generation benchmarks and the peer: 10,000 records of five text
// fields, on A4 with the default margins (1/100 inch).

#include <QString>

namespace benchrows
{

constexpr int kRecords = 10000;
constexpr int kFields = 5;
constexpr int kPrintWidth = 826 - 50 - 50;
constexpr int kPrintHeight = 1169 - 70 - 70;

inline QString fieldText(int record, int field)
{
    switch (field) {
    case 0:
        return QString::number(2024000 + record);
    case 1:
        return QStringLiteral("Pšenice ozimá %1").arg(record % 37);
    case 2:
        return QStringLiteral("Zemědělské družstvo %1").arg(record % 113);
    case 3:
        return QStringLiteral("%1,%2 ha").arg(record % 97).arg(record % 100, 2, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("%1.%2.2024").arg(1 + record % 28).arg(1 + record % 12);
    }
}

} // namespace benchrows
