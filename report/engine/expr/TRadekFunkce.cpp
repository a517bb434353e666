/*
 * Turns one expression into a running value, record by record. Evaluate first applies a reset
 * requested earlier, then computes the expression and passes the result to take, which folds it
 * into the count, sum, mean and squared distances as the aggregate requires. The outcome stays in
 * m_value, from which GetResultText makes the printed text. A reset has to be requested before the
 * evaluation of the record that opens the new aggregate.
 */
#include "report/engine/expr/TRadekFunkce.h"

#include "platform/text/FloatFormat.h"
#include "report/engine/expr/ExpressionEvaluator.h"

#include <cmath>
#include <exception>
#include <limits>
#include <optional>

namespace
{
const QString kDefaultNamePrefix = QStringLiteral("Funkce");
} // namespace

TRadekFunkce::TRadekFunkce(int number)
{
    m_params.Name = kDefaultNamePrefix + QString::number(number);
    m_params.Description = m_params.Name;
}

void TRadekFunkce::SetParams(const TFunkceParams &params)
{
    m_params = params;
    if (m_params.FloatFormat < int(plat::FloatStyle::General) ||
        m_params.FloatFormat > int(plat::FloatStyle::Currency))
        m_params.FloatFormat = int(plat::FloatStyle::Fixed);
    // Number and text stay as accumulated; new parameters alone do not restart the aggregate.
    m_value.Kind = m_params.Type == NumberType ? ckNumber : m_params.Type == TextType ? ckText : ckEmpty;
}

void TRadekFunkce::RequestReset(int level)
{
    if (level < 0 || level == m_params.ResetLevel)
        m_resetPending = true;
}

void TRadekFunkce::ApplyReset()
{
    if (!m_resetPending)
        return;
    // The initial value must be a number in the local notation, for text functions too.
    if (const std::optional<double> initial = plat::localTextToFloat(m_params.InitialValue)) {
        m_value.Number = *initial;
        m_value.Text = m_params.InitialValue;
    } else {
        ClearCalcValue(m_value);
    }
    m_count = 0;
    m_sum = 0;
    m_mean = 0;
    m_squaredDistances = 0;
    m_resetPending = false;
}

void TRadekFunkce::Evaluate()
{
    ApplyReset();
    TCalcType x;
    try {
        int position = 0;
        if (EvaluateExpression(m_params.Expression, x, position) != 0)
            ClearCalcValue(x);
    } catch (const std::exception &) {
        // A resolver failing on one record must not stop the report.
        ClearCalcValue(x);
    }
    // When nulls are not allowed, a null value still counts, with the number it carries.
    take(x, !(m_allowNulls && x.IsNull));
}

void TRadekFunkce::take(const TCalcType &x, bool counts)
{
    const auto accumulate = [&] {
        if (!counts)
            return;
        ++m_count;
        m_sum += x.Number;
        // One distance is taken from the old mean, the other from the new. For 2, 4, 9 the mean
        // goes 2, 3, 5 and the squared distances 0, 2, 26, as (9 - 3) * (9 - 5) adds 24.
        const long double distance = x.Number - m_mean;
        m_mean += distance / m_count;
        m_squaredDistances += distance * (x.Number - m_mean);
    };
    switch (m_params.Aggregate) {
    case AggregateNone:
        m_value = x;
        break;
    case AggregateCount:
        if (counts)
            ++m_count;
        m_value.Number = m_count;
        break;
    case AggregateSum:
        accumulate();
        m_value.Number = m_sum;
        break;
    case AggregateAverage:
        accumulate();
        // With nothing counted yet the sum is 0 and is used as it stands, which avoids 0 / 0.
        m_value.Number = m_count > 0 ? m_sum / m_count : m_sum;
        break;
    case AggregateMinimum:
    case AggregateMaximum:
        if (counts) {
            ++m_count;
            const bool better = m_params.Aggregate == AggregateMinimum ? x.Number < m_value.Number
                                                                       : x.Number > m_value.Number;
            // The first counted value replaces the initial one whatever its size: with an initial
            // 0, the minimum of 5 and 7 is 5.
            if (m_count == 1 || better)
                m_value = x;
        }
        break;
    case AggregateStdDev:
        accumulate();
        // The divisor is count - 1, so a single value has no deviation and the result is empty.
        if (m_count > 1)
            m_value.Number = deviation();
        else
            ClearCalcValue(m_value);
        break;
    case AggregateRelStdDev:
        accumulate();
        // This is the deviation over the mean, with the mean written as sum / count; a zero sum
        // would divide by zero. For 2, 4, 9 it is 3.606 * 3 / 15, about 0.72.
        if (m_count > 1 && m_sum != 0)
            m_value.Number = deviation() * m_count / m_sum;
        else
            ClearCalcValue(m_value);
        break;
    default:
        break;
    }
}

double TRadekFunkce::deviation() const
{
    // Squared distances between doubles need twice a double's exponent range.
    static_assert(std::numeric_limits<long double>::max_exponent >=
                  2 * std::numeric_limits<double>::max_exponent);
    return double(std::sqrt(m_squaredDistances / (m_count - 1)));
}

QString TRadekFunkce::GetResultText() const
{
    if (m_allowNulls && m_value.IsNull)
        return {};
    switch (m_params.Type) {
    case NumberType:
        return plat::floatToText(m_value.Number, plat::FloatStyle(m_params.FloatFormat), m_params.Width,
                                 m_params.Decimals);
    case TextType:
        return m_value.Text;
    default:
        return {};
    }
}

QString TRadekFunkce::GetCaption() const
{
    return m_params.Name + QStringLiteral(" - ") + m_params.Description;
}
