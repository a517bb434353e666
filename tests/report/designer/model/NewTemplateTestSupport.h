#pragma once
// The five fields the new-template tests design with: ROK (4 wide, right, "Rok"),
// CISLO (6, right, "Číslo"), ZADATEL (40, left, "Žadatel"), PLOCHA (10, right,
// `Plocha "ha"`), POZNAMKA (60, left, "Poznámka"), and the choice of ZADATEL, ROK,
// PLOCHA, POZNAMKA.

#include "report/designer/model/NewTemplate.h"

#include <QStringList>
#include <Qt>

struct TFixtureField {
    const char *name;
    int displayWidth;
    Qt::Alignment alignment;
    const char *label;
};

inline const TFixtureField kNewTemplateFields[] = {{"ROK", 4, Qt::AlignRight, "Rok"},
                                                   {"CISLO", 6, Qt::AlignRight, "Číslo"},
                                                   {"ZADATEL", 40, Qt::AlignLeft, "Žadatel"},
                                                   {"PLOCHA", 10, Qt::AlignRight, "Plocha \"ha\""},
                                                   {"POZNAMKA", 60, Qt::AlignLeft, "Poznámka"}};

// ZADATEL, ROK, PLOCHA, POZNAMKA.
inline std::vector<TChosenField> fixtureChoice()
{
    return {{QStringLiteral("ZADATEL"), 2},
            {QStringLiteral("ROK"), 0},
            {QStringLiteral("PLOCHA"), 3},
            {QStringLiteral("POZNAMKA"), 4}};
}

// The printable A4 of the default page setup.
inline constexpr int kA4PrintWidth = 726;
inline constexpr int kA4PrintHeight = 1029;
