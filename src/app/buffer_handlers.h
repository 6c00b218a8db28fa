#pragma once

#include <string>

#include "app/last_command.h"
#include "base/context.h"
#include "buffers/buffer_editor.h"
#include "buffers/load_file_formats.h"

namespace voltrix {

struct MainForm;
class BinaryFiles;
class BufferCommands;
class DeviceView;
class HexView;

// The window's events on the code and data buffers: the hex view's scroll
// bar and Show button, the dump and the separate hex window, Erase, the
// File menu's open and save entries, and the Edit and Tools entries.
class BufferHandlers {
  public:
    BufferHandlers(Context& ctx, MainForm& form, HexView& view, DeviceView& deviceView,
                   BufferCommands& buffers, BinaryFiles& files, BufferEditor& editor,
                   LastCommand& last)
        : ctx_(ctx),
          form_(form),
          view_(view),
          deviceView_(deviceView),
          buffers_(buffers),
          files_(files),
          editor_(editor),
          last_(last) {}

    // Hex view.
    void VScroll1_Change();
    void Show_button_Click();
    void BufferDisplay_DblClick();
    void Command1_Click();

    // Buffers and their files.
    void Erase_button_Click();
    // Both ask first when the code buffer holds edits that are not saved.
    void mnuFileOpenCode_Click();
    // A dropped file, a recent file or one named at start; true when loaded.
    // A chosen format overrides what the name and the content say.
    bool OpenCodeFile(const std::string& name, ChosenFormat chosen = std::nullopt);
    void mnuFileOpenData_Click();
    void mnuFileSaveCode_Click();
    void mnuFileSaveCodeAs_Click();
    void mnuFileSaveData_Click();
    void FileNameCodeText_Click();

    // Editing and comparing.
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuEditUseAsCode_Click();
    void mnuToolsCompare_Click();
    // Enables the Edit and Tools entries for what can be done now.
    void UpdateMenus();
    // The byte lane chosen in HiLow_button.
    ByteLane Lane() const;

  private:
    Context& ctx_;
    MainForm& form_;
    HexView& view_;
    DeviceView& deviceView_;
    BufferCommands& buffers_;
    BinaryFiles& files_;
    BufferEditor& editor_;
    LastCommand& last_;
};

}  // namespace voltrix
