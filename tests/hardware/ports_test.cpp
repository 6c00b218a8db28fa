/*
 * Exercises the Linux parallel-port layer without hardware: finding ports from text files, turning
 * PC register addresses into ppdev requests, and wording the reason when a port cannot be reached.
 * A PpdevPort test fills a FakeTree and gives the port a FakeSystem over it, so lookups read real
 * files while opens, requests and closes end in a DeviceLog. The test then checks that log by
 * order or count. Tree and log are declared before the port, because the fake system keeps a
 * reference to the log and the port still writes to it when destroyed.
 */
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/program.h"
#include "hardware/ports/no_port.h"
#include "hardware/ports/parport_lookup.h"
#include "hardware/ports/ppdev_port.h"
#include "hardware/ports/ppdev_system.h"
#include "support/fake_platform.h"
#include "support/log_lines.h"

namespace voltrix::ports {
namespace {

// A fake /proc and /sys tree in a temporary folder, read through the real
// file-system calls, and a fake device layer that records every request.
class FakeTree {
  public:
    FakeTree() {
        // mkdtemp replaces the six X characters in place, so the template must be a writable
        // string, and root_ may be taken from it only after the call succeeds.
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "voltrix-ports-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr)
            std::abort();
        root_ = tmpl;
    }
    ~FakeTree() {
        std::error_code ec;
        // The error_code overload reports a failed removal in ec instead of throwing, which
        // matters in a destructor; the result is ignored.
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& path, const std::string& text) const {
        // Joined as strings on purpose: path starts with a slash, and the path operator / would
        // drop the root for an absolute right-hand side and write to the real /proc or /sys.
        const std::filesystem::path full = root_ + path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << text;
    }
    const std::string& Root() const { return root_; }

  private:
    std::string root_;
};

// Shared between a test and its FakeSystem. The error maps and status are looked up at the time of
// a call, so a test can change them while the port is alive.
struct DeviceLog {
    std::vector<std::string> calls;
    std::map<std::string, int> openErrors;   // device -> errno
    std::map<std::string, int> claimErrors;  // device -> errno
    std::uint8_t status = 0x5A;
};

// Overrides just the three device calls; the file lookups stay those of LinuxPpdevSystem, pointed
// at the tree's root.
class FakeSystem : public LinuxPpdevSystem {
  public:
    FakeSystem(const FakeTree& tree, DeviceLog& log) : LinuxPpdevSystem(tree.Root()), log_(log) {}

    int Open(const std::string& device) override {
        // Logged before the error check, so refused opens count as attempts too.
        log_.calls.push_back("open " + device);
        if (auto it = log_.openErrors.find(device); it != log_.openErrors.end())
            return -it->second;
        devices_[next_] = device;
        return next_++;
    }
    int Request(int fd, PpdevRequest request, std::uint8_t& value) override {
        // Indexed by the numeric value of PpdevRequest, so the order here must match the order of
        // its enumerators.
        static const char* kNames[] = {"excl",  "claim",   "release",  "wdata",
                                       "rdata", "rstatus", "wcontrol", "rcontrol"};
        const std::string& device = devices_[fd];
        std::string call = std::string(kNames[static_cast<int>(request)]) + " " + device;
        if (request == PpdevRequest::kWriteData || request == PpdevRequest::kWriteControl)
            call += " " + std::to_string(value);
        log_.calls.push_back(call);
        if (request == PpdevRequest::kClaim)
            if (auto it = log_.claimErrors.find(device); it != log_.claimErrors.end())
                return -it->second;
        if (request == PpdevRequest::kReadStatus)
            value = log_.status;
        return 0;
    }
    void Close(int fd) override { log_.calls.push_back("close " + devices_[fd]); }

