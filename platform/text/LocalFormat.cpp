#include "platform/text/LocalFormat.h"

namespace plat
{
namespace
{
LocalFormat &processFormat()
{
    static LocalFormat format;
    return format;
}
} // namespace

const LocalFormat &LocalFormat::current()
{
    return processFormat();
}

ScopedLocalFormat::ScopedLocalFormat(const LocalFormat &format) : m_previous(processFormat())
{
    processFormat() = format;
}

ScopedLocalFormat::~ScopedLocalFormat()
{
    processFormat() = m_previous;
}

} // namespace plat
