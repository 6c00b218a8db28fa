/*
 * Passes port accesses to a driver DLL that is looked up and checked once, in the constructor. If
 * any check fails, both function pointers end up null and problem_ holds the reason, so Out and In
 * need to test just their own pointer to know whether the driver is usable.
 */
#include "hardware/ports/inpout_port.h"

#include <windows.h>

#include "base/os/os_wide_windows.h"
#include "hardware/ports/standard_ports.h"

namespace voltrix::ports {

namespace {

constexpr const char* kFix =
    "install the InpOut32 port driver (inpoutx64.dll beside voltrix or on the PATH), "
    "then run voltrix once as administrator so the driver installs itself";

template <typename Function>
Function EntryPoint(HMODULE library, const char* name) {
    // GetProcAddress gives a generic function pointer; the exported names
    // are known to have the signatures declared in the header.
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

}  // namespace

const char* InpoutPort::LibraryName() {
#if defined(_WIN64)
    return "inpoutx64.dll";
#else
    return "inpout32.dll";
#endif
}

InpoutPort::InpoutPort() {
    const std::string name = LibraryName();
    HMODULE library = ::LoadLibraryW(os::Widen(name).c_str());
    if (library == nullptr) {
        problem_ = "Cannot load " + name + " (" + os::WindowsErrorText(::GetLastError()) +
                   "): " + kFix + ".";
        return;
    }
    // Stored before the checks below, so the destructor unloads the DLL even when it turns out to
    // be unusable.
    library_ = library;
    out32_ = EntryPoint<Out32Function>(library, "Out32");
    inp32_ = EntryPoint<Inp32Function>(library, "Inp32");
    // Needed only during construction, so this entry point stays a local while the other two
    // become members.
    const auto isOpen = EntryPoint<IsDriverOpenFunction>(library, "IsInpOutDriverOpen");
    if (out32_ == nullptr || inp32_ == nullptr || isOpen == nullptr) {
        problem_ = name +
                   " lacks Out32, Inp32 or IsInpOutDriverOpen, so it is not the InpOut32 "
                   "port driver: " +
                   kFix + ".";
    } else if (isOpen() == 0) {
        problem_ =
            "The InpOut32 port driver is not open: run voltrix once as administrator so "
            "the driver installs itself, or reinstall the InpOut32 driver.";
    }
    // A DLL with a missing entry point or a closed driver may still have given valid pointers;
    // clearing them keeps Out and In from calling into it.
    if (!problem_.empty()) {
        out32_ = nullptr;
        inp32_ = nullptr;
    }
}

InpoutPort::~InpoutPort() {
    if (library_ != nullptr)
        ::FreeLibrary(static_cast<HMODULE>(library_));
}

void InpoutPort::Out(std::uint16_t port, std::uint8_t value) {
    if (out32_ != nullptr && StandardSlotOf(port) >= 0)
        out32_(static_cast<short>(port), static_cast<short>(value));
}

std::uint8_t InpoutPort::In(std::uint16_t port) {
    if (inp32_ == nullptr || StandardSlotOf(port) < 0)
        return 0xFF;
    // Inp32 returns a signed 16-bit value; the mask keeps the register's eight bits, so a result
    // of -1 becomes FFh.
    return static_cast<std::uint8_t>(inp32_(static_cast<short>(port)) & 0xFF);
}

}  // namespace voltrix::ports
