#pragma once
// One report function: a named value computed from an expression once per data
// record, optionally accumulated into an aggregate, and reset at the start of the
// report, of each page or of a group. Elements print it; expressions read it as @.

#include "report/engine/expr/TCalcType.h"

#include <QString>

// The ten values a template line and the function dialog carry, in their order.
struct TFunkceParams {
    QString Name;
    QString Description;
    QString Expression;
    int Type = 0; // TRadekFunkce::Type
    QString InitialValue = QStringLiteral("0");
    int ResetLevel = 0; // TRadekFunkce::ResetLevel, 2 + g for group g
    int Aggregate = 0;  // TRadekFunkce::Aggregate
    int Width = 15;     // significant digits of the number text
    int Decimals = 2;
    int FloatFormat = 2; // plat::FloatStyle
    bool operator==(const TFunkceParams &) const = default;
};

class TRadekFunkce
{
public:
    enum Type : int { NumberType = 0, TextType = 1 };
    enum ResetLevel : int { ResetReport = 0, ResetPage = 1, ResetFirstGroup = 2 };
    enum Aggregate : int {
        AggregateNone = 0,
        AggregateCount = 1,
        AggregateSum = 2,
        AggregateAverage = 3,
        AggregateMinimum = 4,
        AggregateMaximum = 5,
        AggregateStdDev = 6,
        AggregateRelStdDev = 7,
    };

    // Named "Funkce" + number; the reader and the designer pass the list's count + 1.
    explicit TRadekFunkce(int number);

    // A float format outside the five styles becomes fixed.
    void SetParams(const TFunkceParams &params);
    const TFunkceParams &GetParams() const { return m_params; }
    const QString &Name() const { return m_params.Name; }

    // Copy of the report's AllowNullValues: null values stay out of the aggregates
    // and a null result prints empty.
    void SetAllowNulls(bool allow) { m_allowNulls = allow; }
    bool AllowNulls() const { return m_allowNulls; }

    // Level -1 resets every function; the reset is applied at the next evaluation,
    // so the record that triggered it is the first of the new aggregate.
    void RequestReset(int level);
    bool ResetPending() const { return m_resetPending; }
    void ApplyReset();

    // Evaluates the expression for the current record and accumulates it. Errors and
    // exceptions count as the empty value.
    void Evaluate();

    const TCalcType &Value() const { return m_value; }
    int Count() const { return m_count; }
    double Sum() const { return m_sum; }

    QString GetResultText() const;
    // Name - Description, for the designer's pick lists.
    QString GetCaption() const;

private:
    void take(const TCalcType &x, bool counts);
    double deviation() const;

    TFunkceParams m_params;
    bool m_allowNulls = false;
    bool m_resetPending = false;
    TCalcType m_value;
    int m_count = 0;
    double m_sum = 0;
    // Welford's running mean and sum of squared distances from it, for the
    // deviations: no raw value is squared. The sum of squares of two values
    // near 1E200 still exceeds a double, so it is kept wider.
    long double m_mean = 0;
    long double m_squaredDistances = 0;
};
