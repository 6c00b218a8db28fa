#include "cli/command_steps.h"

#include <algorithm>
#include <cstdio>

#include "base/device_descriptor.h"
#include "base/number_text.h"
#include "base/text.h"
#include "cli/cli_session.h"
#include "cli/exit_status.h"
#include "cli/json_text.h"
#include "cli/result_text.h"

namespace voltrix::cli {

namespace {

// The differences listed as lines; --json lists them all.
constexpr std::size_t kListedDifferences = 16;
constexpr int kLaneBoth = 0;

// A file longer than the device: its data may sit at the address its
// target system gives the chip, which --offset takes off.
std::string LongFileAdvice(const LoadResult& loaded, const SelectionRecord& s) {
    const std::int64_t first = loaded.firstProgrammed;
    const bool serial = Descriptor(s.device).familyKind == DeviceFamilyKind::SerialEeprom;
    if ((s.size <= 0 || first < s.size) && serial)
        return "give `-s` to leave the end out";
    if (s.size <= 0 || first < s.size)
        return "give `--lane hi` or `--lane low` for one byte of each pair, or "
               "`-s` to leave the end out";
    const std::int64_t base = first / s.size * s.size;
    const std::string offset = "0x" + HexText(static_cast<std::uint32_t>(base));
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
        case Refusal::NoErase:
            return "program it without `--erase`";
        case Refusal::NoSectorErase:
            return "`--erase` without `=sectors` erases the whole chip";
        case Refusal::ProtectedSector:
            return "the board cannot lift a sector's protection";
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
                              static_cast<std::int64_t>(session.api.Selection().size));
    // A range is checked against the device before any chip cycle.
    if (!session.options.rangeGiven)
        return true;
    const RangeResult range = session.api.SetRange(session.options.range);
    if (!range.accepted) {
        session.report.Error(range.refusal);
        status = kExitUsage;
        return false;
    }
    const std::int32_t size = session.api.Selection().size;
    JsonObject json;
    json.Add("first", static_cast<std::int64_t>(range.range.first));
    json.Add("last", static_cast<std::int64_t>(range.range.last));
    json.Add("length", static_cast<std::int64_t>(range.range.Length()));
    json.Add("text", AddressText(static_cast<std::uint32_t>(range.range.first), size) + " to " +
                         AddressText(static_cast<std::uint32_t>(range.range.last), size));
    session.report.Json().Add("range", json);
    return true;
}

std::string RangePart(const CliSession& session, const RangeRecord& range) {
    if (!range.set)
        return {};
    const std::int32_t size = session.api.Selection().size;
    return " (" + AddressText(static_cast<std::uint32_t>(range.first), size) + " to " +
           AddressText(static_cast<std::uint32_t>(range.last), size) + ")";
}

void ReportSelection(CliSession& session) {
    const SelectionRecord selected = session.api.Selection();
    // Whole volts, 12 standing for 12.5 V.
    const std::string volts = selected.programmingVoltage == 12
                                  ? std::string("12.5")
                                  : std::to_string(selected.programmingVoltage);
    session.report.Json().Add("voltage", volts);
    session.report.Result(
        "Selected " + session.DeviceName() + ": " + BytesText(selected.size) +
        (selected.programmingVoltage > 0 ? ", programmed at " + volts + " V" : ""));
}

void ReportNotLoaded(CliSession& session) {
    const std::string why = session.platform.LastWarning();
    session.report.Error(session.FileText() + " was not loaded" +
                         (why.empty() ? std::string() : ": " + why));
}

bool OpenCode(CliSession& session, const std::string& file, LoadResult* result) {
    const LoadResult loaded = session.api.LoadCode(file, session.options.format);
    if (result)
        *result = loaded;
    if (session.platform.WarningShown() || !loaded.loaded) {
        ReportNotLoaded(session);
        if (loaded.offsetHint != 0)
            session.report.Error("the records lie outside the device; try --offset 0x" +
                                 HexText(loaded.offsetHint));
        return false;
    }
    session.report.Json().Add("file_size", static_cast<std::int64_t>(loaded.codeLength));
    // A file taken although something in it was amiss (a HEX file cut off
    // before its end record) is said so without -v.
    for (const std::string& note : loaded.notes)
        session.report.Warning(session.FileText() + ": " + note);
    const std::size_t imageLength = loaded.imageLength;
    const std::string sums = ImageSumsPart(session, loaded.sums, imageLength);
    // The sums are of the image the device receives; where that is not
    // the file byte for byte, the line says so.
    const auto length = static_cast<std::size_t>(loaded.codeLength);
    const std::string image = imageLength == length ? std::string()
                              : imageLength > length
                                  ? "; with FFh past them, the " + std::to_string(imageLength) +
                                        "-byte image for " + session.DeviceName() + " has "
                                  : "; the first " + std::to_string(imageLength) +
                                        ", the image for " + session.DeviceName() + ", have ";
    session.report.Step("Loaded " + session.FileText() + ": " +
                        BytesText(static_cast<std::int64_t>(length)) +
                        (image.empty() ? ", " : image) + sums);
    const SelectionRecord selected = session.api.Selection();
    if (selected.size <= 0 || loaded.codeLength == selected.size)
        return true;
    const std::string sizes = session.FileText() + " holds " + BytesText(loaded.codeLength) + ", " +
                              (loaded.codeLength < selected.size ? "less" : "more") + " than the " +
                              std::to_string(selected.size) + " of " + session.DeviceName();
    // Past a short file the chip is left as it is; the core's line says which
    // bytes that is and which of them a blank check covers.
    if (loaded.codeLength < selected.size) {
        session.report.Step(loaded.fitText);
        return true;
    }
    // A byte lane takes every other byte of the first twice the chip's size.
    const bool lanePicked = session.options.lane > kLaneBoth;
    const std::int32_t takes = selected.size * (lanePicked ? 2 : 1);
    if (loaded.codeLength <= takes)
        return true;
    const std::string laneSizes = session.FileText() + " holds " + BytesText(loaded.codeLength) +
                                  ", more than the " + std::to_string(takes) + " a byte lane of " +
                                  session.DeviceName() + " takes (twice its " +
                                  std::to_string(selected.size) + ")";
    if (session.options.allowSizeMismatch) {
        session.report.Warning((lanePicked ? laneSizes : sizes) + ": bytes from " +
                               AddressText(static_cast<std::uint32_t>(takes), takes + 1) +
                               " on are left out");
        return true;
    }
    session.report.Error(lanePicked ? laneSizes + "; `-s` leaves the end out"
                                    : sizes + "; " + LongFileAdvice(loaded, selected));
    return false;
}

// The tool's own word for a window control's command.
std::string CommandWord(const std::string& caption) {
    const std::pair<const char*, const char*> words[] = {
        {"Read", "read"},       {"Blank Chk", "blank"},  {"Verify", "verify"},
        {"Program", "program"}, {"Erase Flsh", "erase"}, {"Display", "show"},
    };
    const std::string trimmed = Trim(caption);
    for (const auto& [control, word] : words)
        if (trimmed == control)
            return word;
    return trimmed;
}

bool Offered(CliSession& session, const CommandResult& result) {
    if (!result.offered)
        session.report.Error(CommandWord(result.control) + " is not possible for " +
                             session.DeviceName() + " now");
    return result.offered;
}

void ReportNotDone(CliSession& session, const CommandResult& result, const std::string& what) {
    CliReport& report = session.report;
    switch (result.outcome) {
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
    const BoardRecord board = session.api.Board();
    if (result.refusal != Refusal::None) {
        report.Error(what + " refused: " + result.refusalReason + "; " +
                     RefusalAdvice(result.refusal));
        if (session.api.IdentifierChangedChip())
            report.Error(
                "the chip in the socket changed: it took the identifier command's write as data "
                "(the log says where)");
    } else if (!board.accessProblem.empty())
        report.Error(NoPortAccessText(board.accessProblem));
    else if (!board.Known())
        report.Error(NoBoardText());
    else if (!session.platform.LastWarning().empty())
        report.Error(what + " refused: " + session.platform.LastWarning());
    else if (session.api.IdentifierChangedChip())
        report.Error(what +
                     " refused, but the chip in the socket changed: it took the "
                     "identifier command's write as data (the log says where)");
    else
        report.Error(what + " cancelled: the chip was not changed");
}

std::string ImageSumsPart(CliSession& session, const ImageSums& sums, std::size_t length) {
    const std::string sum16 = HexText(sums.sum16, 4);
    const std::string crc32 = HexText(sums.crc32, 8);
    JsonObject json;
    json.Add("bytes", static_cast<std::int64_t>(length));
    json.Add("sum16", sum16);
    json.Add("crc32", crc32);
    session.report.Json().Add("sums", json);
    return "sum " + sum16 + "h, CRC-32 " + crc32 + "h";
}

void ReportDifferences(CliSession& session, const VerifyResult& verify) {
    CliReport& report = session.report;
    if (verify.partSilent) {
        report.Error("Verify failed: " + session.DeviceName() +
                     " does not answer on the two-wire bus");
        return;
    }
    // The verify lists the differences it found, up to a bound; only past
    // the bound is the chip read once more to name them all. Nothing in the
    // buffer is kept from the file then.
    std::vector<ByteDifference> differences = verify.differences;
    const auto length = static_cast<std::size_t>(verify.length);
    if (!verify.Complete()) {
        DifferencesResult all = session.api.AllDifferences();
        if (!all.read) {
            report.Error("Verify failed: " + std::to_string(verify.total) + " bytes of " +
                         std::to_string(length) + " differ from " + session.FileText() +
                         "; the chip could not be read again to list them all");
            return;
        }
        differences = std::move(all.differences);
    }
    report.Error("Verify failed: " + BytesText(static_cast<std::int64_t>(differences.size())) +
                 " of " + std::to_string(length) +
                 (differences.size() == 1 ? " differs" : " differ") + " from " +
                 session.FileText());
    const std::int32_t size = session.api.Selection().size;
    std::vector<std::string> items;
    for (std::size_t i = 0; i < differences.size(); ++i) {
        const ByteDifference& d = differences[i];
        if (i < kListedDifferences)
            report.Result("  " + AddressText(static_cast<std::uint32_t>(d.address), size) +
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
