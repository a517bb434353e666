#include "platform/ui/Beep.h"

#include <QApplication>
#include <utility>

namespace plat
{
namespace
{

BeepSound &currentSound()
{
    static BeepSound sound = [] { QApplication::beep(); };
    return sound;
}

} // namespace

void beep()
{
    currentSound()();
}

ScopedBeepSound::ScopedBeepSound(BeepSound sound)
    : m_previous(std::exchange(currentSound(), std::move(sound)))
{
}

ScopedBeepSound::~ScopedBeepSound()
{
    currentSound() = std::move(m_previous);
}

} // namespace plat
