#include "front/board_choice.h"

#include <filesystem>
#include <iostream>
#include <utility>

#include "base/file_checks.h"
#include "base/file_identity.h"
#include "base/os/os_paths.h"
#include "base/os/state_folder.h"
#include "base/read_file.h"
#include "front/board_option.h"
#include "front/name_match.h"
#include "front/settings_store.h"
#include "front/system_port.h"
#include "hardware/ports/no_port.h"
#include "sim/chip_factory.h"
#include "sim/preemption_fault.h"
#include "sim/socket_file.h"
#include "sim/vcd_trace.h"
#include "sim/virtual_board.h"

namespace voltrix {

namespace {

// A chip named as a device is: its whole name, or one word of a catalog
// name ("Eprom 27C256", "27c256", "XICOR X28C256").
int MatchChip(const std::vector<std::string>& chips, const std::string& text) {
    if (const int index = MatchName(chips, text); index >= 0)
        return index;
    for (const auto& word : NameWords(text))
        if (const int index = MatchName(chips, word); index >= 0)
            return index;
    return -1;
}

std::string PortText(std::uint16_t base) {
    return base == 0x378 ? "378h" : base == 0x278 ? "278h" : "3BCh";
}

// What a virtual board session keeps besides the board itself.
struct VirtualExtras {
    sim::VirtualBoard* board = nullptr;
    std::string socketFile;
    std::vector<std::uint8_t> loaded;  // the socket file's contents at the start
    sim::SocketFileLock lock;
    std::unique_ptr<sim::LatchTraceSource> latchSource;
    std::unique_ptr<sim::VcdTrace> trace;
    std::string privateFolder;  // removed at the end of the run
    bool closed = false;

