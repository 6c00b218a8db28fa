#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "support/board_program.h"

namespace voltrix::test {

inline bool Logged(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Opens a catalog row the delivered catalog lists as "N/A" and selects it,
// as a catalog with that row available would let the operator do.
inline void SelectUnavailableRow(BoardProgram& t, int row) {
    ComboBox& list = t.program.form.Device;
    std::string& entry = list.List[static_cast<std::size_t>(row)];
    const std::string prefix = "N/A - ";
    if (entry.rfind(prefix, 0) == 0)
        entry.erase(0, prefix.size());
    list.SetListIndex(row);
    t.ClearLog();
    t.platform.sounds.clear();
    t.platform.sleeps.clear();
}

}  // namespace voltrix::test
