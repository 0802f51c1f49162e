// The parameter table's transfers as the driver and the user see them: the whole-table read, the
// write chain with its restart list, the one-item read, the input names and the comparison of a
// parameter file with the driver's values.
#include "ParameterTableFixture.h"
#include "gen1/link/ParameterReplies.h"
#include "gen1/link/SendCommand.h"
#include "gen1/program/MDIParent.h"
#include "gen1/protocol/CommandRules.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/IOStatus.h"

using platform::MsgAnswer;
using platform::MsgIcon;
using torvex106::SetControlsEnabled;

namespace {

// Plays the driver's side of the parameter transfers: a test goes online, marks or types values,
// clicks Write Servo or Read Servo and then feeds reply texts one by one. A transfer advances only
// when a reply arrives, so after a reply the tests look at the next command sent, the values and
// marks in m().params and the progress in m().PrmXfer. The call sent() hands over the commands
// gone out since it was last asked, which is why its order relative to reply() matters. Message
// boxes have to be expected before the reply or click that raises them.
class ParameterTransferTest : public ParameterTableFixture {
protected:
    // Writes the parameters marked so far, the driver acknowledging each with `ack`, and returns
    // the commands that went out.
    QStringList writeAll(const QString& ack = "0PW") {
        // The click sends the first marked parameter by itself; the later ones go out only as
        // acknowledgements come in.
        prm().Command_Click(2);
        QStringList commands = sent();
        // Dropping the axis digit turns "0PW" into "PW", which the last command must contain
        // before it is acknowledged. The closing "0ma" does not match, so it is never answered
        // with a write acknowledgement.
        while (m().PrmXfer.Busy && !commands.isEmpty() && commands.last().contains(ack.mid(1))) {
            reply(ack);
            commands += sent();
        }
        return commands;
    }
    // Goes straight into the table, past the field check: no limits, cautions or presets apply,
    // and the text box keeps its old text.
    void mark(int n, std::int32_t v) {
        m().params.ParamValue[n] = v;
        m().params.ParamDirty[n] = true;
    }
};

} // namespace

TEST_F(ParameterTransferTest, ReadServoAsksForTheWholeTableBehindTheBusyDialog) {
    startOnline();
    prm().Command_Click(3);
    EXPECT_EQ(sent(), QStringList{"0pa"});
    EXPECT_TRUE(m().PrmXfer.Busy);
    EXPECT_TRUE(busyShown());
    EXPECT_TRUE(exchange().WaitReply());
}

// The monitor's poll is still unanswered when the button is clicked, and only one command may be
// outstanding. The read therefore sits in the queue until the poll's reply frees the link.
TEST_F(ParameterTransferTest, WithTheRealTimeMonitorTheReadWaitsForThePoll) {
    startOnline(true);
    prm().Command_Click(3);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_EQ(exchange().Queued(), QStringList{"0pa"});
    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0pa"});
}

TEST_F(ParameterTransferTest, TheWholeTableReplyFillsBothWindowsClean) {
    startOnline();
    // Leaves a marked, unwritten 77 in the table, so the test can tell that the read replaces it
    // and clears its mark.
    type(8, "77");
    prm().Command_Click(3);
    // Drops the first "0pa", so that the one found after the reply is certainly the repeated
    // request.
    clearSent();
    auto values = DriverValues();
    values[5] = -1;
    values[1] = 1;
    values[119] = 110;
    // Parameter 5 lies outside its limits (1 to 65535): the drive's word for it counts only when
    // it repeats it.
    reply(AllParametersText(values));
    EXPECT_EQ(field(8), "77") << "nothing stored from a single answer";
    EXPECT_EQ(sent(), QStringList{"0pa"}) << "asked again at once";
    // The same -1 for parameter 5 a second time confirms it, and now the whole table is stored,
    // not just that value.
    reply(AllParametersText(values));
    EXPECT_EQ(value(5), -1);
    EXPECT_EQ(field(5), "-1");
    EXPECT_EQ(field(8), "8");
    // The system window's boxes 0 to 59 stand for parameters 60 to 119, so box 59 shows the 110
    // given for parameter 119.
    EXPECT_EQ(sprm().TxtPrm[59]->text(), "110");
    EXPECT_EQ(sprm().TxtPrm[0]->text(), "6");
    for (int n = 0; n < 60; ++n)
        EXPECT_EQ(color(n), White()) << n;
    for (int n = 0; n < 120; ++n)
        EXPECT_FALSE(dirty(n)) << n;
    EXPECT_TRUE(m().PrmXfer.Loaded);
    EXPECT_FALSE(m().PrmXfer.Busy);
    EXPECT_FALSE(busyShown());
    // The "0ma" request goes out only after the table is accepted; the first, unconfirmed answer
    // led to "0pa" instead.
    EXPECT_EQ(sent(), QStringList{"0ma"});
    EXPECT_TRUE(prm().Command[2]->isEnabled());
    EXPECT_EQ(f().ioStatus->LblInName[0]->text(), "IN1  (PJOG)") << "the input names follow parameter 1";
    EXPECT_TRUE(env.boxes.shown().isEmpty()) << "a read ends without a box";
}

