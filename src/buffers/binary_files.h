#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/context.h"
#include "base/dialogs.h"
#include "buffers/load_file_formats.h"

namespace voltrix {

class BufferScreen;
class HexView;
class Reporter;

inline constexpr std::int32_t kDataFileMaxBytes = 8192;

// Code files (raw binary or load files) and raw data files into and out
// of their buffers. What a load or save leaves on show goes to the screen.
class BinaryFiles {
  public:
    BinaryFiles(Context& ctx, Dialogs& dialogs, Reporter& report, HexView& view,
                BufferScreen& screen)
        : ctx_(ctx), dialogs_(dialogs), report_(report), view_(view), screen_(screen) {}

    // File > Open Code and Open Data: asks for the file and loads it. True
    // when a file was loaded; false when the dialog was cancelled or the
    // file refused.
    bool OpenCode();
    bool OpenData();
    // File > Save Code (under the code file's name, or one asked for when
    // there is none yet), Save Code As and Save Data. True when the file was
    // written; false when the dialog was cancelled or the write failed.
    bool SaveCode();
    bool SaveCodeAs();
    bool SaveData();
    // Opens a named code file as Open Code does once its dialog has
    // answered: a dropped file, or one named when the program starts.
    // True when the file was loaded. A chosen format overrides what the
    // name and the content say (see DecodeCodeFile).
    bool OpenCodeFile(const std::string& name, ChosenFormat chosen = std::nullopt);
    // Saves the code buffer as a named file, as Save Code As does once its
    // dialog has answered; the name sticks once the file is written. A
    // chosen format is written whatever the name's extension says.
    bool SaveCodeAsFile(const std::string& name, ChosenFormat chosen = std::nullopt);
    // The same for the buffer's bytes first .. end - 1 alone: a binary file
    // of those bytes, a load file whose records keep their addresses.
    bool SaveCodeRangeAsFile(const std::string& name, std::int32_t first, std::int32_t end,
                             ChosenFormat chosen = std::nullopt);
    // Load CodeFileName (DataFileName) into its buffer. A file that is
    // refused or cannot be read is reported and leaves the buffer, its
    // length and the labels as they were; the result says which happened.
    bool ReadBinaryFile(ChosenFormat chosen = std::nullopt);
    bool ReadBinaryFileData();
    // The offset that would bring the records of the last refused load
    // file into the device, when that was why it was refused; else 0.
    std::uint32_t RefusedFileOffsetHint() const { return offsetHint_; }
    // What the last code file loaded gave to hear although it was accepted
    // (a HEX file without its end record, ...), as the log says it.
    const std::vector<std::string>& LoadNotes() const { return loadNotes_; }

  private:
    bool LoadCodeFile(const std::string& name, ChosenFormat chosen = std::nullopt);
    bool SaveCodeAs(const std::string& title);
    // Writes the code buffer (or its bytes first .. end - 1) in the format
    // chosen, else in the one the name's extension asks for.
    bool WriteCodeFile(const std::string& name, ChosenFormat chosen = std::nullopt);
    bool WriteCodeFile(const std::string& name, std::int32_t first, std::int32_t end,
                       ChosenFormat chosen);
    bool EncodeAndWriteCodeFile(const std::string& name, std::int32_t first, std::int32_t end,
                                ChosenFormat chosen);
    bool WriteBinaryFile(const std::string& name, const std::uint8_t* bytes, std::int32_t length,
                         const std::string& statusText);
    void ReportFileProblem(const std::string& logLine, const std::string& text,
                           const std::string& title);

    Context& ctx_;
    Dialogs& dialogs_;
    Reporter& report_;
    HexView& view_;
    BufferScreen& screen_;
    // The code file last loaded and how its records were laid out.
    std::string loadedName_;
    CodeFileLayout loadedLayout_;
    std::uint32_t offsetHint_ = 0;
    std::vector<std::string> loadNotes_;
};

}  // namespace voltrix
