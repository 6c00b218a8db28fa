#pragma once

#include <string>

#include "base/context.h"

namespace voltrix {

// The safety question before an erase: the chip, what is erased (the
// whole chip or one sector) and what it held when it was last read, as far
// as the program knows.
std::string EraseQuestionText(const Context& ctx, int sector);

}  // namespace voltrix
