// The simulated driver keeps its own table of the first-generation parameter limits: a limit the
// program gets wrong shows here, and against the simulated drive as a refused write.
#include "gen1/protocol/ParameterLimits.h"
#include "tools/drivesim/Gen1ParameterLimits.h"

#include <gtest/gtest.h>

TEST(DriveSimParameterLimitsTest, TheProgramKnowsTheDriversLimits) {
    torvex106::ParameterTable program;
    torvex106::InitParameterLimits(program);
    const auto& drive = drivesim::Gen1ParameterLimits();
    ASSERT_EQ(drive.size(), program.ParamMin.size());
    for (std::size_t n = 0; n < drive.size(); ++n) {
        EXPECT_EQ(program.ParamMin[n], drive[n].min) << "parameter " << n;
        EXPECT_EQ(program.ParamMax[n], drive[n].max) << "parameter " << n;
    }
}
