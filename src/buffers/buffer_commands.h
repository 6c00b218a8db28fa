#pragma once

#include <string>

#include "base/context.h"

namespace voltrix {

class HexView;
class Reporter;

class BufferCommands {
  public:
    BufferCommands(Context& ctx, Reporter& report, HexView& view)
        : ctx_(ctx), report_(report), view_(view) {}

    void Erase_button_Click();
    void EraseCodeBuffer();
    void EraseDataBuffer();

  private:
    Context& ctx_;
    Reporter& report_;
    HexView& view_;
};

}  // namespace voltrix
