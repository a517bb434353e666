#include "platform/data/Bookmark.h"

namespace plat
{

Bookmark bookmarkFromNumber(std::int32_t number)
{
    const auto bits = static_cast<std::uint32_t>(number);
    Bookmark bookmark(4, '\0');
    for (int i = 0; i < 4; ++i)
        bookmark[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    return bookmark;
}

std::optional<std::int32_t> bookmarkNumber(const Bookmark &bookmark)
{
    if (bookmark.size() != 4)
        return std::nullopt;
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t(static_cast<unsigned char>(bookmark[i])) << (8 * i);
    return static_cast<std::int32_t>(bits);
}

} // namespace plat