  private:
    DeviceLog& log_;
    std::map<int, std::string> devices_;
    // Starts above 0, 1 and 2, which a real process uses for its standard streams, and counts up,
    // so a reopened device gets a new number.
    int next_ = 3;
};

// The first number in base-addr is the base in decimal: 888 is 378h and 59408 is E810h. The
// default folder has no base-addr and yields no port. parport2 exists only in sysfs, where the
// base comes from the start of the io range. parport0 appears in both places but must be listed
// once, hence three ports.
TEST(ParportLookup, ReadsBasesFromProcAndFallsBackToSysfs) {
    FakeTree tree;
    tree.Write("/proc/sys/dev/parport/parport0/base-addr", "888\t1912\n");
    tree.Write("/proc/sys/dev/parport/parport1/base-addr", "59408\t59392\n");
    tree.Write("/proc/sys/dev/parport/default/timeslice", "200\n");
    tree.Write("/sys/class/parport/parport2/device/resources",
               "state = active\nio 0x278-0x27f\nirq 5\n");
    tree.Write("/sys/class/parport/parport0/uevent", "");
    const auto ports = FindParports(LinuxPpdevSystem(tree.Root()));
    ASSERT_EQ(ports.size(), 3u);
    EXPECT_EQ(ports[0].device, "/dev/parport0");
    EXPECT_EQ(ports[0].base, 0x378);
    EXPECT_EQ(ports[1].base, 0xE810);
    EXPECT_EQ(ports[2].device, "/dev/parport2");
    EXPECT_EQ(ports[2].base, 0x278);
    EXPECT_EQ(DeviceAtBase(ports, 0x278), "/dev/parport2");
    EXPECT_EQ(DeviceAtBase(ports, 0x3BC), "");
}

// Base + 0 is data, + 1 status and + 2 control, so 37Ah becomes a wcontrol request. parport1 sits
// at 956, which is 3BCh; DeviceAt names it without opening it, so it is missing from the expected
// calls. The write to 278h, where no device exists, is dropped without a request, and it does not
// count as an access problem.
TEST(PpdevPort, ClaimsOnFirstUseMapsRegistersAndReleasesAtClose) {
    FakeTree tree;
    tree.Write("/proc/sys/dev/parport/parport0/base-addr", "888\t1912\n");
    tree.Write("/proc/sys/dev/parport/parport1/base-addr", "956\t1980\n");
    DeviceLog log;
    {
        PpdevPort port(std::make_unique<FakeSystem>(tree, log));
        EXPECT_TRUE(log.calls.empty()) << "nothing opened before the first access";
        port.Out(0x378, 0xA5);
        port.Out(0x37A, 0x04);
        EXPECT_EQ(port.In(0x379), 0x5A);
        port.Out(0x278, 1);
        EXPECT_EQ(port.In(0x279), 0x7F) << "no device at 278h reads as unconnected";
        EXPECT_EQ(port.DeviceAt(0x3BC), "/dev/parport1");
        EXPECT_EQ(port.AccessProblem(), "");
    }
    // The order matters to ppdev: exclusive mode has to be requested before the claim. The last
    // two entries come from the port's destructor, which is why the port lives in an inner block
    // that ends before this comparison.
    const std::vector<std::string> expected = {
        "open /dev/parport0",      "excl /dev/parport0",       "claim /dev/parport0",
        "wdata /dev/parport0 165", "wcontrol /dev/parport0 4", "rstatus /dev/parport0",
        "release /dev/parport0",   "close /dev/parport0"};
    EXPECT_EQ(log.calls, expected);
}

// 59408 is E810h, which is not a standard base. Naming the device makes it answer at 378h, while
// 278h stays empty. The read of 379h proves that the mapping is used for real accesses and not
// just reported by DeviceAt.
TEST(PpdevPort, ANamedDeviceAtAnotherBaseServes378h) {
    FakeTree tree;
    tree.Write("/proc/sys/dev/parport/parport0/base-addr", "59408\t59392\n");
    DeviceLog log;
    PpdevPort port(std::make_unique<FakeSystem>(tree, log), "/dev/parport0");
    EXPECT_EQ(port.DeviceAt(0x378), "/dev/parport0");
    EXPECT_EQ(port.DeviceAt(0x278), "");
    port.In(0x379);
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.front(), "open /dev/parport0");
}

// An error of 0 means that step succeeds. The advice depends on both the failing step and the
// errno: a claim refused with ENXIO points to the lp driver, while EBUSY allows for another
// program as well.
TEST(PpdevPort, ProblemsNameTheDeviceAndTheFix) {
    struct Case {
        const char* name;
        int openError;
        int claimError;
        std::string expected;
    };
    const Case cases[] = {
        {"not in group lp", EACCES, 0,
         "Cannot open /dev/parport0: Permission denied. Add your user to group lp (sudo usermod "
         "-aG lp $USER) and log in again."},
        {"device node missing", ENOENT, 0,
         "Cannot open /dev/parport0: No such file or directory. Load the parallel-port driver "
         "(sudo modprobe ppdev parport_pc) or choose another device."},
        // The printer driver lp registered on the port: the kernel refuses
        // the exclusive claim with ENXIO.
        {"lp driver loaded", 0, ENXIO,
         "Cannot claim /dev/parport0: No such device or address. The printer driver lp most "
         "likely holds the port. Free it with sudo rmmod lp, and keep it from loading at boot "
         "with a line blacklist lp in a file under /etc/modprobe.d (or by removing lp from "
         "/etc/modules)."},
        {"port busy", 0, EBUSY,
         "Cannot claim /dev/parport0: Device or resource busy. Another driver or program holds "
         "the port; stop it (the printer driver: sudo rmmod lp) and try again."},
    };
    for (const auto& c : cases) {
        FakeTree tree;
        tree.Write("/proc/sys/dev/parport/parport0/base-addr", "888\t1912\n");
        DeviceLog log;
        // An entry of 0 must not be stored: Open would find it and return -0, which is descriptor
        // 0 and looks like success.
        if (c.openError)
            log.openErrors["/dev/parport0"] = c.openError;
        if (c.claimError)
            log.claimErrors["/dev/parport0"] = c.claimError;
        PpdevPort port(std::make_unique<FakeSystem>(tree, log));
        EXPECT_EQ(port.In(0x379), 0x7F) << c.name;
        port.Out(0x378, 0);
        EXPECT_EQ(port.AccessProblem(), c.expected) << c.name;
        // The read and the write above are two accesses, yet one open is expected. The failure is
        // remembered, and its text is still there for AccessProblem afterwards.
        const auto opens = std::count(log.calls.begin(), log.calls.end(), "open /dev/parport0");
        EXPECT_EQ(opens, 1) << c.name << ": a failed device is not retried on every access";
    }
}

// After the operator fixes the cause (joins group lp, unloads lp), the next
// port search opens and claims the device again instead of failing for good.
TEST(PpdevPort, AFailedOpenOrClaimIsTriedAgainAtTheNextSearch) {
    struct Case {
        const char* name;
        int openError;
        int claimError;
    };
    const Case cases[] = {{"open refused", EACCES, 0}, {"claim refused by lp", 0, ENXIO}};
    for (const auto& c : cases) {
        FakeTree tree;
        tree.Write("/proc/sys/dev/parport/parport0/base-addr", "888\t1912\n");
        DeviceLog log;
        if (c.openError)
            log.openErrors["/dev/parport0"] = c.openError;
        if (c.claimError)
            log.claimErrors["/dev/parport0"] = c.claimError;
        // Program takes the port by reference, so the port is created first and outlives it.
        auto port = std::make_unique<PpdevPort>(std::make_unique<FakeSystem>(tree, log));
        test::FakePlatform platform;
        platform.programDirectory = tree.Root();
        Program program(platform, *port);
        program.Start();
        EXPECT_NE(port->AccessProblem(), "") << c.name;

        // Stands for the operator's repair. The fake system reads these maps on its next call, but
        // the port keeps its remembered failure until a search runs.
        log.openErrors.clear();
        log.claimErrors.clear();
        program.form.TestHardware_button.Click();
        EXPECT_EQ(port->AccessProblem(), "") << c.name;
        EXPECT_EQ(port->In(0x379), 0x5A) << c.name << ": the status port is read through ppdev";
        // One open from the failed attempt and one from the search. The count is also two when the
        // claim was refused, so the device is opened afresh and not merely claimed again.
        const auto opens = std::count(log.calls.begin(), log.calls.end(), "open /dev/parport0");
        EXPECT_EQ(opens, 2) << c.name;
        for (const std::string& line : test::LogMessagesOf(program.form.SystemLog.Text()))
            EXPECT_EQ(line.find("LPT ports cannot be reached"), std::string::npos) << c.name;
    }
}

// AccessProblem is asked before any access and has to do the lookup itself. Since no device sits
// at a standard base, nothing may be opened, neither by that question nor by the read. In the card
// case 59408 must be shown as E810h, along with the setting that selects the device.
TEST(PpdevPort, NoDeviceAtAStandardBaseSaysWhatToDo) {
    struct Case {
        const char* name;
        std::string baseAddr;  // "" = no parport at all
        std::string expected;
    };
    const Case cases[] = {
        {"no parport", "", "No parallel port found: /dev/parport* is missing."},
        {"PCIe card", "59408\t59392\n",
         "No parallel port at 378h, 278h or 3BCh: /dev/parport0 is at E810h; choose it with the "
         "board setting ppdev:/dev/parport0."},
    };
    for (const auto& c : cases) {
        FakeTree tree;
        // With no file written, the tree has no /proc or /sys folder at all, so the lookup must
        // also cope with missing directories.
        if (!c.baseAddr.empty())
            tree.Write("/proc/sys/dev/parport/parport0/base-addr", c.baseAddr);
        DeviceLog log;
        PpdevPort port(std::make_unique<FakeSystem>(tree, log));
        EXPECT_EQ(port.AccessProblem(), c.expected) << c.name;
        EXPECT_EQ(port.In(0x379), 0x7F) << c.name;
        EXPECT_TRUE(log.calls.empty()) << c.name;
    }
}

// Two opposite data values give the same status, so nothing written leaks into a read. The
// constructor's text comes back unchanged as the access problem.
TEST(NoPort, LosesWritesAndReadsAsAnUnconnectedPort) {
    NoPort port("reason");
    port.Out(0x378, 0x00);
    EXPECT_EQ(port.In(0x379), 0x7F);
    port.Out(0x378, 0xFF);
    EXPECT_EQ(port.In(0x379), 0x7F);
    EXPECT_EQ(port.AccessProblem(), "reason");
}

}  // namespace
}  // namespace voltrix::ports
