#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class HexView;
class Reporting;

class BufferCommands {
  public:
    BufferCommands(Context& ctx, Reporting& report, HexView& view)
        : ctx_(ctx), report_(report), view_(view) {}

    void Erase_button_Click();
    void EraseCodeBuffer();
    void EraseDataBuffer();

  private:
    Context& ctx_;
    Reporting& report_;
    HexView& view_;
};

}  // namespace voltrix
