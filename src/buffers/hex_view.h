#pragma once

#include <string>

#include "app/context.h"

namespace voltrix {

class Addressing;
class DeviceView;
class Reporting;

class HexView {
public:
    HexView(Context& ctx, Reporting& report, Addressing& addr, DeviceView& deviceView) : ctx_(ctx), report_(report), addr_(addr), deviceView_(deviceView) {}

    void DisplayPageMemory();
    void DisplayCodeMemory();
    void DisplayDataMemory();
    void VScroll1_Change();
    void Show_button_Click();
    void BufferDisplay_DblClick();
    void Command1_Click();

private:
    Context& ctx_;
    Reporting& report_;
    Addressing& addr_;
    DeviceView& deviceView_;
};

}  // namespace voltrix
