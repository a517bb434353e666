#include "platform/sql/ESqlError.h"

#include <mysqld_error.h>

namespace plat
{

bool ESqlError::isLockWaitTimeout() const noexcept
{
    return m_code == ER_LOCK_WAIT_TIMEOUT;
}

} // namespace plat
