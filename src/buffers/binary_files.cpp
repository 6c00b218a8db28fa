#include "buffers/binary_files.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/buffer_state.h"
#include "base/number_text.h"
#include "base/os/os_paths.h"
#include "base/progress.h"
#include "base/read_file.h"
#include "base/reporter.h"
#include "base/selection_state.h"
#include "base/state.h"
#include "base/text.h"
#include "buffers/buffer_screen.h"
#include "buffers/checksums.h"
#include "buffers/code_edits.h"
#include "buffers/hex_view.h"
#include "buffers/image_report.h"
#include "buffers/load_file_formats.h"

namespace voltrix {

namespace {

constexpr const char* kAllFilesFilter = "All Files (*.*)|*.*";
constexpr const char* kFileErrorTitle = "File Error";
constexpr const char* kCodeRefusedTitle = "Code File Refused";
// The largest device, the 27C080: a code file loads over FFh up to here, so
// nothing past a short file's end is ever burned.
constexpr std::size_t kLargestDeviceBytes = 1048576;

// The caption shows the path in upper case where the file system ignores
// case, so it still names the file; elsewhere an upper-cased path would
// name a file that does not exist.
std::string CaptionPath(std::string text) {
    return os::PathsIgnoreCase() ? UpperCase(text) : text;
}

}  // namespace

bool BinaryFiles::OpenCode() {
    report_.ErrorIndicatorOff();
    report_.DataFlowIndicatorOff();
    ctx_.buffers.DisplaySource = PageSource::Buffer;
    const std::string name = dialogs_.OpenFileDialog("Open Code File", kCodeFileFilter);
    if (name.empty())
        return false;
    return LoadCodeFile(name);
}

bool BinaryFiles::OpenCodeFile(const std::string& name, ChosenFormat chosen) {
    report_.ErrorIndicatorOff();
    report_.DataFlowIndicatorOff();
    ctx_.buffers.DisplaySource = PageSource::Buffer;
    return LoadCodeFile(name, chosen);
}

bool BinaryFiles::LoadCodeFile(const std::string& name, ChosenFormat chosen) {
    // A refused file must not become the name that Save Code overwrites.
    const std::string previous = ctx_.buffers.CodeFileName;
    ctx_.buffers.CodeFileName = name;
    if (ReadBinaryFile(chosen))
        return true;
    ctx_.buffers.CodeFileName = previous;
    return false;
}

bool BinaryFiles::OpenData() {
    report_.ErrorIndicatorOff();
    report_.DataFlowIndicatorOff();
    ctx_.buffers.DisplaySource = PageSource::Buffer;
    const std::string name = dialogs_.OpenFileDialog("Open Data File (eeprom)", kAllFilesFilter);
    if (name.empty())
        return false;
    const std::string previous = ctx_.buffers.DataFileName;
    ctx_.buffers.DataFileName = name;
    if (ReadBinaryFileData())
        return true;
    ctx_.buffers.DataFileName = previous;
    return false;
}

void BinaryFiles::ReportFileProblem(const std::string& logLine, const std::string& text,
                                    const std::string& title) {
    report_.LogMessage(logLine);
    dialogs_.MessageBox(text, title, MsgButtons::Ok, MsgIcon::Exclamation, 1);
}

bool BinaryFiles::ReadBinaryFile(ChosenFormat chosen) {
    const std::string name = ctx_.buffers.CodeFileName;
    offsetHint_ = 0;
    loadNotes_.clear();

    // Show that a load is under way, but keep what was shown: a file that
    // is refused leaves the window as it was.
    const std::string shownBefore = screen_.PageText();
    std::string waitText;
    for (int i = 0; i < 6; ++i)
        waitText += "\r\n";
    screen_.ShowPageText(waitText + std::string(22, ' ') + "READING FILE ... WAIT");
    report_.DataFlowIndicatorOn();
    screen_.ShowStatus("Reading Code File " + name + " into Buffer... Wait");
    dialogs_.Refresh();

    const auto refuse = [&](const std::string& logLine, const std::string& text,
                            const std::string& title) {
        screen_.ShowPageText(shownBefore);
        report_.DataFlowIndicatorOff();
        screen_.ShowStatus({});
        ReportFileProblem(logLine, text, title);
        report_.PlaySoundEvent(Sound::Error);
        return false;
    };
    // The limit of the file's own type: raw bytes fill the buffer one for
    // one, load-file text takes more room.
    const auto refuseSize = [&](std::uint64_t size, LoadFileFormat format) {
        const std::string sizeText = std::to_string(size);
        const std::string limit =
            std::to_string(CodeFileSizeLimit(format, ctx_.buffers.CodeBuffer.size()));
        const std::string kind = format == LoadFileFormat::Binary
                                     ? ""
                                     : std::string(" for ") + LoadFileFormatName(format);
        const std::string why =
            size == 0 ? "it is empty" : "it is bigger than the " + limit + " allowed" + kind;
        return refuse(
            "Code File " + name + " is " + sizeText + " bytes, " + why + " - Will Not Open",
            "Can't Open Code File " + name + " (" + sizeText + " Bytes): " + why,
            kCodeRefusedTitle);
    };

    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    std::string error;
    const ReadFileResult result = ReadWholeFile(
        name, CodeFileSizeLimit(LoadFileFormat::IntelHex, ctx_.buffers.CodeBuffer.size()), bytes,
        size, error);
    if (result == ReadFileResult::Failed)
        return refuse("File " + name + " could not be read: " + error,
                      "Can't Open File " + name + ": " + error, kFileErrorTitle);
    if (result == ReadFileResult::TooLarge || bytes.empty())
        return refuseSize(size, chosen.value_or(FormatNamedBy(name)));

    DecodedCodeFile decoded;
    RecordProblem problem;
    const std::size_t deviceSize =
        ctx_.selection.DeviceCode.empty()
            ? 0
            : static_cast<std::size_t>(std::max(ctx_.selection.DeviceSize, 0));
    if (!DecodeCodeFile(name, std::move(bytes), ctx_.buffers.CodeFileOffset,
                        ctx_.buffers.CodeBuffer.size(), deviceSize, decoded, problem, chosen)) {
        offsetHint_ = problem.suggestedOffset;
        const std::string where =
            problem.line > 0 ? "line " + std::to_string(problem.line) + ": " : std::string();
        return refuse("File " + name + (where.empty() ? ": " : " " + where) + problem.what +
                          " - Will Not Open",
                      "Can't Open Code File " + name + ": " + where + problem.what,
                      kCodeRefusedTitle);
    }
    std::vector<std::uint8_t>& image = decoded.image;
    if (image.size() > ctx_.buffers.CodeBuffer.size())
        return refuseSize(image.size(), LoadFileFormat::Binary);
    loadedName_ = name;
    loadedLayout_ = decoded.layout;

    screen_.CodeFileNamed(CaptionPath(name));
    ctx_.buffers.CodeLength = static_cast<std::int32_t>(image.size());
    std::copy(image.begin(), image.end(), ctx_.buffers.CodeBuffer.begin());
    // Past the file's end the buffer holds the erased value, so a short file
    // leaves the rest of an EPROM unprogrammed instead of burning whatever
    // an earlier file or read left there.
    if (image.size() < kLargestDeviceBytes)
        std::fill(
            ctx_.buffers.CodeBuffer.begin() + static_cast<std::ptrdiff_t>(image.size()),
            ctx_.buffers.CodeBuffer.begin() + static_cast<std::ptrdiff_t>(kLargestDeviceBytes),
            std::uint8_t{0xFF});
    report_.DataFlowIndicatorOff();
    report_.LogMessage("File " + name + " - was read into Buffer. " +
                       std::to_string(ctx_.buffers.CodeLength) + " bytes long.");
    if (decoded.format != LoadFileFormat::Binary)
        report_.LogMessage("File " + name + " was read as " +
                           std::string(LoadFileFormatName(decoded.format)) + ", up to address " +
                           HexText(static_cast<std::uint32_t>(ctx_.buffers.CodeLength - 1) +
                                   ctx_.buffers.CodeFileOffset) +
                           "h");
    for (const std::string& note : decoded.notes)
        report_.LogMessage("File " + name + ": " + note);
    loadNotes_ = decoded.notes;
    if (const std::string fit = CodeFileFitText(ctx_.buffers, ctx_.selection); !fit.empty())
        report_.LogMessage(fit);
    report_.LogMessage(ImageSumsLine(ctx_.buffers.CodeBuffer.data(),
                                     DeviceImageLength(ctx_.buffers, ctx_.selection)));
    report_.LogMessage("You can Install a Blank Eprom for Programming");

    view_.DisplayPageMemory();
    screen_.SetPageScrollMax(view_.DataPagesShown() ? kDataPageScrollMax
                                                    : CodePageScrollMax(ctx_.buffers.CodeLength));
    ctx_.progress.SetValue(0);
    screen_.ShowStatus({});

    CodeFileShown shown;
    shown.length = ctx_.buffers.CodeLength;
    // The same image as the log line's: what a chip of the selected device gets.
    shown.sums = ImageSumsText(ComputeImageSums(ctx_.buffers.CodeBuffer.data(),
                                                DeviceImageLength(ctx_.buffers, ctx_.selection)));
    shown.deviceSelected = !ctx_.selection.DeviceCode.empty();
    shown.codeAndData =
        Descriptor(ctx_.selection.Device).familyKind == DeviceFamilyKind::Microcontroller;
    screen_.CodeFileLoaded(shown);

    ctx_.buffers.CodeBufferLoaded = 1;
    CodeBufferRefilled(ctx_.buffers);
    report_.PlaySoundEvent(Sound::Done);
    return true;
}

bool BinaryFiles::ReadBinaryFileData() {
    const std::string name = ctx_.buffers.DataFileName;

    report_.DataFlowIndicatorOn();
    std::vector<std::uint8_t> bytes;
    std::uint64_t size = 0;
    std::string error;
    const ReadFileResult result = ReadWholeFile(name, kDataFileMaxBytes, bytes, size, error);
    if (result == ReadFileResult::Failed) {
        report_.DataFlowIndicatorOff();
        ReportFileProblem("File " + name + " could not be read: " + error,
                          "Can't Open File " + name + ": " + error, kFileErrorTitle);
        report_.PlaySoundEvent(Sound::Error);
        return false;
    }
    if (result == ReadFileResult::TooLarge) {
        report_.LogMessage("Data File Size is " + std::to_string(size) +
                           " bytes, bigger than the 8192 allowed - Will Not Open");
        report_.DataFlowIndicatorOff();
        dialogs_.MessageBox("Can't Open Data File Bigger than 8192 Bytes", "Data File to Big",
                            MsgButtons::Ok, MsgIcon::Exclamation, 1);
        return false;
    }

    screen_.DataFileNamed(name);
    ctx_.buffers.DataLength = static_cast<std::int32_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), ctx_.buffers.DataBuffer.begin());
    bytes.clear();
    report_.DataFlowIndicatorOff();
    report_.LogMessage("File " + name + " - was read into DataBuffer. " +
                       std::to_string(ctx_.buffers.DataLength) + " bytes long.");
    report_.LogMessage("You can Install a Blank Eprom for Programming");

    view_.DisplayPageMemory();
    screen_.SetPageScrollMax(view_.DataPagesShown() ? kDataPageScrollMax
                                                    : CodePageScrollMax(ctx_.buffers.CodeLength));
    ctx_.progress.SetValue(0);
    screen_.ShowStatus({});
    screen_.DataFileLoaded();
    ctx_.buffers.DataBufferLoaded = 1;
    return true;
}

