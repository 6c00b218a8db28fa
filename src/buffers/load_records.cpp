#include "buffers/load_records.h"

#include <sys/mman.h>
#include <unistd.h>

#include <srecord/input/file/intel.h>
#include <srecord/output/file/intel.h>
#include <srecord/quit/exception.h>
#include <srecord/record.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

// Debian's libsrecord-dev ships the library's S-record reader and writer
// without their headers; these are the two factory functions we call, as
// the library defines them.
namespace srecord {
class input_file_motorola {
  public:
    static input_file::pointer create(const std::string& file_name);
};
class output_file_motorola {
  public:
    static output::pointer create(const std::string& file_name);
};
}  // namespace srecord

namespace voltrix {

namespace {

// The library's throwing quit handler, keeping the text of every message
// instead of printing it: a bad file must never end the program, and its
// message belongs in our log and message box.
class CapturingQuit : public srecord::quit_exception {
  public:
    std::vector<std::string> messages;

  protected:
    void message_v(const char* fmt, va_list ap) override {
        char text[512];
        std::vsnprintf(text, sizeof text, fmt, ap);
        messages.emplace_back(text);
    }
};

// An anonymous in-memory file. The library reads and writes files by name;
// /proc/self/fd gives it one for bytes we already hold, so it sees exactly
// what was checked, and nothing touches the disk.
class MemoryFile {
  public:
    MemoryFile() : fd_(::memfd_create("voltrix-load-file", MFD_CLOEXEC)) {}
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    ~MemoryFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    std::string Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

    bool Write(const std::uint8_t* data, std::size_t size) {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

    bool ReadAll(std::vector<std::uint8_t>& out) {
        out.clear();
        std::uint8_t chunk[65536];
        for (;;) {
            const ssize_t n = ::pread(fd_, chunk, sizeof chunk, static_cast<off_t>(out.size()));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            if (n == 0)
                return true;
            out.insert(out.end(), chunk, chunk + n);
        }
    }

  private:
    int fd_;
};

// The library's messages read "NAME: LINE: what" (the line is missing for
// problems that concern the whole file).
RecordProblem ProblemFromMessage(const std::string& message, const std::string& path) {
    RecordProblem problem;
    std::string rest = message;
    if (rest.compare(0, path.size() + 2, path + ": ") == 0)
        rest.erase(0, path.size() + 2);
    std::size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9')
        ++digits;
    if (digits > 0 && digits < 10 && rest.compare(digits, 2, ": ") == 0) {
        problem.line = std::atoi(rest.substr(0, digits).c_str());
        rest.erase(0, digits + 2);
    }
    problem.what = rest;
    return problem;
}

srecord::input::pointer OpenInput(RecordFormat format, const std::string& path) {
    if (format == RecordFormat::IntelHex)
        return srecord::input_file_intel::create(path);
    return srecord::input_file_motorola::create(path);
}

srecord::output::pointer OpenOutput(RecordFormat format, const std::string& path) {
    if (format == RecordFormat::IntelHex)
        return srecord::output_file_intel::create(path);
    return srecord::output_file_motorola::create(path);
}

}  // namespace

bool ParseRecords(RecordFormat format, const std::uint8_t* text, std::size_t size,
                  const RecordSink& sink, RecordProblem& problem,
                  std::vector<std::string>& warnings) {
    MemoryFile file;
    if (!file.ok() || !file.Write(text, size)) {
        problem = {0, std::string("cannot hold the file in memory: ") + std::strerror(errno)};
        return false;
    }
    const std::string path = file.Path();
    CapturingQuit quit;
    bool accepted = true;
    try {
        srecord::input::pointer in = OpenInput(format, path);
        in->set_quit(quit);
        srecord::record record;
        std::string refusal;
        while (in->read(record)) {
            if (record.get_type() != srecord::record::type_data)
                continue;
            const DataRecord data{record.get_address(), record.get_data(), record.get_length()};
            if (!sink(data, refusal)) {
                // Through the library, so the message names the record's line.
                in->fatal_error("%s", refusal.c_str());
                accepted = false;  // not reached: fatal_error throws
                break;
            }
        }
    } catch (const srecord::quit_exception::vomit&) {
        accepted = false;
    } catch (const std::exception& e) {
        quit.messages.emplace_back(e.what());
        accepted = false;
    }
    // Every message but a fatal one is a warning; the fatal one is last.
    const std::size_t warningCount = quit.messages.size() - (accepted ? 0 : 1);
    for (std::size_t i = 0; i < warningCount && i < quit.messages.size(); ++i) {
        RecordProblem w = ProblemFromMessage(quit.messages[i], path);
        std::string& what = w.what;
        if (what.compare(0, 9, "warning: ") == 0)
            what.erase(0, 9);
        warnings.push_back(w.line > 0 ? "line " + std::to_string(w.line) + ": " + what : what);
    }
    if (!accepted) {
        problem = quit.messages.empty() ? RecordProblem{0, "the library gave up on the file"}
                                        : ProblemFromMessage(quit.messages.back(), path);
    }
    return accepted;
}

bool WriteRecords(RecordFormat format, const std::uint8_t* bytes, std::size_t length,
                  std::uint32_t base, std::vector<std::uint8_t>& text, std::string& error) {
    MemoryFile file;
    if (!file.ok()) {
        error = std::string("cannot make the file in memory: ") + std::strerror(errno);
        return false;
    }
    try {
        srecord::output::pointer out = OpenOutput(format, file.Path());
        // The header names the writer instead of the library's home page.
        static const std::uint8_t kHeader[] = {'V', 'O', 'L', 'T', 'R', 'I', 'X'};
        const srecord::record header(srecord::record::type_header, 0, kHeader, sizeof kHeader);
        out->write_header(&header);
        constexpr std::size_t kChunk = 4096;
        for (std::size_t at = 0; at < length; at += kChunk) {
            const std::size_t n = length - at < kChunk ? length - at : kChunk;
            out->write_data(base + static_cast<unsigned long>(at), bytes + at, n);
        }
        // S-records end with a start-address record (S9/S8/S7), which their
        // readers expect; Intel HEX needs none, so it gets none.
        if (format == RecordFormat::SRecord) {
            const srecord::record start(srecord::record::type_execution_start_address, base);
            out->write_execution_start_address(&start);
        }
        // The end record is written and the text flushed when the writer goes.
        out.reset();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    if (!file.ReadAll(text)) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace voltrix
