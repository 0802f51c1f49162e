// Start-up, menus, exit and the hand-over to the launcher.
#include "Torvex2Fixture.h"
#include "gen2/program/MDItbl.h"
#include "gen2/protocol/InputHelpers.h"
#include "gen2/windows/WindowHelpers.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiSubWindow>
#include <QStatusBar>

using namespace torvex2;
using platform::MsgAnswer;

namespace {

// Exercises the main window on a freshly started program: its start values, its menus, and the
// ways out of it. Menu handlers are called directly with an item index, and closing goes through a
// real close event. The environment stands in for the outside world: it records attempts to start
// the launcher, counts program ends without ending anything, and answers message boxes queued
// beforehand.
class MainWindowTest : public Torvex2Fixture {
protected:
    MDItbl& mdi() { return *windows().mdi; }
    QStringList visibleItems(QMenu* menu) {
        QStringList items;
        for (QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator()) items << action->text();
        return items;
    }
};

} // namespace

TEST_F(MainWindowTest, StartsWithItsToolWindowsAndStartValues) {
    EXPECT_EQ(mdi().windowTitle(), "Torvex2");
    QStringList titles;
    for (QMdiSubWindow* frame : mdi().mdiArea->subWindowList())
        titles << frame->widget()->windowTitle();
    // The frames are listed in the order of their creation, so this fixes the order as well as the
    // titles.
    EXPECT_EQ(titles, (QStringList{"波形モニタ", "コマンド送信", "I/Oモニタ　／　数値モニタ", "アラーム表示",
                                   "パラメータ", "ポイントテーブル", "内部データ"}));
    EXPECT_EQ(module().UserParamCount, 80);
    EXPECT_EQ(module().Port.AxisAddressing, 1);
    EXPECT_EQ(module().Wave.TrgPosition, 15);
    // Start values of one point, 13 words long. Points lie one after another in PointData, so word
    // 3 of point 128 is element 128 * 13 + 3 = 1667.
    const std::array<std::int32_t, 13> start{0, 1, 1, 0, 0, 0, -1, -1, -1, 0, 0, 0, -1};
    for (int point : {0, 128, 255})
        for (int word = 0; word < 13; ++word)
            EXPECT_EQ(module().Points.PointData[std::size_t(point * 13 + word)], start[std::size_t(word)])
                << point << "/" << word;
    EXPECT_EQ(titleBar().TimerDateTime.interval(), 100);
    EXPECT_TRUE(titleBar().TimerDateTime.isActive());
    EXPECT_FALSE(env.serial.records()[0]->open) << "the port opens on the first supervisor tick";
}

TEST_F(MainWindowTest, MenusShowOnlyWhatIsOffered) {
    // Hidden actions are left out of the comparison, so an item that exists but is not offered
    // does not fail it; one shown by mistake does.
    EXPECT_EQ(visibleItems(mdi().mnuFile), QStringList{"終了(&E)"});
    EXPECT_EQ(
        visibleItems(mdi().mnuSystem),
        (QStringList{"通信設定(&C)", "PassWord(&P)", "バージョン情報（&V)", "ソフトバージョン変更(&R)"}));
    EXPECT_FALSE(mdi().ServiceMode());
}

TEST_F(MainWindowTest, ClockRunsOnTheSupervisorTick) {
    tick();
    EXPECT_FALSE(titleBar().LblDateTime->text().isEmpty());
    // The time itself differs from run to run, so the test asks just for some text with a double
    // blank in it.
    EXPECT_TRUE(titleBar().LblDateTime->text().contains(QStringLiteral("  ")));
}

TEST_F(MainWindowTest, MissingLauncherIsReportedAndTheProgramGoesOn) {
    tick();
    // The expected text is part of the message: the box shown also names the program on a line
    // before it.
    env.boxes.expect(QStringLiteral("File Not Found."), MsgAnswer::Ok);
    mdi().mnuSystem1_Click(3);
    EXPECT_EQ(env.boxes.shown().back().text, "TorvexIntegral.exe\r\nFile Not Found.");
    EXPECT_EQ(env.boxes.shown().back().title, "Error");
    EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::Critical);
    // The setting is written even though the launcher could not be started.
    EXPECT_EQ(env.settings->GetSetting("Orvanta Electronics Torvex Int", "Setting", "SkipFg"), "False");
    EXPECT_EQ(env.exit.endCount, 0);
    EXPECT_TRUE(env.serial.records()[0]->open);
}

TEST_F(MainWindowTest, LauncherStartsAndTheProgramEnds) {
    // Names the program the starter will accept; in the test above nothing was listed, so the
    // start failed.
    env.starter.startable << QStringLiteral("TorvexIntegral.exe");
    mdi().mnuSystem1_Click(3);
    EXPECT_EQ(env.starter.attempts, QStringList{"TorvexIntegral.exe"});
    EXPECT_EQ(env.exit.endCount, 1);
}

TEST_F(MainWindowTest, ClosingOrExitEndsWithoutAQuestion) {
    // Must be set before the first tick, which opens the port: record 1 is then opened instead of
    // record 0.
    module().Port.Rs232cMode = true;
    tick();
    ASSERT_TRUE(env.serial.records()[1]->open);
    QCloseEvent close;
    // sendEvent() returns after the event has been handled, so the port can be checked at once.
    QApplication::sendEvent(&mdi(), &close);
    EXPECT_FALSE(env.serial.records()[1]->open);
    EXPECT_EQ(env.exit.endCount, 1);
    // The first exit was merely counted, so the window still exists and the menu route can be
    // tried on it too.
    mdi().mnuFile1_Click(0);
    EXPECT_EQ(env.exit.endCount, 2);
}

TEST_F(MainWindowTest, OffLineMessageTellsWhereToSwitch) {
    env.boxes.expect(QStringLiteral("現在オフラインモードです。"), MsgAnswer::Ok);
    ShowOfflineMessage(program->services(), program->texts(), module().LanguageBase);
    const auto& box = env.boxes.shown().back();
    // The lines of this message are separated by a carriage return alone, unlike the launcher
    // message with its line feed.
    EXPECT_EQ(box.text, "現在オフラインモードです。\rオンラインにするには、メニューの\r[システム]-[通信設定]"
                        "で切替えて下さい。");
    EXPECT_EQ(box.title, "オフライン");
    EXPECT_EQ(box.icon, platform::MsgIcon::Exclamation);
}
