#pragma once
// The wait cursor over the whole application while a statement or a long step runs;
// the previous cursor returns when the object goes, also when the step raises.

#include <Qt>

namespace plat
{

class WaitCursor
{
public:
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace plat
