// The simulated drive stopped by a signal removes its COM link as "quit" does, so that no program
// waiting for a lost port opens the terminal that a later simulator is given.
#include "support/SimulatedDrive.h"

#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>

namespace {

using testing_support::ComLinkFolder;
using testing_support::SimulatedDrive;

} // namespace

TEST(DriveSimSignalsTest, EachTerminationSignalEndsTheDriveAndRemovesItsLink) {
    struct Case {
        const char* name;
        int signal;
        int generation;
    };
    for (const Case& c :
         {Case{"SIGINT", SIGINT, 1}, Case{"SIGTERM", SIGTERM, 2}, Case{"SIGHUP", SIGHUP, 1}}) {
        SCOPED_TRACE(c.name);
        ComLinkFolder folder;
        const QString link = folder.path() + QStringLiteral("/COM3");
        SimulatedDrive drive(c.generation, folder.path(), 3, 0);
        ASSERT_TRUE(drive.waitUntilReady());
        ASSERT_TRUE(QFileInfo(link).isSymLink());
        drive.signal(c.signal);
        EXPECT_TRUE(drive.endedCleanly());
        EXPECT_FALSE(QFileInfo(link).isSymLink()) << "the link is left behind";
        EXPECT_FALSE(QFileInfo::exists(link));
    }
}
