#pragma once

#include <string>

#include "base/context.h"

namespace voltrix {

class BufferScreen;
class HexView;
class Reporter;

// Erasing the code and data buffers to the erased value.
class BufferCommands {
  public:
    BufferCommands(Context& ctx, Reporter& report, HexView& view, BufferScreen& screen)
        : ctx_(ctx), report_(report), view_(view), screen_(screen) {}

    void EraseCodeBuffer();
    void EraseDataBuffer();

  private:
    Context& ctx_;
    Reporter& report_;
    HexView& view_;
    BufferScreen& screen_;
};

}  // namespace voltrix
