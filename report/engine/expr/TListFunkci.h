#pragma once
// The report functions of one report in template order; the list owns them. A
// function's index is its identity in numbered references (@1 is index 0) and in
// the designer.

#include "report/engine/expr/TRadekFunkce.h"

#include <QString>
#include <memory>
#include <vector>

class TListFunkci
{
public:
    TListFunkci() = default;
    // A copy holds copies of the functions with what they have accumulated.
    TListFunkci(const TListFunkci &other);
    TListFunkci &operator=(const TListFunkci &other);
    TListFunkci(TListFunkci &&) = default;
    TListFunkci &operator=(TListFunkci &&) = default;
    ~TListFunkci() = default;

    int Count() const { return int(m_functions.size()); }
    // Appends and returns the function.
    TRadekFunkce *Add(std::unique_ptr<TRadekFunkce> function);
    // Null for any index outside the list.
    TRadekFunkce *GetFunkce(int index) const;
    // The first function whose name equals `name` ignoring ASCII letter case; -1 when none.
    int IndexOfName(const QString &name) const;
    // "#", the number index + 1 left-aligned in exactly three characters, the name:
    // "#1  Funkce1", "#12 Suma", "#100Suma". Empty for an index outside the list.
    QString GetItemText(int index) const;
    void DeleteLast();
    void DeleteAll();

    // Each function whose place and parameters `other` holds as well takes over what
    // that one has accumulated: functions made anew from the same text show the same.
    void TakeValuesOf(const TListFunkci &other);

    void RequestReset(int level);
    void SetAllowNulls(bool allow);
    // Evaluates every function for the current record, in list order.
    void EvaluateAll();

private:
    std::vector<std::unique_ptr<TRadekFunkce>> m_functions;
};
