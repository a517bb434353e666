#include "dbf/handle/DsExpressionFilter.h"

TDsExpressionFilter::TDsExpressionFilter(const TDsCustomHeader &header, const QString &text, uint8_t options)
    : m_fields(header), m_parser(m_fields)
{
    m_parser.SetFilter(text, options);
}

bool TDsExpressionFilter::Accepts(const TDsCustomHandle &, std::span<const uint8_t> record) const
{
    m_fields.SetRecord(record);
    const bool accepted = m_parser.RecordAccepted();
    m_fields.SetRecord({});
    return accepted;
}
