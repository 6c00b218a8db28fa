/*
 * Lists the parallel ports the Linux kernel knows, pairing each /dev/parport device with its I/O
 * base. Two kernel directories are read through PpdevSystem and their entries merged by port
 * number, since either may lack a port or its base. A base of -1 means unknown throughout.
 */
#include "hardware/ports/parport_lookup.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "base/number_text.h"

namespace voltrix::ports {

namespace {

constexpr const char* kProcDir = "/proc/sys/dev/parport";
constexpr const char* kSysDir = "/sys/class/parport";

// "parport" followed by digits only; the kernel also lists "default" here.
int PortNumber(const std::string& name) {
    const std::string prefix = "parport";
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return -1;
    // At most four digits are accepted, so n stays within 9999 and cannot overflow.
    if (name.size() > prefix.size() + 4)
        return -1;
    int n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// A port base at the start of text; -1 when none stands there.
int BaseAt(std::string_view text, int radix) {
    const auto number = ReadLeadingNumber(text, radix);
    // I/O addresses have 16 bits, so a larger number counts as no base.
    return number && number->value <= 0xFFFF ? static_cast<int>(number->value) : -1;
}

int ProcBase(const std::string& text) {
    // This text holds the base in decimal: "888" gives 378h.
    return BaseAt(text, 10);
}

int SysfsBase(const std::string& text) {
    // Each "io " is tried until one is followed by a usable hexadecimal number, so a match without
    // an address does not end the search.
    for (std::size_t pos = text.find("io "); pos != std::string::npos;
         pos = text.find("io ", pos + 1)) {
        const int base = BaseAt(std::string_view(text).substr(pos + 3), 16);
        if (base >= 0)
            return base;
    }
    return -1;
}

}  // namespace

std::vector<ParportDevice> FindParports(const PpdevSystem& system) {
    std::vector<std::pair<int, ParportDevice>> found;
    // Merges by port number. A base already known is kept, so /proc, read first, wins over /sys;
    // if /proc gave parport0 as -1 and /sys gives 378h, the entry becomes 378h.
    auto add = [&found](int n, int base) {
        for (auto& [number, port] : found)
            if (number == n) {
                if (port.base < 0)
                    port.base = base;
                return;
            }
        found.push_back({n, {"/dev/parport" + std::to_string(n), base}});
    };
    for (const auto& name : system.ListDirectory(kProcDir)) {
        const int n = PortNumber(name);
        if (n < 0)
            continue;
        const auto text = system.ReadText(std::string(kProcDir) + "/" + name + "/base-addr");
        // A port whose address file cannot be read is still listed, with its base unknown, so the
        // /sys pass can fill it in.
        add(n, text ? ProcBase(*text) : -1);
    }
    for (const auto& name : system.ListDirectory(kSysDir)) {
        const int n = PortNumber(name);
        if (n < 0)
            continue;
        const auto text = system.ReadText(std::string(kSysDir) + "/" + name + "/device/resources");
        add(n, text ? SysfsBase(*text) : -1);
    }
    // Sorting by number puts parport2 before parport10, which sorting by name would not.
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<ParportDevice> ports;
    for (auto& entry : found)
        ports.push_back(std::move(entry.second));
    return ports;
}

std::string DeviceAtBase(const std::vector<ParportDevice>& ports, int base) {
    // The first match wins, and the result is empty when no port has this base. The base must be a
    // real address, because -1 would match a port whose base is unknown.
    for (const auto& port : ports)
        if (port.base == base)
            return port.device;
    return {};
}

}  // namespace voltrix::ports
