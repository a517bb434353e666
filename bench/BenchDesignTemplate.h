/*
 * Builds a template in memory as lines of comma-separated text: first the "I" lines for the whole,
 * the bands and the groups, then one line per element, dealt out to the band codes in turn.
 */
#pragma once
// The designer benchmarks' template: texts and lines spread over the five fixed
// bands and the groups' bands, every band 400 units high; and a report of the base
// class to read it.

#include "report/engine/template/TSestavaTyp.h"

#include <QStringList>

struct BenchReport : TSestavaTyp {
    bool IsDetail() const override { return false; }
    bool Prepare() override { return true; }
    bool HasDetails() const override { return false; }
    void LoadFieldLists() override {}
};

inline TPredloha makeBenchDesignTemplate(int elements, int groups)
{
    TPredloha text;
    QStringList &lines = text.Lines();
    lines << QStringLiteral("I,0,\"Sestava\"") << QStringLiteral("I,1,6,40,1")
          << QStringLiteral("I,2,0,826,1169,50,50,70,70,1,0");
    for (int band = 0; band < 5; ++band)
        lines << QStringLiteral("I,3,%1,1,400,0").arg(band);
    for (int g = 0; g < groups; ++g)
        lines << QStringLiteral("I,4,%1,Plodina,1,200,1,200,0").arg(g);
    lines << QStringLiteral("I,5,0") << QStringLiteral("I,6,0,8,8,0,1,1,1")
          << QStringLiteral("I,7,0,0,0,0,0,0,0,");
    QStringList codes{QStringLiteral("Z"), QStringLiteral("H"), QStringLiteral("T"), QStringLiteral("K"),
                      QStringLiteral("P")};
    // Each group adds two codes, so two groups make nine: Z, H, T, K, P, S0, U0, S1, U1.
    for (int g = 0; g < groups; ++g)
        codes << QStringLiteral("S%1").arg(g) << QStringLiteral("U%1").arg(g);
    for (int i = 0; i < elements; ++i) {
        // Every fourth element is of the other kind, with no text. Positions fill a grid of 20 by
        // 20 and repeat after 400 elements. With two groups element 23 goes to S0 (23 % 9 = 5) at
        // 3 * 36 = 108 and 1 * 20 = 20.
        const QString &code = codes[i % codes.size()];
        if (i % 4 == 3)
            lines << QStringLiteral("%1,7,0,%2,%3,300,3,,1,0,0,8,15,0")
                         .arg(code)
                         .arg(i % 20 * 36)
                         .arg(i / 20 % 20 * 20);
        else
            lines << QStringLiteral("%1,1,0,%2,%3,34,18,Arial,10,0,0,0,0,238,\"Prvek %4\",0,0,0")
                         .arg(code)
                         .arg(i % 20 * 36)
                         .arg(i / 20 % 20 * 20)
                         .arg(i);
    }
    return text;
}
