/*
 * Checks how a failed port opening is put into words: each failing result maps to its own reason,
 * and the message names the port, its device and the reason.
 */
#include "platform/PortFailure.h"

#include <gtest/gtest.h>

using namespace platform;

// Opened has no row, since it is not a failure.
TEST(PortFailureTest, EachOpeningFailureHasItsReason) {
    struct Case {
        OpenResult result;
        PortFailureReason reason;
    };
    for (const Case c : {Case{OpenResult::InvalidPort, PortFailureReason::NoSuchDevice},
                         Case{OpenResult::PermissionDenied, PortFailureReason::PermissionDenied},
                         Case{OpenResult::InUse, PortFailureReason::InUse},
                         Case{OpenResult::OtherError, PortFailureReason::DoesNotOpen}})
        EXPECT_EQ(ReasonOf(c.result), c.reason) << int(c.result);
}

// With an empty device path the brackets must vanish too, not stay behind empty.
TEST(PortFailureTest, ThePortIsNamedWithItsDeviceWhenItHasOne) {
    EXPECT_EQ(PortFailurePlace("COM3", "/dev/ttyUSB2", "no such device"),
              "COM3 (/dev/ttyUSB2): no such device");
    EXPECT_EQ(PortFailurePlace("COM0", "", "no such device"), "COM0: no such device");
}
