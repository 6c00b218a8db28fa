#include "app/command_api.h"

#include <algorithm>
#include <cassert>
#include <optional>

#include "app/command_range.h"
#include "app/program.h"
#include "buffers/image_report.h"
#include "devices/closed_reason.h"
#include "devices/programming_options.h"
#include "hardware/port_io.h"

namespace voltrix {

namespace {

// The lowest address of a loaded image that holds anything but FFh.
std::int64_t FirstProgrammedAddress(const BufferState& b) {
    const auto begin = b.CodeBuffer.begin();
    const auto end = begin + std::max<std::int32_t>(0, b.CodeLength);
    const auto at = std::find_if(begin, end, [](std::uint8_t v) { return v != 0xFF; });
    return at == end ? -1 : at - begin;
}

// Clicks a device command's control as the operator would and keeps what
// the command came to; a control that is not offered is not clicked.
template <typename ControlT>
CommandResult Run(voltrix::Program& p, ControlT& control) {
    CommandResult result;
    result.control = control.Caption;
    p.formProgress.ClearOperationName();
    p.lastCommand.RefusalKind = Refusal::None;
    p.lastCommand.RefusalReason.clear();
    if (!control.Enabled || !control.Visible) {
        result.offered = false;
        result.outcome = Outcome::Refused;
        return result;
    }
    control.PerformClick();
    result.outcome = p.lastCommand.CommandOutcome;
    result.refusal = p.lastCommand.RefusalKind;
    result.refusalReason = p.lastCommand.RefusalReason;
    return result;
}

}  // namespace

CommandApi::CommandApi(Platform& platform, PortIo& port)
    : program_(std::make_unique<voltrix::Program>(platform, port)) {}

CommandApi::~CommandApi() = default;

void CommandApi::Start() {
    program_->Start();
}

void CommandApi::Stop() {
    program_->Stop();
}

std::string CommandApi::StaleBoardNotice() const {
    return program_->portFile.StaleNotice();
}

void CommandApi::SetCodeFileOffset(std::uint32_t offset) {
    program_->buffers.CodeFileOffset = offset;
}

SelectResult CommandApi::Select(DeviceKey device) {
    SelectResult result;
    const DeviceDescriptor& d = Descriptor(device);
    result.available = d.available;
    if (!d.available)
        result.closedReason = std::string(ClosedReason(device));
    int row = 0;
    while (row < kDeviceRows && DeviceKeyOfRow(row) != device)
        ++row;
    program_->form.Device.SetListIndex(row < kDeviceRows ? row : -1);
    return result;
}

OptionsResult CommandApi::SetOptions(const ProgramOptions& options) {
    MainForm& f = program_->form;
    OptionsResult result;
    if (options.speed >= 0) {
        // Only the slider's own positions are asked for.
        assert(options.speed >= f.Slider1.Min && options.speed <= f.Slider1.Max);
        f.Slider1.SetValue(options.speed);
    }
    if (options.voltage >= 0) {
        if (!f.Voltage_button[options.voltage].Enabled) {
            result.accepted = false;
            result.refusedControl = f.Voltage_button[options.voltage].Caption;
            return result;
        }
        f.Voltage_button.SetValue(options.voltage, true);
    }
    if (options.lane >= 0)
        f.HiLow_button.SetValue(options.lane, true);
    f.FastSequences.Value = options.fast ? 1 : 0;
    program_->flashId.idCheck = options.idCheck;
    return result;
}

SelectionRecord CommandApi::Selection() const {
    const SelectionState& s = program_->selection;
    SelectionRecord record;
    record.device = s.Device;
    record.size = s.DeviceSize;
    record.programmingVoltage = s.ProgrammingVoltage;
    record.datasheetVoltage = DatasheetVoltageText(s);
    return record;
}

std::vector<std::string> CommandApi::VoltageWarnings() const {
    const SelectionState& s = program_->selection;
    std::vector<std::string> warnings;
    for (const std::string& line : {DatasheetVoltageText(s), BoardVoltageText(program_->s, s)})
        if (!line.empty())
            warnings.push_back(line);
    return warnings;
}

BoardRecord CommandApi::Board() const {
    return {program_->s.HardwareModel, program_->s.FoundPort, program_->ctx.port.AccessProblem()};
}

RangeResult CommandApi::SetRange(const RangeRequest& request) {
    return SetCommandRange(program_->selection, request);
}

void CommandApi::ClearRange() {
    ClearCommandRange(program_->selection);
}

RangeRecord CommandApi::Range() const {
    return CommandRange(program_->selection);
}

std::int32_t CommandApi::FileBytesInRange() const {
    const voltrix::Program& p = *program_;
    return voltrix::FileBytesInRange(p.buffers, p.selection, p.deviceCommands.Choices().lane);
}

DeviceFacts CommandApi::DeviceInfo(DeviceKey device) const {
    return GatherDeviceFacts(device);
}

LoadResult CommandApi::LoadCode(const std::string& path, ChosenFormat format) {
    voltrix::Program& p = *program_;
    LoadResult result;
    // The load's own answer: the buffer's flag still stands from a file
    // loaded before one that is refused.
    result.loaded = p.bufferHandlers.OpenCodeFile(path, format);
    result.offsetHint = p.files.RefusedFileOffsetHint();
    if (!result.loaded)
        return result;
    result.codeLength = p.buffers.CodeLength;
    result.notes = p.files.LoadNotes();
    result.imageLength = DeviceImageLength(p.buffers, p.selection);
    result.sums = ComputeImageSums(p.buffers.CodeBuffer.data(), result.imageLength);
    if (p.selection.DeviceSize > 0 && p.buffers.CodeLength < p.selection.DeviceSize)
        result.fitText = CodeFileFitText(p.buffers, p.selection);
    if (p.selection.DeviceSize > 0 && p.buffers.CodeLength > p.selection.DeviceSize)
        result.firstProgrammed = FirstProgrammedAddress(p.buffers);
    return result;
}

bool CommandApi::SaveCode(const std::string& path, ChosenFormat format) {
    return program_->files.SaveCodeAsFile(path, format);
}

bool CommandApi::SaveCodeRange(const std::string& path, ChosenFormat format) {
    const AddressRange& range = program_->selection.Range;
    if (!range.Set())
        return SaveCode(path, format);
    return program_->files.SaveCodeRangeAsFile(path, range.first, range.end, format);
}

DetectResult CommandApi::Detect() {
    program_->hardwarePanel.TestHardware_button_Click();
    return {Board()};
}

ChipReadResult CommandApi::Read() {
    voltrix::Program& p = *program_;
    ChipReadResult result;
    static_cast<CommandResult&>(result) = Run(p, p.form.Read_button);
    result.range = Range();
    if (result.outcome != Outcome::Succeeded)
        return result;
    // A range's bytes are the read's, and their sums.
    const std::size_t first = static_cast<std::size_t>(p.selection.Range.Begin());
    result.bytes = result.range.set ? result.range.Length() : p.buffers.CodeLength;
    result.imageLength = result.range.set ? static_cast<std::size_t>(result.bytes)
                                          : DeviceImageLength(p.buffers, p.selection);
    result.sums = ComputeImageSums(p.buffers.CodeBuffer.data() + first, result.imageLength);
    return result;
}

BlankResult CommandApi::BlankCheck() {
    voltrix::Program& p = *program_;
    BlankResult result;
    static_cast<CommandResult&>(result) = Run(p, p.form.Blank_button);
    result.range = Range();
    if (result.outcome == Outcome::Failed) {
        result.failingAddress = p.blank.FailingAddress();
        result.found = p.regs.board.DataByte;
    }
    return result;
}

// The serial verify compares the chip with the code buffer as it is, the
// others with the image the verify built.
std::vector<std::uint8_t> CommandApi::Expectation() const {
    const voltrix::Program& p = *program_;
    const bool serial = Descriptor(p.selection.Device).familyKind == DeviceFamilyKind::SerialEeprom;
    const std::vector<std::uint8_t>& source =
        serial ? p.buffers.CodeBuffer : p.buffers.ProgramImage;
    return {source.begin(), source.begin() + static_cast<std::ptrdiff_t>(ExpectationLength())};
}

std::int64_t CommandApi::ExpectationLength() const {
    const voltrix::Program& p = *program_;
    if (Descriptor(p.selection.Device).familyKind == DeviceFamilyKind::SerialEeprom)
        return std::clamp(p.buffers.CodeLength, 0, p.selection.DeviceSize);
    return p.verifier.VerifyLength(p.deviceCommands.Choices().lane);
}

void CommandApi::NoteDifferences(VerifyResult& result) {
    voltrix::Program& p = *program_;
    const AddressRange& range = p.selection.Range;
    const std::int64_t length = ExpectationLength();
    result.range = Range();
    result.length = range.Set() ? std::max<std::int64_t>(
                                      0, std::min<std::int64_t>(range.end, length) - range.first)
                                : length;
    if (result.outcome != Outcome::Failed)
        return;
    result.partSilent = p.verifier.PartSilent();
    const DifferenceList& found = p.verifier.Differences();
    result.total = found.Total();
    result.differences = found.Listed();
    // Only a list cut short needs the chip again, and the bytes it was
    // compared with.
    expected_.clear();
    if (!result.partSilent && !result.Complete())
        expected_ = Expectation();
}

VerifyResult CommandApi::Verify() {
    voltrix::Program& p = *program_;
    VerifyResult result;
    static_cast<CommandResult&>(result) = Run(p, p.form.Verify_button);
    NoteDifferences(result);
    return result;
}

DifferencesResult CommandApi::AllDifferences() {
    voltrix::Program& p = *program_;
    DifferencesResult result;
    if (p.deviceCommands.Read() != Outcome::Succeeded)
        return result;
    result.read = true;
    // A range was compared alone, and read alone again.
    const AddressRange& range = p.selection.Range;
    const auto length = static_cast<std::size_t>(range.End(
        static_cast<std::int32_t>(std::min(expected_.size(), p.buffers.CodeBuffer.size()))));
    for (auto a = static_cast<std::size_t>(range.Begin()); a < length; ++a)
        if (p.buffers.CodeBuffer[a] != expected_[a])
            result.differences.push_back(
                {static_cast<std::int32_t>(a), expected_[a], p.buffers.CodeBuffer[a]});
    return result;
}

ProgramResult CommandApi::Program(const ProgramRequest& request) {
    voltrix::Program& p = *program_;
    MainForm& f = p.form;
    f.CheckBlankPriorProgramming.Value = request.blankCheck ? 1 : 0;
    f.VerifyAfterProgramming.Value = request.verify ? 1 : 0;
    f.EraseBeforeProgramming.Value = request.erase == EraseFirst::None ? 0 : 1;
    p.deviceCommands.eraseSectorsOnly = request.erase == EraseFirst::Sectors;
    p.erase.ForgetLastErase();
    ProgramResult result;
    static_cast<CommandResult&>(result) = Run(p, f.Program_button);
    p.deviceCommands.eraseSectorsOnly = false;
    f.EraseBeforeProgramming.Value = 0;
    if (const std::optional<ErasedSpan> erased = p.erase.LastErased()) {
        result.erased = true;
        result.erasedSpan = *erased;
    }
    result.range = Range();
    // A range writes the file's bytes within it.
    result.bytesWritten = FileBytesInRange();
    result.longPulses = p.timing.LongPulseTally();
    if (result.outcome != Outcome::Failed)
        return result;
    // The routine names the step it is in: the failure is that step's.
    const std::string& step = p.formProgress.OperationName();
    if (step == "Erasing") {
        result.stage = CommandStage::Erasing;
    } else if (step == "Blank check") {
        result.stage = CommandStage::BlankCheck;
        result.blank.failingAddress = p.blank.FailingAddress();
        result.blank.found = p.regs.board.DataByte;
    } else if (step == "Verifying") {
        result.stage = CommandStage::Verifying;
        static_cast<CommandResult&>(result.verify) = result;
        NoteDifferences(result.verify);
    } else if (p.progress.ProgramFailed()) {
        result.stage = CommandStage::Programming;
        result.programFailed = true;
        const ProgrammingReport::Failure& failure = p.progress.LastFailure();
        result.failedAddress = failure.address;
        result.wrote = failure.wrote;
        result.readBack = failure.read;
        result.notErased = failure.notErased;
    }
    return result;
}

CommandResult CommandApi::Erase(const EraseRequest& request) {
    voltrix::Program& p = *program_;
    p.flash.eraseSector = request.sector;
    const CommandResult result = Run(p, p.form.EraseFlash_button);
    p.flash.eraseSector = -1;
    return result;
}

IdentifyResult CommandApi::Identify() {
    voltrix::Program& p = *program_;
    IdentifyResult result;
    static_cast<CommandResult&>(result) = Run(p, p.form.menuFlashShowCodeID);
    result.answered = p.flashId.Answered();
    result.maker = static_cast<std::uint8_t>(p.flashId.FlashMakerCode());
    result.device = static_cast<std::uint8_t>(p.flashId.FlashDeviceCode());
    return result;
}

CommandResult CommandApi::ShowDevice() {
    return Run(*program_, program_->form.Display_button);
}

PageResult CommandApi::ShowDevicePage(int page) {
    voltrix::Program& p = *program_;
    if (p.form.VScroll1.Value() != page)
        p.form.VScroll1.SetValue(page);
    const std::uint8_t* bytes = p.deviceView.DevicePage();
    return {{bytes, bytes + 256}, p.form.BufferDisplay.Text()};
}

CodeViewRecord CommandApi::CodeView() const {
    const voltrix::Program& p = *program_;
    const int last = p.form.VScroll1.Max;
    return {static_cast<std::uint32_t>(std::min<std::size_t>(
                p.buffers.CodeBuffer.size(), static_cast<std::size_t>(last + 1) * 256)),
            last};
}

PageResult CommandApi::ShowCodePage(int page) {
    voltrix::Program& p = *program_;
    p.form.VScroll1.SetValue(page);
    return {{}, p.form.BufferDisplay.Text()};
}

const std::uint8_t* CommandApi::CodeBytes() const {
    return program_->buffers.CodeBuffer.data();
}

bool CommandApi::IdentifierChangedChip() const {
    return program_->flashId.ChipChanged();
}

bool CommandApi::ErrorAlertRaised() const {
    return program_->report.ErrorAlertRaised();
}

Outcome CommandApi::LastOutcome() const {
    return program_->lastCommand.CommandOutcome;
}

ProgressLevel CommandApi::Progress() const {
    const voltrix::Program& p = *program_;
    return {p.form.ProgressBar1.Value, p.form.ProgressBar1.Max,
            p.regs.board.AddressHigh * 65536 + p.regs.board.AddressMid * 256,
            p.selection.DeviceSize};
}

const std::string& CommandApi::LogText() const {
    return program_->form.SystemLog.Text();
}

void CommandApi::WatchLog(std::function<void()> changed) {
    TextBox& log = program_->form.SystemLog;
    auto previous = log.Change;
    log.Change = [previous, changed] {
        if (previous)
            previous();
        changed();
    };
}

}  // namespace voltrix