TEST_F(ParameterTransferTest, WriteServoWritesTheMarkedParametersInAscendingOrder) {
    // The marks are set out of order on purpose: the chain has to follow the parameter numbers,
    // not the order of marking.
    startOnline();
    mark(45, 5);
    mark(3, 1000);
    mark(10, 12);
    mark(70, -3);
    env.boxes.expect("Parameter write finished.", MsgAnswer::Ok);
    const QStringList commands = writeAll();
    // Number and value are hexadecimal without leading zeros: 45 is 2D, 70 is 46 and 1000 is 3E8.
    // A negative value goes out as 32-bit two's complement, -3 as FFFFFFFD.
    EXPECT_EQ(commands, (QStringList{"0PW3;3E8", "0PWA;C", "0PW2D;5", "0PW46;FFFFFFFD", "0ma"}));
    const auto& box = env.boxes.shown().last();
    // Four parameters were written, but the list names only 3 and 45, since 10 and 70 take effect
    // without a restart.
    EXPECT_EQ(box.text,
              "Parameter write finished.\r\n\r\nParameter No. 3, 45\r\nChanges of these parameters as "
              "applyed\r\nafter rebooting Zanth servo.");
    EXPECT_EQ(box.title, "status");
    EXPECT_EQ(box.icon, MsgIcon::Exclamation);
    for (int n : {3, 10, 45, 70})
        EXPECT_FALSE(dirty(n)) << n;
    EXPECT_FALSE(m().PrmXfer.Busy);
    EXPECT_FALSE(busyShown());
    EXPECT_TRUE(bar().Timer1.isActive());
}

// Parameter 7 is written along with parameter 0 but needs no restart, so only No. 0 may appear in
// the list.
TEST_F(ParameterTransferTest, TheRestartListInJapanese) {
    startOnline();
    f().mdiParent->mnuSystemLang_Click(1);
    mark(0, 2);
    mark(7, 5);
    env.boxes.expect("パラメータの書込みを完了しました", MsgAnswer::Ok);
    writeAll();
    EXPECT_EQ(
        env.boxes.shown().last().text,
        "パラメータの書込みを完了しました\r\n\r\nパラメータ　No. 0\r\n以上のパラメータの変更は\r\nZanth "
        "servoの電源再投入によって適用されます");
    EXPECT_EQ(env.boxes.shown().last().title, "完了");
}

