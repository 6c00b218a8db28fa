#include <gtest/gtest.h>

#include <string>

#include "base/device_descriptor.h"
#include "operations/program_routines.h"

namespace voltrix {
namespace {

// A row is programmed by the routine its algorithm names: every row that
// names one finds it, so a new row of a known family needs no code.
TEST(ProgramRoutinesTest, EveryRowThatNamesAnAlgorithmFindsItsRoutine) {
    for (int row = 0; row < kDeviceRows; ++row) {
        const DeviceDescriptor& d = Descriptor(DeviceKeyOfRow(row));
        if (d.algorithm != ProgramAlgorithm::None) {
            EXPECT_TRUE(ProgramRoutines::Has(d.algorithm)) << std::string(d.name);
        }
    }
    EXPECT_FALSE(ProgramRoutines::Has(ProgramAlgorithm::None));
}

}  // namespace
}  // namespace voltrix
