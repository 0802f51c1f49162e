/*
 * Checks how ResolveComPort turns a port number and kind into a device path, with and without the
 * TORVEX_COM_DIR variable, which a scoped helper sets and restores around each test.
 */
#include "platform/ComPorts.h"

#include <gtest/gtest.h>

using platform::PortKind;
using platform::ResolveComPort;

namespace {
class ComDirEnvironment {
public:
    explicit ComDirEnvironment(const char* value) : saved_(qgetenv("TORVEX_COM_DIR"))
    {
        value ? qputenv("TORVEX_COM_DIR", value) : qunsetenv("TORVEX_COM_DIR");
    }
    // A null array means the variable was unset before, which differs from set but empty, so it is
    // removed again.
    ~ComDirEnvironment() { saved_.isNull() ? qunsetenv("TORVEX_COM_DIR") : qputenv("TORVEX_COM_DIR", saved_); }

private:
    QByteArray saved_;
};
} // namespace

TEST(ComPortsTest, DefaultMappingByKind)
{
    ComDirEnvironment env(nullptr);
    EXPECT_EQ(ResolveComPort(1, PortKind::Serial), "/dev/ttyS0");
    // Device numbers start at zero, so port 16 becomes ttyS15 and port 0 has no device.
    EXPECT_EQ(ResolveComPort(16, PortKind::Serial), "/dev/ttyS15");
    EXPECT_EQ(ResolveComPort(1, PortKind::UsbAdapter), "/dev/ttyUSB0");
    EXPECT_EQ(ResolveComPort(3, PortKind::UsbAdapter), "/dev/ttyUSB2");
    EXPECT_TRUE(ResolveComPort(0, PortKind::UsbAdapter).isEmpty());
    EXPECT_TRUE(ResolveComPort(-4, PortKind::Serial).isEmpty());
}

TEST(ComPortsTest, FolderOfLinksServesEveryNumberIncludingZero)
{
    ComDirEnvironment env("/tmp/ports");
    EXPECT_EQ(ResolveComPort(0, PortKind::Serial), "/tmp/ports/COM0");
    EXPECT_EQ(ResolveComPort(7, PortKind::UsbAdapter), "/tmp/ports/COM7");
    EXPECT_TRUE(ResolveComPort(-1, PortKind::Serial).isEmpty());
}