bool BinaryFiles::WriteBinaryFile(const std::string& name, const std::uint8_t* bytes,
                                  std::int32_t length, const std::string& statusText) {
    screen_.ShowStatus(statusText);
    dialogs_.Refresh();
    std::string error;
    const bool written =
        WriteFileAtomically(name, bytes, static_cast<std::size_t>(std::max(length, 0)), error);
    screen_.ShowStatus({});
    if (!written) {
        ReportFileProblem("File " + name + " could not be Saved: " + error,
                          "Can't Save File " + name + ": " + error, kFileErrorTitle);
        report_.PlaySoundEvent(Sound::Error);
        return false;
    }
    report_.LogMessage("File Sucessfully Saved as " + name);
    return true;
}

bool BinaryFiles::WriteCodeFile(const std::string& name, ChosenFormat chosen) {
    return WriteCodeFile(name, 0, std::max(ctx_.buffers.CodeLength, 0), chosen);
}

bool BinaryFiles::WriteCodeFile(const std::string& name, std::int32_t first, std::int32_t end,
                                ChosenFormat chosen) {
    if (!EncodeAndWriteCodeFile(name, first, end, chosen))
        return false;
    CodeBufferSaved(ctx_.buffers);
    return true;
}

bool BinaryFiles::EncodeAndWriteCodeFile(const std::string& name, std::int32_t first,
                                         std::int32_t end, ChosenFormat chosen) {
    // The load file the buffer came from is written back as it came; a new
    // file takes the layout its extension names, or that of the format
    // chosen.
    const bool asLoaded = name == loadedName_ && loadedLayout_.format != LoadFileFormat::Binary &&
                          (!chosen || *chosen == loadedLayout_.format);
    const CodeFileLayout layout = asLoaded ? loadedLayout_
                                  : chosen ? LayoutForFormat(*chosen, name)
                                           : LayoutForName(name);
    const LoadFileFormat format = layout.format;
    const std::size_t length = static_cast<std::size_t>(std::max(end - first, 0));
    const std::uint8_t* bytes = ctx_.buffers.CodeBuffer.data() + first;
    if (format == LoadFileFormat::Binary)
        return WriteBinaryFile(name, bytes, static_cast<std::int32_t>(length),
                               "Writing Binary File " + name + " ... Wait");
    std::vector<std::uint8_t> text;
    std::string error;
    // Records go back to the addresses the file was loaded from; a part of
    // the buffer keeps its own addresses.
    if (!EncodeCodeFile(layout, bytes, length,
                        ctx_.buffers.CodeFileOffset + static_cast<std::uint32_t>(first), text,
                        error)) {
        ReportFileProblem("File " + name + " could not be Saved: " + error,
                          "Can't Save File " + name + ": " + error, kFileErrorTitle);
        report_.PlaySoundEvent(Sound::Error);
        return false;
    }
    return WriteBinaryFile(
        name, text.data(), static_cast<std::int32_t>(text.size()),
        "Writing " + std::string(LoadFileFormatName(format)) + " File " + name + " ... Wait");
}

