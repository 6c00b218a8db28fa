#include "cli/command_steps.h"

#include <algorithm>

#include "app/program.h"
#include "base/number_text.h"
#include "base/text.h"
#include "buffers/buffer_diff.h"
#include "buffers/buffer_state.h"
#include "buffers/checksums.h"
#include "buffers/image_report.h"
#include "cli/cli_session.h"
#include "cli/exit_status.h"
#include "cli/result_text.h"
#include "devices/selection_state.h"
#include "operations/flash/flash_id.h"

namespace voltrix::cli {

namespace {

// The differences listed as lines; --json lists them all.
constexpr std::size_t kListedDifferences = 16;
constexpr int kLaneBoth = 0;

bool KnownModel(std::int16_t model) {
    return model >= 4 && model <= 6;
}

// The lowest address of a loaded image that holds anything but FFh.
std::int64_t FirstProgrammedAddress(const BufferState& s) {
    const auto begin = s.CodeBuffer.begin();
    const auto end = begin + std::max<std::int32_t>(0, s.CodeLength);
    const auto at = std::find_if(begin, end, [](std::uint8_t b) { return b != 0xFF; });
    return at == end ? -1 : at - begin;
}

// A file longer than the device: its data may sit at the address its
// target system gives the chip, which --offset takes off.
std::string LongFileAdvice(const BufferState& b, const SelectionState& s) {
    const std::int64_t first = FirstProgrammedAddress(b);
    if (s.DeviceSize <= 0 || first < s.DeviceSize)
        return "give `--lane hi` or `--lane low` for one byte of each pair, or "
               "`-s` to leave the end out";
    const std::int64_t base = first / s.DeviceSize * s.DeviceSize;
    char offset[24];
    std::snprintf(offset, sizeof offset, "0x%llX", static_cast<unsigned long long>(base));
    return "its data begins at " +
           AddressText(static_cast<std::uint32_t>(first), static_cast<std::int32_t>(first + 1)) +
           ": try `--offset " + offset + "`";
}

// The option that lets a refused command go on, or asks for what the
// chip can do.
std::string RefusalAdvice(Refusal refusal) {
    switch (refusal) {
        case Refusal::OtherPart:
            return "give `--no-id-check` to go on all the same";
        case Refusal::NoSuchSector:
            return "leave out `--sector` to erase the whole chip";
        case Refusal::None:
            break;
    }
    return {};
}

}  // namespace

bool Select(CliSession& session, const std::string& device, int& status) {
    status = session.SelectDevice(device);
    if (status != 0)
        return false;
    session.report.Json().Add("device", session.DeviceName());
    session.report.Json().Add("device_size",
                              static_cast<std::int64_t>(session.program.selection.DeviceSize));
    return true;
}

void ReportSelection(CliSession& session) {
    // Whole volts, 12 standing for 12.5 V.
    const std::string volts = session.program.selection.ProgrammingVoltage == 12
                                  ? std::string("12.5")
                                  : std::to_string(session.program.selection.ProgrammingVoltage);
    session.report.Json().Add("voltage", volts);
    session.report.Result("Selected " + session.DeviceName() + ": " +
                          BytesText(session.program.selection.DeviceSize) +
                          (session.program.selection.ProgrammingVoltage > 0
                               ? ", programmed at " + volts + " V"
                               : ""));
}

void ReportNotLoaded(CliSession& session) {
    const std::string why = session.platform.LastWarning();
    session.report.Error(session.FileText() + " was not loaded" +
                         (why.empty() ? std::string() : ": " + why));
}

bool OpenCode(CliSession& session, const std::string& file) {
    CliPlatform& platform = session.platform;
    platform.SetNextFileName(file);
    session.program.bufferHandlers.mnuFileOpenCode_Click();
    if (platform.WarningShown() || session.program.buffers.CodeBufferLoaded != 1) {
        ReportNotLoaded(session);
        if (const std::uint32_t base = session.program.files.RefusedFileOffsetHint(); base != 0)
            session.report.Error("the records lie outside the device; try --offset 0x" +
                                 HexText(base));
        return false;
    }
    session.report.Json().Add("file_size",
                              static_cast<std::int64_t>(session.program.buffers.CodeLength));
    // A file taken although something in it was amiss (a HEX file cut off
    // before its end record) is said so without -v.
    for (const std::string& note : session.program.files.LoadNotes())
        session.report.Warning(session.FileText() + ": " + note);
    const std::size_t imageLength =
        DeviceImageLength(session.program.buffers, session.program.selection);
    const std::string sums =
        ImageSumsPart(session, session.program.buffers.CodeBuffer.data(), imageLength);
    // The sums are of the image the device receives; where that is not
    // the file byte for byte, the line says so.
    const auto loaded = static_cast<std::size_t>(session.program.buffers.CodeLength);
    const std::string image = imageLength == loaded ? std::string()
                              : imageLength > loaded
                                  ? "; with FFh past them, the " + std::to_string(imageLength) +
                                        "-byte image for " + session.DeviceName() + " has "
                                  : "; the first " + std::to_string(imageLength) +
                                        ", the image for " + session.DeviceName() + ", have ";
    session.report.Step("Loaded " + session.FileText() + ": " +
                        BytesText(static_cast<std::int64_t>(loaded)) +
                        (image.empty() ? ", " : image) + sums);
    if (session.program.selection.DeviceSize <= 0 ||
        session.program.buffers.CodeLength == session.program.selection.DeviceSize)
        return true;
    const std::string sizes =
        session.FileText() + " holds " + BytesText(session.program.buffers.CodeLength) + ", " +
        (session.program.buffers.CodeLength < session.program.selection.DeviceSize ? "less"
                                                                                   : "more") +
        " than the " + std::to_string(session.program.selection.DeviceSize) + " of " +
        session.DeviceName();
    // Past a short file the chip is left as it is; the core's line says which
    // bytes that is and which of them a blank check covers.
    if (session.program.buffers.CodeLength < session.program.selection.DeviceSize) {
        session.report.Step(CodeFileFitText(session.program.buffers, session.program.selection));
        return true;
    }
    // A byte lane takes every other byte of the first twice the chip's size.
    const bool lanePicked = session.options.lane > kLaneBoth;
    const std::int32_t takes = session.program.selection.DeviceSize * (lanePicked ? 2 : 1);
    if (session.program.buffers.CodeLength <= takes)
        return true;
    const std::string laneSizes =
        session.FileText() + " holds " + BytesText(session.program.buffers.CodeLength) +
        ", more than the " + std::to_string(takes) + " a byte lane of " + session.DeviceName() +
        " takes (twice its " + std::to_string(session.program.selection.DeviceSize) + ")";
    if (session.options.allowSizeMismatch) {
        session.report.Warning((lanePicked ? laneSizes : sizes) + ": bytes from " +
                               AddressText(static_cast<std::uint32_t>(takes), takes + 1) +
                               " on are left out");
        return true;
    }
    session.report.Error(
        lanePicked
            ? laneSizes + "; `-s` leaves the end out"
            : sizes + "; " + LongFileAdvice(session.program.buffers, session.program.selection));
    return false;
}

// The tool's own word for a window button's command.
std::string CommandWord(const CommandButton& button) {
    const std::pair<const char*, const char*> words[] = {
        {"Read_button", "read"},       {"Blank_button", "blank"},      {"Verify_button", "verify"},
        {"Program_button", "program"}, {"EraseFlash_button", "erase"}, {"Display_button", "show"},
    };
    for (const auto& [name, word] : words)
        if (button.Name == name)
            return word;
    return Trim(button.Caption);
}

bool Click(CliSession& session, CommandButton& button) {
    if (!button.Enabled || !button.Visible) {
        session.report.Error(CommandWord(button) + " is not possible for " + session.DeviceName() +
                             " now");
        return false;
    }
    button.PerformClick();
    return true;
}

Outcome RunDeviceCommand(CliSession& session, CommandButton& button) {
    session.program.s.OperationName.clear();
    session.program.s.RefusalKind = Refusal::None;
    session.program.s.RefusalReason.clear();
    if (!Click(session, button))
        return Outcome::Refused;
    return session.program.s.CommandOutcome;
}

void ReportNotDone(CliSession& session, Outcome outcome, const std::string& what) {
    CliReport& report = session.report;
    const State& s = session.program.s;
    switch (outcome) {
        case Outcome::Succeeded:
        case Outcome::Cancelled:
            return;
        case Outcome::NotAvailable:
            report.Error(what + " is not available for " + session.DeviceName());
            return;
        case Outcome::Failed:
            report.Error(what + " of " + session.DeviceName() + " failed");
            return;
        case Outcome::Refused:
            break;
    }
    if (s.RefusalKind != Refusal::None) {
        report.Error(what + " refused: " + s.RefusalReason + "; " + RefusalAdvice(s.RefusalKind));
        if (session.program.flashId.ChipChanged())
            report.Error(
                "the chip in the socket changed: it took the identifier command's write as data "
                "(the log says where)");
    } else if (const std::string problem = session.program.ctx.port.AccessProblem();
               !problem.empty())
        report.Error(NoPortAccessText(problem));
    else if (!KnownModel(s.HardwareModel))
        report.Error(NoBoardText());
    else if (!session.platform.LastWarning().empty())
        report.Error(what + " refused: " + session.platform.LastWarning());
    else if (session.program.flashId.ChipChanged())
        report.Error(what +
                     " refused, but the chip in the socket changed: it took the "
                     "identifier command's write as data (the log says where)");
    else
        report.Error(what + " cancelled: the chip was not changed");
}

std::string ImageSumsPart(CliSession& session, const std::uint8_t* data, std::size_t length) {
    const ImageSums sums = ComputeImageSums(data, length);
    char sum16[8];
    char crc32[12];
    std::snprintf(sum16, sizeof sum16, "%04X", static_cast<unsigned>(sums.sum16));
    std::snprintf(crc32, sizeof crc32, "%08X", static_cast<unsigned>(sums.crc32));
    JsonObject json;
    json.Add("bytes", static_cast<std::int64_t>(length));
    json.Add("sum16", std::string(sum16));
    json.Add("crc32", std::string(crc32));
    session.report.Json().Add("sums", json);
    return std::string("sum ") + sum16 + "h, CRC-32 " + crc32 + "h";
}

std::vector<std::uint8_t> VerifyExpectation(CliSession& session) {
    if (Descriptor(session.program.selection.Device).familyKind == DeviceFamilyKind::SerialEeprom) {
        const auto length = static_cast<std::size_t>(std::clamp(
            session.program.buffers.CodeLength, 0, session.program.selection.DeviceSize));
        return {session.program.buffers.CodeBuffer.begin(),
                session.program.buffers.CodeBuffer.begin() + static_cast<std::ptrdiff_t>(length)};
    }
    const auto length = static_cast<std::size_t>(
        session.program.verifier.VerifyLength(session.program.deviceCommands.Choices().lane));
    return {session.program.buffers.ProgramImage.begin(),
            session.program.buffers.ProgramImage.begin() + static_cast<std::ptrdiff_t>(length)};
}

void ReportDifferences(CliSession& session, const std::vector<std::uint8_t>& expected) {
    Program& program = session.program;
    CliReport& report = session.report;
    if (program.verifier.PartSilent()) {
        report.Error("Verify failed: " + session.DeviceName() +
                     " does not answer on the two-wire bus");
        return;
    }
    // The verify lists the differences it found, up to a bound; only past
    // the bound is the chip read once more to name them all. Nothing in the
    // buffer is kept from the file then.
    const DifferenceList& found = program.verifier.Differences();
    std::vector<Difference> differences;
    const std::size_t length = std::min(expected.size(), program.buffers.CodeBuffer.size());
    if (found.Total() == static_cast<std::int64_t>(found.Listed().size())) {
        for (const ByteDifference& d : found.Listed())
            differences.push_back({static_cast<std::uint32_t>(d.address), d.expected, d.found});
    } else if (program.deviceCommands.Read() != Outcome::Succeeded) {
        report.Error("Verify failed: " + std::to_string(found.Total()) + " bytes of " +
                     std::to_string(length) + " differ from " + session.FileText() +
                     "; the chip could not be read again to list them all");
        return;
    } else {
        for (std::size_t a = 0; a < length; ++a)
            if (program.buffers.CodeBuffer[a] != expected[a])
                differences.push_back(
                    {static_cast<std::uint32_t>(a), expected[a], program.buffers.CodeBuffer[a]});
    }
    report.Error("Verify failed: " + BytesText(static_cast<std::int64_t>(differences.size())) +
                 " of " + std::to_string(length) +
                 (differences.size() == 1 ? " differs" : " differ") + " from " +
                 session.FileText());
    std::vector<std::string> items;
    for (std::size_t i = 0; i < differences.size(); ++i) {
        const Difference& d = differences[i];
        if (i < kListedDifferences)
            report.Result("  " + AddressText(d.address, program.selection.DeviceSize) +
                          ": expected " + ByteText(d.expected) + ", found " + ByteText(d.found));
        JsonObject item;
        item.Add("address", static_cast<std::int64_t>(d.address));
        item.Add("expected", static_cast<std::int64_t>(d.expected));
        item.Add("found", static_cast<std::int64_t>(d.found));
        items.push_back(item.Text());
    }
    if (differences.size() > kListedDifferences)
        report.Result("  ... and " + std::to_string(differences.size() - kListedDifferences) +
                      " more (--json lists them all)");
    report.Json().Add("differing_bytes", static_cast<std::int64_t>(differences.size()));
    report.Json().AddRaw("mismatches", JsonArray(items));
}

}  // namespace voltrix::cli
