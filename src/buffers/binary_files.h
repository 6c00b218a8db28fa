#pragma once

#include <cstdint>
#include <string>

#include "base/context.h"
#include "buffers/load_file_formats.h"

namespace voltrix {

class HexView;
class Reporter;

inline constexpr std::int32_t kDataFileMaxBytes = 8192;

// Code files (raw binary or load files) and raw data files into and out
// of their buffers, and the file-name labels that go with them.
class BinaryFiles {
  public:
    BinaryFiles(Context& ctx, Reporter& report, HexView& view)
        : ctx_(ctx), report_(report), view_(view) {}

    void mnuFileOpenCode_Click();
    void mnuFileOpenData_Click();
    void mnuFileSaveCode_Click();
    void mnuFileSaveCodeAs_Click();
    void mnuFileSaveData_Click();
    // Opens a named code file as Open Code does once its dialog has
    // answered: a dropped file, or one named when the program starts.
    // True when the file was loaded.
    bool OpenCodeFile(const std::string& name);
    // Load CodeFileName (DataFileName) into its buffer. A file that is
    // refused or cannot be read is reported and leaves the buffer, its
    // length and the labels as they were; the result says which happened.
    bool ReadBinaryFile();
    bool ReadBinaryFileData();
    void FileNameCodeText_Click();
    // The offset that would bring the records of the last refused load
    // file into the device, when that was why it was refused; else 0.
    std::uint32_t RefusedFileOffsetHint() const { return offsetHint_; }

  private:
    bool LoadCodeFile(const std::string& name);
    void SaveCodeAs(const std::string& title);
    // Writes the code buffer in the format the name's extension asks for.
    bool WriteCodeFile(const std::string& name);
    bool EncodeAndWriteCodeFile(const std::string& name);
    bool WriteBinaryFile(const std::string& name, const std::uint8_t* bytes, std::int32_t length,
                         const std::string& statusText);
    void ReportFileProblem(const std::string& logLine, const std::string& text,
                           const std::string& title);

    Context& ctx_;
    Reporter& report_;
    HexView& view_;
    // The code file last loaded and how its records were laid out.
    std::string loadedName_;
    CodeFileLayout loadedLayout_;
    std::uint32_t offsetHint_ = 0;
};

}  // namespace voltrix
