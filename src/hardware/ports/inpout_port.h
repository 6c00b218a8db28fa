#pragma once

#include <cstdint>
#include <string>

#include "hardware/port_io.h"

namespace voltrix::ports {

// Port access on Windows through the InpOut32/InpOutx64 driver: its DLL
// (inpoutx64.dll, or inpout32.dll in a 32-bit build) is loaded at run time
// and installs its kernel driver on the first run with administrator rights.
// Out/In on the three standard ports go to the DLL's Out32/Inp32; other
// ports are never touched (writes lost, reads FFh). When the DLL or its
// driver is missing, AccessProblem() says so with the fix.
class InpoutPort : public PortIo {
  public:
    InpoutPort();
    ~InpoutPort() override;
    InpoutPort(const InpoutPort&) = delete;
    InpoutPort& operator=(const InpoutPort&) = delete;

    void Out(std::uint16_t port, std::uint8_t value) override;
    std::uint8_t In(std::uint16_t port) override;
    std::string AccessProblem() const override { return problem_; }

    static const char* LibraryName();

  private:
    // The DLL's entry points, declared from their exported names: both
    // carry the port (and value) as 16-bit signed integers.
    using Out32Function = void(__stdcall*)(short port, short value);
    using Inp32Function = short(__stdcall*)(short port);
    using IsDriverOpenFunction = int(__stdcall*)();

    void* library_ = nullptr;
    Out32Function out32_ = nullptr;
    Inp32Function inp32_ = nullptr;
    std::string problem_;
};

}  // namespace voltrix::ports
