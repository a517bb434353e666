#pragma once
// The system's beep for refused input. Tests install their own sound so that
// they can see a beep happen.

#include <functional>

namespace plat
{

using BeepSound = std::function<void()>;

void beep();

// Makes a sound the process's beep for the life of this object.
class ScopedBeepSound
{
public:
    explicit ScopedBeepSound(BeepSound sound);
    ~ScopedBeepSound();
    ScopedBeepSound(const ScopedBeepSound &) = delete;
    ScopedBeepSound &operator=(const ScopedBeepSound &) = delete;

private:
    BeepSound m_previous;
};

} // namespace plat