    // A run that changed nothing leaves the socket file as it was (and
    // creates none); the lock is held until the save is done.
    std::string Close() {
        if (closed)
            return {};
        closed = true;
        std::string problems;
        board->SetSocketObserver(nullptr);
        if (trace) {
            trace->Close();
            problems = trace->Error();
        }
        if (!socketFile.empty() && board->Chip() && board->Chip()->Contents() != loaded) {
            std::string error;
            // Only a run holding the lock alone may save; a reader's save
            // could lose another run's update.
            if (!lock.Held() || lock.Mode() != sim::SocketLockMode::kExclusive)
                error = "Socket file " + socketFile +
                        " not saved: the chip changed in a run that only reads it";
            else
                sim::SaveSocketFile(socketFile, board->Chip()->Contents(), error);
            if (!error.empty())
                problems += (problems.empty() ? "" : "; ") + error;
        }
        lock.Release();
        if (!privateFolder.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(privateFolder, ec);
        }
        return problems;
    }
};

// Each virtual board layout keeps its own port/model file under the user's
// cache folder, so a run on one layout never misleads the start-up of
// another, nor that of a real board. Without a cache folder of the user's
// own (no HOME, no XDG_CACHE_HOME), or when the one there is not safe, the
// file lives in a private folder for this run only.
std::string VirtualPortModelFolder(const BoardOption& parsed, VirtualExtras& extras) {
    std::string name = "virtual";
    for (const auto& b : parsed.boards)
        name += "-" + std::to_string(b.model) + "@" + PortText(b.base);
    std::string error;
    if (const std::string cache = os::UserStateFolder(os::StateKind::Cache); !cache.empty()) {
        const std::string folder = cache + "/" + name;
        if (os::PrepareStateFolder(cache, error) && os::PrepareStateFolder(folder, error))
            return folder;
        std::cerr << "voltrix: " << error << "; the virtual board's port/model file is kept "
                  << "for this run only\n";
    }
    extras.privateFolder = os::MakePrivateFolder(error);
    if (extras.privateFolder.empty())
        std::cerr << "voltrix: " << error << "; the virtual board keeps no port/model file\n";
    return extras.privateFolder;
}

// The virtual board's chip model that options name: the --chip text, else
// the command's device; "" for an empty socket. Only a --chip text that names
// no chip is an error (with the closest names); a device without a chip
// model just leaves the socket empty.
std::string ChipNameFor(const BoardOptions& options, std::string& error) {
    const std::vector<std::string> names = sim::ChipNames();
    if (options.chip.empty()) {
        const int index = MatchChip(names, options.deviceChip);
        return index < 0 ? std::string() : names[static_cast<std::size_t>(index)];
    }
    if (NormalizedName(options.chip) == "NONE")
        return {};
    const int index = MatchChip(names, options.chip);
    if (index >= 0)
        return names[static_cast<std::size_t>(index)];
    error = "unknown chip \"" + options.chip + "\"; closest:";
    for (const auto& name : ClosestNames(names, options.chip))
        error += " \"" + name + "\"";
    return {};
}

// The socket file as the run will use it: a link followed to its target
// (so the save replaces the target, and runs through the link and through
// the target share one lock), locked, left-over temporaries of killed runs
// removed, and loaded into the chip.
bool OpenSocketFile(const BoardOptions& options, sim::SocketChip& chip, VirtualExtras& extras,
                    std::string& error) {
    const std::string path = ResolveLinks(options.socketFile);
    if (const std::string why = SpecialFileReason(path); !why.empty()) {
        error = "Cannot read socket file " + options.socketFile + ": " + why;
        return false;
    }
    if (std::string why; options.changesChip && !UserMayWrite(path, why)) {
        error = "Socket file " + options.socketFile + " cannot be changed: " + why;
        return false;
    }
    const auto mode =
        options.changesChip ? sim::SocketLockMode::kExclusive : sim::SocketLockMode::kShared;
    if (!extras.lock.Acquire(path, error, mode))
        return false;
    if (extras.lock.Held())
        RemoveStaleTemporaries(path);
    if (!sim::LoadSocketFile(path, chip.Contents(), error))
        return false;
    extras.socketFile = path;
    extras.loaded = chip.Contents();
    return true;
}

std::unique_ptr<BoardSession> OpenVirtual(const BoardOption& parsed, const BoardOptions& options,
                                          std::string& error, BoardOpenFailure& failure) {
    auto board = std::make_unique<sim::VirtualBoard>(parsed.boards[0].model, parsed.boards[0].base);
    std::string description = "virtual board model " + std::to_string(parsed.boards[0].model) +
                              " at " + PortText(parsed.boards[0].base);
    for (std::size_t i = 1; i < parsed.boards.size(); ++i) {
        board->AddBoard(parsed.boards[i].model, parsed.boards[i].base);
        description += " and model " + std::to_string(parsed.boards[i].model) + " at " +
                       PortText(parsed.boards[i].base);
    }

    const std::string chipName = ChipNameFor(options, error);
    if (!error.empty())
        return nullptr;
    // The preemption faults are the board's (its PC's); the others the chip's.
    std::vector<std::string> chipFaults = options.faults;
    sim::Preemption preemption;
    if (!sim::TakePreemptionFaults(chipFaults, preemption, error))
        return nullptr;
    board->Clock().SetPreemption(preemption);
    if (chipName.empty() && !chipFaults.empty()) {
        error = "a fault needs a chip in the virtual socket (--chip NAME)";
        return nullptr;
    }
    auto chip = sim::MakeChip(chipName, chipFaults, error);
    if (!error.empty())
        return nullptr;
    failure = BoardOpenFailure::Refused;
    auto extras = std::make_shared<VirtualExtras>();
    extras->board = board.get();
    if (chip) {
        description += " with " + chip->Name();
        if (!options.socketFile.empty() && options.needsPort &&
            !OpenSocketFile(options, *chip, *extras, error))
            return nullptr;
    }
    const sim::TraceSource* source = dynamic_cast<const sim::TraceSource*>(chip.get());
    board->Insert(std::move(chip));

    if (!options.traceFile.empty() && options.needsPort) {
        // A FIFO with no reader would hold the open up for ever, a device
        // takes the trace nowhere.
        if (const std::string why = SpecialFileReason(options.traceFile); !why.empty()) {
            error = "Cannot create trace file " + options.traceFile + ": " + why;
            return nullptr;
        }
        if (!source) {
            extras->latchSource = std::make_unique<sim::LatchTraceSource>();
            source = extras->latchSource.get();
        }
        extras->trace = std::make_unique<sim::VcdTrace>(options.traceFile, *source);
        if (!extras->trace->Error().empty()) {
            error = extras->trace->Error();
            return nullptr;
        }
        extras->trace->SocketLinesChanged(board->Lines());
        board->SetSocketObserver(extras->trace.get());
    }

    auto session = std::make_unique<BoardSession>();
    sim::VirtualBoard* raw = board.get();
    session->virtualClock = &raw->Clock();
    session->virtualWarnings = [raw] {
        std::string report = raw->PulseReport();
        if (const std::string timing = raw->Chip() ? raw->Chip()->TimingWarning() : "";
            !timing.empty())
            report += (report.empty() ? "" : "; ") + timing;
        return report;
    };
    session->virtualDamage = [raw] { return raw->DamageReport(); };
    session->virtualSocketIdle = [raw] { return raw->SocketIdle(); };
    session->close = [extras] { return extras->Close(); };
    session->port = std::move(board);
    session->description = description;
    session->portModelFolder = VirtualPortModelFolder(parsed, *extras);
    return session;
}

}  // namespace

std::string BoardSession::Close() {
    if (!close)
        return {};
    auto run = std::exchange(close, nullptr);
    return run();
}

BoardSession::~BoardSession() {
    if (const std::string problems = Close(); !problems.empty())
        std::cerr << "voltrix: " << problems << "\n";
}

std::unique_ptr<BoardSession> OpenBoard(const BoardOptions& options, const std::string& setting,
                                        std::string& error, BoardOpenFailure* failure) {
    BoardOpenFailure why = BoardOpenFailure::Usage;
    const auto give = [&](std::unique_ptr<BoardSession> session) {
        if (!session && failure)
            *failure = why;
        return session;
    };
    const std::string& text = options.boardText.empty() ? setting : options.boardText;
    BoardOption parsed;
    if (!ParseBoardOption(text, parsed, error)) {
        if (options.boardText.empty()) {
            error = "board setting: " + error;
            why = BoardOpenFailure::Refused;
        }
        return give(nullptr);
    }
    if (parsed.kind == BoardOption::Kind::kVirtual)
        return give(OpenVirtual(parsed, options, error, why));
    if (!options.faults.empty()) {
        error = "faults are injected only on the virtual board (--board virtual)";
        return give(nullptr);
    }

    auto session = std::make_unique<BoardSession>();
    if (!options.needsPort) {
        session->port = std::make_unique<ports::NoPort>("");
        session->description = "no board";
        return session;
    }
    if (!OpenSystemPort(parsed, *session, error))
        return nullptr;
    return session;
}

std::unique_ptr<BoardSession> OpenBoard(const BoardOptions& options, std::string& error,
                                        BoardOpenFailure* failure) {
    if (!options.boardText.empty())
        return OpenBoard(options, "auto", error, failure);
    const SettingsStore store;
    auto session =
        OpenBoard(options, store.Get("Settings", "Board").value_or("auto"), error, failure);
    // A setting the user wrote by hand: say where it stands.
    if (!session && error.rfind("board setting: ", 0) == 0)
        error = "settings file " + store.Path() + " line " +
                std::to_string(store.LineOf("Settings", "Board")) + ": " +
                error.substr(std::string("board setting: ").size());
    return session;
}

}  // namespace voltrix
