#pragma once
// A group other than this process's own that it may give its files: any group for
// the superuser, else one of its supplementary groups; none when it has no such
// group.

#include <grp.h>
#include <optional>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

inline std::optional<gid_t> otherGroupOfMine()
{
    const gid_t own = getegid();
    if (geteuid() == 0) {
        std::optional<gid_t> found;
        setgrent();
        while (const group *entry = getgrent()) {
            if (entry->gr_gid != own) {
                found = entry->gr_gid;
                break;
            }
        }
        endgrent();
        return found;
    }
    std::vector<gid_t> groups(size_t(getgroups(0, nullptr)));
    groups.resize(size_t(getgroups(int(groups.size()), groups.data())));
    for (gid_t g : groups) {
        if (g != own)
            return g;
    }
    return std::nullopt;
}