TEST_F(ParameterTransferTest, AWriteWithoutRestartEndsSilentlyAndRamWritesUsePT) {
    startOnline();
    // With this setting off the chain sends PT in place of PW, and the acknowledgement passed to
    // writeAll must change with it or the loop would stop after the first command.
    m().settings.WriteSel[0] = false;
    mark(7, 5);
    mark(8, 6);
    EXPECT_EQ(writeAll("0PT"), (QStringList{"0PT7;5", "0PT8;6", "0ma"}));
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

TEST_F(ParameterTransferTest, ParameterFortyFiveKeptForTheCommandModeNeedsNoRestart) {
    startOnline();
    m().settings.PrmCnctSel = 2;
    // Typing the command mode also marks parameter 45 with the value it holds, here 0. That is
    // where the second command, "0PW2D;0", comes from, though the user never touched parameter 45.
    type(1, "2");
    env.boxes.expect("Parameter No. 1\r\n", MsgAnswer::Ok);
    EXPECT_EQ(writeAll(), (QStringList{"0PW1;2", "0PW2D;0", "0ma"}));
}

TEST_F(ParameterTransferTest, ParameterFortyFiveKeptOnlyForTheWriteThatKeptIt) {
    startOnline();
    m().settings.PrmCnctSel = 2;
    type(1, "2");
    env.boxes.expect("Parameter No. 1\r\n", MsgAnswer::Ok);
    // Writing parameter 45 back uses up KeepPrm45. If the flag survived, the real change to 7
    // below would be missing from the restart list.
    writeAll();
    EXPECT_FALSE(m().params.KeepPrm45) << "done once parameter 45 is written back";

    mark(45, 7); // as a parameter file marks it
    env.boxes.expect("Parameter No. 45\r\n", MsgAnswer::Ok);
    EXPECT_EQ(writeAll(), (QStringList{"0PW2D;7", "0ma"}));
}

TEST_F(ParameterTransferTest, ADriverErrorEndingAWriteStillListsTheParametersWrittenThatNeedARestart) {
    startOnline();
    mark(0, 2);
    mark(3, 1);
    mark(7, 5);
    mark(8, 6);
    prm().Command_Click(2);
    // Two acknowledgements settle parameters 0 and 3 and leave parameter 7 in flight, so the error
    // that follows belongs to 7.
    reply("0PW");
    reply("0PW");
    EXPECT_EQ(sent(), (QStringList{"0PW0;2", "0PW3;1", "0PW7;5"}));
    env.boxes.expect("Illegal Data", MsgAnswer::Ok);
    // The error box comes first and the list second. The list holds only 0 and 3, which the driver
    // has already accepted.
    env.boxes.expect("Parameter write finished.\r\n\r\nParameter No. 0, 3\r\n", MsgAnswer::Ok);
    reply("0ER1");
    EXPECT_EQ(env.boxes.shown().last().icon, MsgIcon::Exclamation);
    EXPECT_TRUE(dirty(7)) << "refused";
    EXPECT_TRUE(dirty(8)) << "never sent";
    EXPECT_FALSE(m().PrmXfer.Busy);
    EXPECT_FALSE(busyShown());

    // A failed read must not bring back the list of the write before it, so the count rises from
    // two boxes to three only.
    prm().Command_Click(3);
    env.boxes.expect("Illegal Command", MsgAnswer::Ok);
    reply("0ER0");
    EXPECT_EQ(env.boxes.shown().size(), 3) << "a refused read lists nothing";

    // Parameters 7 and 8 are still marked, so this write starts again at 7 and is refused before
    // anything is acknowledged.
    prm().Command_Click(2);
    env.boxes.expect("Illegal Data", MsgAnswer::Ok);
    reply("0ER1");
    EXPECT_EQ(env.boxes.shown().size(), 4) << "nothing written that needs a restart: no list";
}

TEST_F(ParameterTransferTest, WriteServoWithNothingMarkedDoesNothing) {
    startOnline();
    // Without a marked parameter there is no command whose reply could close the busy dialog, so
    // neither the dialog nor Busy may be set.
    prm().Command_Click(2);
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_FALSE(busyShown());
    EXPECT_FALSE(m().PrmXfer.Busy);
}

TEST_F(ParameterTransferTest, TheControlsStayLockedWhileTheChainRuns) {
    startOnline();
    mark(7, 5);
    mark(8, 6);
    prm().Command_Click(2);
    // The first acknowledgement sends parameter 8 at once. The controls must stay locked across
    // that gap and open only with the last one.
    reply("0PW");
    EXPECT_FALSE(prm().TxtPrm[0]->isEnabled());
    EXPECT_FALSE(prm().Command[3]->isEnabled());
    reply("0PW");
    EXPECT_TRUE(prm().TxtPrm[0]->isEnabled());
}

TEST_F(ParameterTransferTest, AnAcknowledgementOutsideAWriteOnlyUnlocks) {
    startOnline();
    mark(7, 5);
    SendCommand(context(), "0PW7;5"); // as the reply-wait button of the settings dialog sends it
    clearSent();
    // Busy is off, so the acknowledgement cannot be credited to a parameter: the mark on 7 stays
    // and no next item is sent.
    reply("0PW");
    EXPECT_TRUE(dirty(7));
    EXPECT_TRUE(prm().TxtPrm[0]->isEnabled());
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(ParameterTransferTest, AResentItemsSecondAnswerDoesNotCountForTheNext) {
    startOnline();
    mark(6, 7);
    mark(7, 5);
    prm().Command_Click(2);
    EXPECT_EQ(sent(), QStringList{"0PW6;7"});
    // Lets the reply time-out pass. Parameter 6 has now been sent twice, so two acknowledgements
    // are due. If the first moved the chain on, the second would be taken for parameter 7 and
    // clear its mark unwritten.
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0PW6;7"}) << "resent after the time-out";
    reply("0PW"); // the late answer to the first send
    EXPECT_TRUE(sent().isEmpty()) << "parameter 7 waits for the answer to the resend";
    reply("0PW"); // the answer to the resend
    EXPECT_EQ(sent(), QStringList{"0PW7;5"});
    EXPECT_TRUE(dirty(7)) << "parameter 7 has not been acknowledged yet";
    EXPECT_TRUE(exchange().WaitReply()) << "its answer is awaited";
    reply("0PW");
    EXPECT_FALSE(dirty(7));
    EXPECT_FALSE(m().PrmXfer.Busy);
}

TEST_F(ParameterTransferTest, TheOneItemReadStepsToTheLastUserParameter) {
    startOnline();
    // The test sets up the one-item read by hand. The reply carries only eight hex digits and no
    // parameter number, so Index alone decides where the value goes.
    m().PrmXfer.Busy = true;
    m().PrmXfer.Index = 0;
    SendCommand(context(), "0PR0");
    clearSent();
    reply("0PR00000005");
    EXPECT_EQ(value(0), 5);
    EXPECT_EQ(field(0), "5");
    EXPECT_EQ(sent(), QStringList{"0PR1"});
    // Jumps ahead to the last user parameter; the reply is stored under 59 although the last
    // request was for 1. With the system window hidden, the read ends there.
    m().PrmXfer.Index = 59;
    reply("0PRFFFFFFFF");
    EXPECT_EQ(field(59), "-1");
    EXPECT_FALSE(m().PrmXfer.Busy);
    EXPECT_TRUE(m().PrmXfer.Loaded);
    EXPECT_EQ(sent(), QStringList{"0ma"});
}

TEST_F(ParameterTransferTest, WithTheSystemParametersShownTheOneItemReadGoesOn) {
    startOnline();
    // Showing the system window moves the end of the read from 59 to 119, so after 3B (59) the
    // chain asks for 3C (60), whose value lands in that window's box 0.
    sprm().ShowWindow();
    m().PrmXfer.Busy = true;
    m().PrmXfer.Index = 59;
    SendCommand(context(), "0PR3B");
    clearSent();
    reply("0PR0000000C");
    EXPECT_EQ(sent(), QStringList{"0PR3C"});
    reply("0PR00000005");
    EXPECT_EQ(sprm().TxtPrm[0]->text(), "5");
    m().PrmXfer.Index = 119;
    reply("0PR0000006E");
    EXPECT_EQ(sprm().TxtPrm[59]->text(), "110");
    EXPECT_FALSE(m().PrmXfer.Busy);
}

TEST_F(ParameterTransferTest, InputNamesFollowTheCommandMode) {
    startOnline();
    struct Case {
        std::int32_t p1, p38, p46;
        std::array<const char*, 5> names;
    };
    // Parameter 1 picks the set of names, and for mode 2 the other two refine it: 38 at 1 gives
    // the VSTR set, while 38 at 0 with 46 at 3 changes IN3 to IN5 only. Mode 5 shares the names of
    // mode 2 when both are 0.
    for (const Case& c : {
             Case{0, 0, 0, {"IN1  (RSEL)", "IN2  (TSEL1)", "IN3  (TSEL2)", "IN4  (TSEL3)", "IN5  (ARST)"}},
             Case{1, 0, 0, {"IN1  (PJOG)", "IN2  (NJOG)", "IN3  (POT)", "IN4  (NOT)", "IN5  (DEC)"}},
             Case{2, 1, 3, {"IN1  (VSTR)", "IN2  (VSEL0)", "IN3  (VSEL1)", "IN4  (VSEL2)", "IN5  (DIR)"}},
             Case{2, 0, 3, {"IN1  (PSEL0)", "IN2  (STR)", "IN3  (PJOG)", "IN4  (NJOG)", "IN5  (PSEL0)"}},
             Case{2, 0, 0, {"IN1  (PSEL0)", "IN2  (STR)", "IN3  (POT)", "IN4  (NOT)", "IN5  (ARST)"}},
             Case{5, 0, 0, {"IN1  (PSEL0)", "IN2  (STR)", "IN3  (POT)", "IN4  (NOT)", "IN5  (ARST)"}},
         }) {
        m().params.ParamValue[1] = c.p1;
        m().params.ParamValue[38] = c.p38;
        m().params.ParamValue[46] = c.p46;
        torvex106::UpdateInputNames(context());
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(f().ioStatus->LblInName[i]->text(), c.names[i]) << c.p1 << " " << i;
    }
}
