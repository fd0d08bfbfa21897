/*
 * Finds a code's row by scanning kNavTable from the top.
 */
#include "shell/nav_table.h"

namespace shell {

const NavEntry* navEntry(int code) {
    for (const auto& entry : kNavTable)
        if (entry.code == code) return &entry;
    return nullptr;
}

}  // namespace shell
