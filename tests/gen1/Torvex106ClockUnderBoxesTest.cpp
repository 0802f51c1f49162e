// The retry timer behind Torvex106's message boxes: the clock and the connection lamp go on, the
// link waits for the user.
#include "PointTablesFixture.h"
#include "Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/link/ParameterReplies.h"
#include "gen1/windows/ComConsole.h"
#include "platform/WinUnits.h"

#include <functional>

using platform::MsgAnswer;
using platform::WinColor;
using namespace torvex106;

namespace {

// Raises message boxes in different ways and looks at the program while each is still up. A hook
// run by the simulated user disturbs the clock and the link state, lets the timer tick and stores
// what it saw in `behind`, which the test reads once the box is closed. The hook has to be in
// place before the action that raises the box. The second test uses the same hook to check that
// the console stays locked when no port opens.
class Torvex106ClockUnderBoxesTest : public Torvex106Fixture {
protected:
    // What a user sees on the status strip while a box is up, after some ticks of its timer.
    struct BehindTheBox {
        bool timerRuns = false;
        bool clockShown = false;
        bool lampFollowsTheLink = false;
        QStringList sent;
    };

    // Looks behind the next box: the clock is blanked and the link's state changed before the
    // ticks, so only ticks that still draw them can show the time and the right lamp.
    void lookBehindTheNextBox() {
        env.slowUser.whileShown = [this] {
            env.slowUser.whileShown = nullptr; // the first box only
            clearSent();
            bar().LblDateTime->clear();
            // The lamp's colour is worked out after this flip. With Online and RtMon set, a link
            // that was up now calls for 0 instead of 0xFF, so a lamp nobody redrew would show the
            // old colour.
            m().link.Linked = !m().link.Linked;
            const bool lampOn = m().settings.Online && m().settings.RtMon && m().link.Linked;
            BehindTheBox seen;
            seen.timerRuns = bar().Timer1.isActive();
            // Resends are two ticks apart, so twelve ticks leave ample time for one to slip out if
            // the link did not wait.
            tick(12);
            seen.clockShown = !bar().LblDateTime->text().isEmpty();
            seen.lampFollowsTheLink = BackColor(bar().LblCom) == WinColor(lampOn ? 0xFF : 0);
            seen.sent = sent();
            // Stored last, so `behind` has a value only if the look ran to its end.
            behind = seen;
        };
    }
    // A program that has polled and identified the drive.
    void startIdentified() {
        start();
        reply(MonitorText(0));
        reply("0PR0000006E");
        clearSent();
    }

    std::optional<BehindTheBox> behind;
};

} // namespace

TEST_F(Torvex106ClockUnderBoxesTest, TheClockAndTheLampGoOnBehindEveryBoxAndNothingIsSent) {
    struct Case {
        const char* name;
        const char* box;
        std::function<void()> raise;
    };
    // Each entry prepares its state first and sets the hook just before the step that brings the
    // box, so a box during the preparation would not use it up.
    const std::vector<Case> cases{
        {"the start-up port failure", "Can't open COM port",
         [this] {
             // The serial records outlive each program, so the count taken here turns the running
             // index into a position within the new program's own ports.
             env.serial.onCreate = [first = env.serial.count()](std::size_t index,
                                                                platform::FakeSerialRecord& record) {
                 if (index - first == kUsbBackend) record.nextOpenResult = platform::OpenResult::InUse;
             };
             lookBehindTheNextBox();
             start();
             env.serial.onCreate = nullptr;
             f().commSettings->hide();
         }},
        {"the time-out", "Communication Failure",
         [this] {
             startIdentified();
             ask("0PW5;A");
             tick(10); // five resends
             lookBehindTheNextBox();
             tick();
         }},
        {"a driver error", "Illegal Command",
         [this] {
             startIdentified();
             ask("0SO");
             lookBehindTheNextBox();
             reply("0ER0");
         }},
        {"the end of a point read", "PointTable read finished.",
         [this] {
             // 63 is hexadecimal 3F, the row asked for below. With the transfer busy at that
             // index, the reply ends the read and brings the box instead of a request for another
             // row.
             startIdentified();
             m().PtblXfer.Busy = true;
             m().PtblXfer.Index = 63;
             ask("0TR3F");
             lookBehindTheNextBox();
             reply("0TR" + PointRowReplyText(0, 5, 1, 1, 0));
         }},
        {"the restart list", "Parameter write finished.",
         [this] {
             startIdentified();
             m().params.RebootNeeded = true;
             m().params.RebootList = QStringLiteral("3,");
             lookBehindTheNextBox();
             ShowRestartNotice(context());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old program and the old observation both go, so a case that raises no box cannot
        // pass on the one before it.
        program.reset();
        behind.reset();
        env.boxes.expect(QString::fromUtf8(c.box),
                         c.box == std::string("Communication Failure") ? MsgAnswer::Cancel : MsgAnswer::Ok);
        c.raise();
        env.boxes.verifyAllAnswered();
        // Must stop the test here, since the checks below read through the optional.
        ASSERT_TRUE(behind.has_value()) << "no box came";
        EXPECT_TRUE(behind->timerRuns);
        EXPECT_TRUE(behind->clockShown);
        EXPECT_TRUE(behind->lampFollowsTheLink);
        EXPECT_TRUE(behind->sent.isEmpty())
            << "no resend, poll or queued command behind a box: " << behind->sent.join(' ').toStdString();
        EXPECT_TRUE(bar().Timer1.isActive()) << "and after it";
    }
}

TEST_F(Torvex106ClockUnderBoxesTest, NoPortNoConsoleBehindTheStartUpBoxNorAfterIt) {
    struct Case {
        const char* name;
        const char* rs232c;
    };
    for (const Case& c : {Case{"USB, with a box", "False"}, Case{"RS232C, silently", "True"}}) {
        SCOPED_TRACE(c.name);
        program.reset();
        store("COMSetting", "USB-RS232C", c.rs232c);
        const std::size_t first = env.serial.count();
        env.serial.onCreate = [first](std::size_t index, platform::FakeSerialRecord& record) {
            // Unlike the test above, this fails the ports up to and including the RS232C one, as
            // the cases differ in the connection they use.
            if (index - first <= kRs232cBackend) record.nextOpenResult = platform::OpenResult::InUse;
        };
        // Stays empty in the silent case, where no box gives a chance to look, and is then read as
        // false.
        std::optional<bool> consoleBehindTheBox;
        if (c.rs232c == std::string("False")) {
            env.boxes.expect("Can't open COM port", MsgAnswer::Ok);
            env.slowUser.whileShown = [this, &consoleBehindTheBox] {
                consoleBehindTheBox =
                    f().comConsole->CmdButton[0]->isEnabled() || f().comConsole->CommandSend->isEnabled();
            };
        }
        start();
        // The hook holds a reference to a local of this pass, so it is removed before that local
        // goes out of scope.
        env.slowUser.whileShown = nullptr;
        env.serial.onCreate = nullptr;
        EXPECT_FALSE(consoleBehindTheBox.value_or(false));
        EXPECT_FALSE(f().commSettings->isHidden()) << "the settings ask for a port";
        EXPECT_FALSE(f().comConsole->CmdButton[0]->isEnabled());
        EXPECT_FALSE(f().comConsole->CommandSend->isEnabled());
        f().commSettings->hide();
    }
}