bool BinaryFiles::SaveCodeAs(const std::string& title) {
    const std::string name = dialogs_.SaveFileDialog(title, kCodeFileFilter);
    if (name.empty())
        return false;
    return SaveCodeAsFile(name);
}

bool BinaryFiles::SaveCodeAsFile(const std::string& name, ChosenFormat chosen) {
    // The new name only sticks once the file is written.
    if (!WriteCodeFile(name, chosen))
        return false;
    ctx_.buffers.CodeFileName = name;
    screen_.CodeFileNamed(name);
    return true;
}

bool BinaryFiles::SaveCodeRangeAsFile(const std::string& name, std::int32_t first, std::int32_t end,
                                      ChosenFormat chosen) {
    if (!WriteCodeFile(name, first, end, chosen))
        return false;
    ctx_.buffers.CodeFileName = name;
    screen_.CodeFileNamed(name);
    return true;
}

bool BinaryFiles::SaveCodeAs() {
    return SaveCodeAs("Save CODE BUFFER As...");
}

bool BinaryFiles::SaveCode() {
    if (ctx_.buffers.CodeFileName.empty())
        return SaveCodeAs("Save CODE BUFFER ...");
    return WriteCodeFile(ctx_.buffers.CodeFileName);
}

bool BinaryFiles::SaveData() {
    std::string name = ctx_.buffers.DataFileName;
    const bool chosen = name.empty();
    if (chosen) {
        name = dialogs_.SaveFileDialog("Save DATA Buffer ...", kAllFilesFilter);
        if (name.empty())
            return false;
    }
    if (!WriteBinaryFile(name, ctx_.buffers.DataBuffer.data(), ctx_.buffers.DataLength,
                         "Writing Data Binary File " + name + " ... Wait"))
        return false;
    if (chosen) {
        ctx_.buffers.DataFileName = name;
        screen_.DataFileNamed(name);
    }
    return true;
}

}  // namespace voltrix
