#pragma once
// A failure that the SQL server or its client library reported, with its error
// number, for the few callers that act on one in particular.

#include "platform/error/EDatabaseError.h"

namespace plat
{

class ESqlError : public EDatabaseError
{
public:
    ESqlError(unsigned code, const QString &message) : EDatabaseError(message), m_code(code) {}
    unsigned code() const noexcept { return m_code; }
    // The statement waited for a row another session holds longer than the session allows.
    bool isLockWaitTimeout() const noexcept;

private:
    unsigned m_code;
};

} // namespace plat
