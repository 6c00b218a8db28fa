#include "sim/vcd_trace.h"

#include <cerrno>
#include <cinttypes>
#include <cstring>

#include "base/os/os_paths.h"

namespace voltrix::sim {

namespace {

// VCD identifiers: printable characters '!'..'~', more of them for long lists.
std::string IdOf(std::size_t index) {
    std::string id;
    do {
        id += static_cast<char>('!' + index % 94);
        index /= 94;
    } while (index > 0);
    return id;
}

}  // namespace

std::vector<TraceLine> LatchTraceSource::TraceLines() const {
    return {{"reg0", 8}, {"reg1", 8}, {"reg2", 8}, {"reg3", 8}, {"reg4", 8}, {"bus", 8}};
}

void LatchTraceSource::TraceValues(const SocketLines& lines, std::uint32_t* values) const {
    for (std::size_t i = 0; i < lines.reg.size(); ++i)
        values[i] = lines.reg[i];
    values[5] = lines.bus;
}

VcdTrace::VcdTrace(const std::string& path, const TraceSource& source)
    : source_(source), names_(source.TraceLines()), path_(path) {
    values_.resize(names_.size());
    last_.resize(names_.size());
    for (std::size_t i = 0; i < names_.size(); ++i)
        ids_.push_back(IdOf(i));
    file_ = os::OpenFile(path, "wb");
    if (!file_) {
        error_ = "Cannot create trace file " + path + ": " + std::strerror(errno);
        return;
    }
    std::fputs("$timescale 1ns $end\n$scope module socket $end\n", file_);
    // Buses carry their bit range, so a viewer can show A0.., D0.. one by one.
    for (std::size_t i = 0; i < names_.size(); ++i) {
        if (names_[i].width > 1)
            std::fprintf(file_, "$var wire %d %s %s [%d:0] $end\n", names_[i].width,
                         ids_[i].c_str(), names_[i].name.c_str(), names_[i].width - 1);
        else
            std::fprintf(file_, "$var wire 1 %s %s $end\n", ids_[i].c_str(),
                         names_[i].name.c_str());
    }
    std::fputs("$upscope $end\n$enddefinitions $end\n", file_);
}

VcdTrace::~VcdTrace() {
    Close();
}

// Writes are buffered: a full disk or a lost device shows up in the
// stream's error flag or in the last flush, both checked here.
void VcdTrace::Close() {
    if (!file_)
        return;
    const bool writeFailed = std::ferror(file_) != 0;
    const bool closeFailed = std::fclose(file_) != 0;
    const int reason = closeFailed ? errno : EIO;
    file_ = nullptr;
    if (writeFailed || closeFailed)
        error_ = "Cannot write trace file " + path_ + ": " + std::strerror(reason);
}

void VcdTrace::WriteValue(std::size_t i, std::uint32_t value) {
    const int width = names_[i].width;
    if (width == 1) {
        std::fprintf(file_, "%c%s\n", (value & 1u) ? '1' : '0', ids_[i].c_str());
        return;
    }
    char bits[33];
    for (int b = 0; b < width && b < 32; ++b)
        bits[b] = (value >> (width - 1 - b)) & 1u ? '1' : '0';
    bits[width < 32 ? width : 32] = '\0';
    std::fprintf(file_, "b%s %s\n", bits, ids_[i].c_str());
}

void VcdTrace::SocketLinesChanged(const SocketLines& lines) {
    if (!file_ || values_.empty())
        return;
    source_.TraceValues(lines, values_.data());
    bool stamped = false;
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (!first_ && values_[i] == last_[i])
            continue;
        if (!stamped) {
            // The virtual clock's own time. Changes at one time come from
            // one access; a later access at the same time (an access that
            // takes no time) takes the next nanosecond rather than
            // overwrite the change before it.
            std::uint64_t stampNs = lines.nowNs;
            if (!first_ && stampNs <= lastStampNs_)
                stampNs = lastStampNs_ + 1;
            lastStampNs_ = stampNs;
            std::fprintf(file_, "#%" PRIu64 "\n", stampNs);
            if (first_)
                std::fputs("$dumpvars\n", file_);
            stamped = true;
        }
        WriteValue(i, values_[i]);
    }
    if (first_ && stamped)
        std::fputs("$end\n", file_);
    first_ = false;
    last_ = values_;
}

}  // namespace voltrix::sim
