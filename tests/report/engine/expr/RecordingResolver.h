#pragma once
// A resolver for tests: answers value requests from a table by code, name
// look-ups from two name lists, and records every question it was asked.

#include "report/engine/expr/IdentResolver.h"
#include "tests/support/QtPrinters.h"

#include <QString>
#include <QStringList>
#include <map>
#include <ostream>
#include <vector>

struct RecordingResolver : IdentResolver {
    std::map<int, TCalcType> values;
    QStringList fieldNames;    // code 2
    QStringList functionNames; // code 3
    std::vector<int> codes;    // every code asked, in order
    QStringList lookedUpNames;
    bool everyValueArrivedCleared = true;

    int ResolveIdent(int code, TCalcType &value) override
    {
        codes.push_back(code);
        if (code == kFieldIndexOfName || code == kFunctionIndexOfName) {
            lookedUpNames.append(value.Text);
            const QStringList &names = code == kFieldIndexOfName ? fieldNames : functionNames;
            for (qsizetype i = 0; i < names.size(); ++i) {
                if (names[i].compare(value.Text, Qt::CaseInsensitive) == 0)
                    return int(i);
            }
            return -1;
        }
        everyValueArrivedCleared = everyValueArrivedCleared && value.Kind == ckEmpty && value.Number == 0 &&
                                   value.Text.isEmpty() && !value.IsNull;
        if (const auto it = values.find(code); it != values.end())
            value = it->second;
        return 0;
    }
};

inline TCalcType numberField(double number, bool isNull = false)
{
    return TCalcType{ckNumber, number, QString::number(number), isNull};
}

inline TCalcType textField(const QString &text)
{
    return TCalcType{ckText, 0, text, false};
}
