#include <algorithm>
#include <ostream>
#include <string>

#include "base/address_range.h"
#include "base/device_descriptor.h"
#include "buffers/image_report.h"
#include "cli/cli_session.h"
#include "cli/command_steps.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_text.h"
#include "cli/page_text.h"
#include "cli/result_text.h"
#include "hardware/long_pulses.h"

namespace voltrix::cli {

namespace {

// " in 6.1 s" on the board's clock.
std::string InTime(const CliSession& session) {
    return " in " + SpanText(session.ElapsedSeconds(), session.virtualTime);
}

// The device view and the file commands report through the alert and
// their message boxes.
int ViewStatus(CliSession& session) {
    return session.api.ErrorAlertRaised() || session.platform.WarningShown() ? kExitFailed
                                                                             : kExitSucceeded;
}

// "0100h to 013Fh".
std::string PagesText(const CliSession& session, const AddressRange& pages) {
    const std::int32_t size = session.api.Selection().size;
    return AddressText(static_cast<std::uint32_t>(pages.first), size) + " to " +
           AddressText(static_cast<std::uint32_t>(pages.end - 1), size);
}

// What became of the chip past the file's bytes: erased by the erase
// before programming, written with FFh by the page routines, or left as it
// was; past a range's bytes, left as it was.
std::string RestOfChipText(const CliSession& session, const ProgramResult& result) {
    const std::int32_t size = session.api.Selection().size;
    const std::int32_t written = result.bytesWritten;
    if (const RangeRecord& ranged = result.range; ranged.set) {
        // A sector of the AT29C256 is written whole.
        const AddressRange bytes{ranged.first, ranged.last + 1};
        const DeviceDescriptor& device = Descriptor(session.api.Selection().device);
        const AddressRange pages = bytes.Blocks(WritePageBytes(device), size);
        if (device.algorithm == ProgramAlgorithm::P29C256 &&
            (pages.first != bytes.first || pages.end != bytes.end))
            return "; its whole sectors " + PagesText(session, pages) +
                   " were written from the file, the rest of the device was left as it was";
        return "; the rest of the device was left as it was";
    }
    if (written >= size)
        return {};
    const auto range = [size](std::int32_t first, std::int32_t end) {
        return AddressText(static_cast<std::uint32_t>(first), size) + " to " +
               AddressText(static_cast<std::uint32_t>(end - 1), size);
    };
    if (WritesWholeChip(Descriptor(session.api.Selection().device)))
        return "; bytes " + range(written, size) + " were written with FFh";
    const std::int32_t erasedEnd =
        !result.erased ? written
        : result.erasedSpan.wholeChip
            ? size
            : std::clamp(static_cast<std::int32_t>(result.erasedSpan.end), written, size);
    std::string text;
    if (erasedEnd > written)
        text = "; bytes " + range(written, erasedEnd) + " were erased";
    if (erasedEnd < size)
        text += "; bytes " + range(erasedEnd, size) + " were left as they were";
    return text;
}

// A range that holds none of the file's bytes leaves nothing to do, and
// says so before the chip is touched: "image.bin holds no byte in 0100h to
// 01FFh: nothing was compared". True then.
bool NothingInRange(CliSession& session, const std::string& done) {
    const RangeRecord range = session.api.Range();
    if (!range.set || session.api.FileBytesInRange() > 0)
        return false;
    session.report.Error(session.FileText() + " holds no byte in " +
                         PagesText(session, AddressRange{range.first, range.last + 1}) +
                         ": nothing was " + done);
    return true;
}

// What a passed blank check covered: "32768 bytes of FFh", or a range's
// bytes, over the whole write pages it touches on a paged part.
std::string BlankBytesText(const CliSession& session, const BlankResult& blank) {
    const std::int32_t size = session.api.Selection().size;
    if (!blank.range.set)
        return BytesText(size) + " of FFh";
    const AddressRange pages = AddressRange{blank.range.first, blank.range.last + 1}.Blocks(
        WritePageBytes(Descriptor(session.api.Selection().device)), size);
    std::string text =
        BytesText(pages.end - pages.first) + " of FFh" + RangePart(session, blank.range);
    if (pages.first != blank.range.first || pages.end != blank.range.last + 1)
        text += ", checked over its whole pages " + PagesText(session, pages);
    return text;
}

// A failed blank check: the first byte that is not FFh.
void ReportNotBlank(CliSession& session, const BlankResult& blank) {
    const std::int32_t at = blank.failingAddress;
    const std::int32_t size = session.api.Selection().size;
    session.report.Json().Add("blank", false);
    // A serial part that stopped answering has no byte to name.
    if (at < 0 || at >= size) {
        session.report.Error("Blank check failed: " + session.DeviceName() +
                             " does not answer on the two-wire bus");
        return;
    }
    session.report.Json().Add("first_address", static_cast<std::int64_t>(at));
    session.report.Json().Add("found", static_cast<std::int64_t>(blank.found));
    session.report.Error("Blank check failed at " +
                         AddressText(static_cast<std::uint32_t>(at), size) + ": " +
                         ByteText(blank.found));
}

// A failed programming routine: where the byte did not take.
// The pulses that ran long while the PC was busy: "; 3 pulses ran long ...
// longest 8.1 ms" to end the programming line with, and a long_pulses
// member in the JSON; "" when none did.
std::string LongPulsesPart(CliSession& session, const LongPulses& pulses) {
    if (pulses.count == 0)
        return {};
    JsonObject json;
    json.Add("count", static_cast<std::int64_t>(pulses.count));
    json.Add("longest_ns", static_cast<std::int64_t>(pulses.longestNs));
    session.report.Json().Add("long_pulses", json);
    return "; " + LongPulsesText(pulses);
}

// A byte with a 1 where the chip reads 0 was not erased: the line says
// how to erase it.
void ReportNotProgrammed(CliSession& session, const ProgramResult& result,
                         const std::string& longPulses) {
    session.report.Json().Add("failed_address", static_cast<std::int64_t>(result.failedAddress));
    session.report.Json().Add("not_erased", result.notErased);
    std::string notErased;
    if (result.notErased) {
        const std::string_view offBoard =
            OffBoardEraseText(Descriptor(session.api.Selection().device));
        notErased =
            "; a bit reads 0 where the file has 1: the chip is not erased there (or the bit is "
            "stuck at 0); " +
            (offBoard.empty()
                 ? "run `erase " + session.DeviceName() + "` first, or program with `--erase`"
                 : std::string(offBoard));
    }
    session.report.Error("Programming failed at " +
                         AddressText(static_cast<std::uint32_t>(result.failedAddress),
                                     session.api.Selection().size) +
                         ": wrote " + ByteText(result.wrote) + ", read back " +
                         ByteText(result.readBack) + longPulses + notErased);
}

// What the erase before programming covered, as a line and in the JSON.
std::string ErasedText(CliSession& session, const ErasedSpan& span) {
    const std::int32_t size = session.api.Selection().size;
    JsonObject json;
    json.Add("whole_chip", span.wholeChip);
    json.Add("start", static_cast<std::int64_t>(span.start));
    json.Add("end", static_cast<std::int64_t>(span.end));
    if (!span.wholeChip) {
        json.Add("first_sector", static_cast<std::int64_t>(span.firstSector));
        json.Add("last_sector", static_cast<std::int64_t>(span.lastSector));
    }
    session.report.Json().Add("erased", json);
    if (span.wholeChip)
        return "Erased every byte of " + session.DeviceName();
    const std::string range =
        " (" + AddressText(span.start, size) + " to " + AddressText(span.end - 1, size) + ")";
    if (span.firstSector == span.lastSector)
        return "Erased sector " + std::to_string(span.firstSector) + range + " of " +
               session.DeviceName();
    return "Erased sectors " + std::to_string(span.firstSector) + " to " +
           std::to_string(span.lastSector) + range + " of " + session.DeviceName();
}

const char* EraseName(EraseFirst erase) {
    switch (erase) {
        case EraseFirst::Chip:
            return "chip";
        case EraseFirst::Sectors:
            return "sectors";
        case EraseFirst::None:
            break;
    }
    return "none";
}

bool SerialPart(const CliSession& session) {
    return Descriptor(session.api.Selection().device).familyKind == DeviceFamilyKind::SerialEeprom;
}

}  // namespace

// read DEVICE FILE: reads the chip into the code buffer, then saves the
// buffer as FILE.
int CmdRead(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    const ChipReadResult read = session.api.Read();
    if (!Offered(session, read) || read.outcome != Outcome::Succeeded) {
        ReportNotDone(session, read, "Reading");
        return ExitStatus(read.outcome);
    }
    const std::string sums = ImageSumsPart(session, read.sums, read.imageLength);
    const std::string readLine = "Read " + BytesText(read.bytes) + RangePart(session, read.range) +
                                 " from " + session.DeviceName() + InTime(session) + ", " + sums;
    session.report.Json().Add("bytes", static_cast<std::int64_t>(read.bytes));
    // A range's bytes alone go to the file.
    session.api.SaveCodeRange(args[1], session.options.format);
    if (const int saved = ViewStatus(session); saved != kExitSucceeded) {
        session.report.Step(readLine);
        session.report.Error(session.FileText() +
                             " was not written: " + session.platform.LastWarning());
        return saved;
    }
    session.report.Result(readLine + "; saved to " + session.FileText());
    return kExitSucceeded;
}

// blank DEVICE
int CmdBlank(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    const BlankResult blank = session.api.BlankCheck();
    if (!Offered(session, blank)) {
        ReportNotDone(session, blank, "Blank check");
    } else if (blank.outcome == Outcome::Succeeded) {
        session.report.Json().Add("blank", true);
        session.report.Result(session.DeviceName() +
                              " is blank: " + BlankBytesText(session, blank) + InTime(session));
    } else if (blank.outcome == Outcome::Failed) {
        ReportNotBlank(session, blank);
    } else {
        ReportNotDone(session, blank, "Blank check");
    }
    return ExitStatus(blank.outcome);
}

// verify DEVICE FILE
int CmdVerify(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    if (!OpenCode(session, args[1]))
        return kExitFailed;
    // A match of nothing is no match.
    if (NothingInRange(session, "compared"))
        return kExitFailed;
    const VerifyResult verify = session.api.Verify();
    if (!Offered(session, verify)) {
        ReportNotDone(session, verify, "Verify");
    } else if (verify.outcome == Outcome::Succeeded) {
        session.report.Json().Add("differing_bytes", static_cast<std::int64_t>(0));
        session.report.Json().AddRaw("mismatches", "[]");
        session.report.Result(session.DeviceName() + " matches " + session.FileText() + ": " +
                              BytesText(verify.length) + " verified" +
                              RangePart(session, verify.range) + InTime(session));
    } else if (verify.outcome == Outcome::Failed) {
        ReportDifferences(session, verify);
    } else {
        ReportNotDone(session, verify, "Verify");
    }
    return ExitStatus(verify.outcome);
}

// program DEVICE FILE: --erase (or --erase=sectors) erases first,
// --blank-check ticks the blank check first; the
// verify after it is ticked unless --no-verify, and a run without it says
// so last. A cancelled safety question refuses the command.
int CmdProgram(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    LoadResult loaded;
    if (!OpenCode(session, args[1], &loaded))
        return kExitFailed;
    // A voltage outside the part's datasheet range is refused before the
    // question, naming the option that gives the datasheet's.
    if (const std::string wrong = session.api.Selection().datasheetVoltage; !wrong.empty()) {
        std::string volts(VoltageOptionCaption(
            SuggestedVoltageOption(Descriptor(session.api.Selection().device))));
        volts.pop_back();
        session.report.Error("Programming refused: " + wrong + "; --voltage " + volts +
                             " selects the datasheet's: the chip was not changed");
        return kExitFailed;
    }
    if (NothingInRange(session, "programmed"))
        return kExitFailed;
    const bool verify = !session.options.noVerify;
    const EraseFirst erase = session.options.erase;
    const char* const erasing = erase == EraseFirst::Chip      ? "Erase and program "
                                : erase == EraseFirst::Sectors ? "Erase the sectors and program "
                                                               : "Program ";
    session.platform.SetQuestion(erasing + session.DeviceName() +
                                 RangePart(session, session.api.Range()) + " from " +
                                 session.FileText() + " (" + BytesText(loaded.codeLength) + ")?");
    const ProgramResult result = session.api.Program({session.options.blankCheck, verify, erase});
    const bool offered = Offered(session, result);
    session.report.Json().Add("erase", std::string(EraseName(erase)));
    if (result.erased)
        session.report.Step(ErasedText(session, result.erasedSpan));
    // Whether a blank check ran: a serial EEPROM has none.
    session.report.Json().Add("blank_check", session.options.blankCheck && !SerialPart(session));
    session.report.Json().Add("verify", verify);
    const std::string longPulses = LongPulsesPart(session, result.longPulses);
    const std::int32_t written = result.bytesWritten;
    if (!offered) {
        ReportNotDone(session, result, "Programming");
    } else if (result.outcome == Outcome::Succeeded) {
        // The check before programming covers the pages the file writes; a
        // serial EEPROM has none.
        if (session.options.blankCheck && SerialPart(session))
            session.report.Step(
                "Blank check skipped: a serial EEPROM has none, each byte is written over what "
                "it holds");
        else if (session.options.blankCheck)
            session.report.Step("Blank check passed");
        session.report.Json().Add("bytes", static_cast<std::int64_t>(written));
        session.report.Result("Programmed " + BytesText(written) +
                              RangePart(session, result.range) + " into " + session.DeviceName() +
                              (verify ? " and verified them" : "") + InTime(session) +
                              RestOfChipText(session, result) + longPulses);
        if (!verify)
            session.report.Result(
                "voltrix-cli: programmed, NOT verified (--no-verify): the chip "
                "was not read back and compared with the file");
    } else if (result.stage == CommandStage::Erasing) {
        session.report.Error("Erasing " + session.DeviceName() +
                             " failed: the chip was not programmed");
    } else if (result.stage == CommandStage::BlankCheck) {
        ReportNotBlank(session, result.blank);
    } else if (result.stage == CommandStage::Verifying) {
        session.report.Step("Programmed " + BytesText(written) + RangePart(session, result.range) +
                            " into " + session.DeviceName() + RestOfChipText(session, result) +
                            longPulses);
        ReportDifferences(session, result.verify);
    } else if (result.stage == CommandStage::Programming) {
        ReportNotProgrammed(session, result, longPulses);
    } else {
        ReportNotDone(session, result, "Programming");
    }
    return ExitStatus(result.outcome);
}

// sum DEVICE FILE: the sums of the image FILE gives a chip of DEVICE, with
// no board needed.
int CmdSum(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    LoadResult loaded;
    if (!OpenCode(session, args[1], &loaded))
        return kExitFailed;
    session.report.Result("Image of " + BytesText(static_cast<std::int64_t>(loaded.imageLength)) +
                          " for " + session.DeviceName() + ": " +
                          ImageSumsPart(session, loaded.sums, loaded.imageLength));
    return kExitSucceeded;
}

// show DEVICE [PAGE|ADDRESS] [--length N]: the device view's pages, read
// from the chip.
int CmdShow(CliSession& session, const std::vector<std::string>& args) {
    int status = 0;
    if (!Select(session, args[0], status))
        return status;
    const auto size = static_cast<std::uint32_t>(std::max(0, session.api.Selection().size));
    ByteRange range;
    if (const std::string why =
            ParseRange(args.size() > 1 ? args[1] : std::string(), session.options.length, size,
                       static_cast<int>(size / 256) - 1, range);
        !why.empty()) {
        session.report.Error(why);
        return kExitUsage;
    }
    // The device view reads parallel parts only; a serial part has no page
    // to show, and an empty one is no result.
    if (!ShowsDeviceContents(Descriptor(session.api.Selection().device))) {
        CommandResult notAvailable;
        notAvailable.outcome = Outcome::NotAvailable;
        ReportNotDone(session, notAvailable, "Showing the device");
        return kExitFailed;
    }
    if (!Offered(session, session.api.ShowDevice()))
        return kExitFailed;
    // The view reads the chip again whenever the page changes.
    std::vector<std::uint8_t> chip(size, 0xFF);
    std::string pageText;
    const int last = static_cast<int>((range.address + range.length - 1) / 256);
    for (int page = range.page; page <= last && ViewStatus(session) == kExitSucceeded; ++page) {
        const PageResult shown = session.api.ShowDevicePage(page);
        // A chip smaller than a page (the 24C01's 128 bytes) fills only its part.
        const auto from = static_cast<std::uint32_t>(page) * 256;
        std::copy_n(shown.bytes.begin(), std::min<std::uint32_t>(256, size - from),
                    chip.begin() + from);
        pageText = shown.text;
    }
    if (const int viewed = ViewStatus(session); viewed != kExitSucceeded) {
        CommandResult refused;
        refused.outcome = Outcome::Refused;
        ReportNotDone(session, refused, "Showing " + session.DeviceName());
        return viewed;
    }
    ShowRange(session, chip.data(), size, range, pageText);
    return kExitSucceeded;
}

}  // namespace voltrix::cli
