// Torvex2 against the simulated drive whose port goes away for a second or three and comes back
// under the same COM link, as an unplugged or re-enumerated USB adapter does, idle or in the
// middle of a point read: the user is told once, the clock goes on under the box, and the port
// opens again and the polls reach the drive without the user.
#include "Torvex2OnSimulatedDrive.h"
#include "gen2/link/TitleBar.h"
#include "gen2/windows/Tbl_Writ.h"

#include <QEventLoop>
#include <QTimer>

namespace {

using testing_support::WaitFor;

struct LostPortCase {
    int goneMs;
    bool duringTransfer;
};

class Torvex2LostPortEndToEndTest : public Torvex2OnSimulatedDrive,
                                    public ::testing::WithParamInterface<LostPortCase> {};

} // namespace

TEST_P(Torvex2LostPortEndToEndTest, ToldOnceTheClockGoesOnAndThePollsComeBackByThemselves) {
    ASSERT_NO_FATAL_FAILURE(start({.axis = 1}));
    torvex2::TitleBar& titleBar = *program().windows().titleBar;
    torvex2::Tbl_Writ& points = *program().windows().tblWrit;
    torvex2::Module& module = program().module();
    ASSERT_TRUE(WaitFor([&] { return drive().count("01;S") >= 2; }));
    if (GetParam().duringTransfer) {
        points.CmdRW[0]->click();
        ASSERT_TRUE(WaitFor([&] { return module.Transfer.XferBlock > 5; })) << "the read is under way";
    }

    // The user leaves the box up a little longer than the device stays away.
    QStringList clockUnderTheBox;
    bool reopenedUnderTheBox = false;
    env.boxes.expect(QStringLiteral("デバイスがありません"), platform::MsgAnswer::Ok);
    env.slowUser.whileShown = [&] {
        clockUnderTheBox << titleBar.LblDateTime->text();
        QEventLoop reading;
        QTimer::singleShot(GetParam().goneMs + 2500, &reading, &QEventLoop::quit);
        reading.exec();
        clockUnderTheBox << titleBar.LblDateTime->text();
        reopenedUnderTheBox = titleBar.Line.IsOpen();
    };
    drive().send("unplug " + QByteArray::number(GetParam().goneMs));
    ASSERT_TRUE(WaitFor([&] { return env.boxes.allAnswered(); })) << "the loss is told";
    ASSERT_EQ(clockUnderTheBox.size(), 2);
    EXPECT_NE(clockUnderTheBox[0], clockUnderTheBox[1]) << "the clock goes on under the box";
    EXPECT_TRUE(reopenedUnderTheBox) << "the port opens again while the box is up";

    const qsizetype pollsBefore = drive().count("01;S");
    ASSERT_TRUE(WaitFor([&] { return drive().count("01;S") > pollsBefore + 3; })) << "the polls come back";
    EXPECT_EQ(env.boxes.shown().size(), 1) << "told once";
    EXPECT_EQ(module.Transfer.XferMode, 0) << "the read ended with the port";
    EXPECT_TRUE(points.CmdRW[0]->isEnabled());
    EXPECT_TRUE(module.Drive.Identified);
}

INSTANTIATE_TEST_SUITE_P(GoneFor, Torvex2LostPortEndToEndTest,
                         ::testing::Values(LostPortCase{1000, false}, LostPortCase{3000, false},
                                           LostPortCase{1000, true}, LostPortCase{3000, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.goneMs) + "ms" +
                                    (info.param.duringTransfer ? "DuringARead" : "Idle");
                         });
