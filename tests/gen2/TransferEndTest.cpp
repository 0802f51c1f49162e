// How parameter and point transfers end when the user turns the link elsewhere while one runs:
// another axis chosen, or the port closed and opened again from the communication settings. The
// transfer is over at once, without a box: both editors are usable, the progress window is gone,
// and nothing of the transfer reaches the drive afterwards.
#include "PrmWritFixture.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/PntRW.h"
#include "gen2/windows/Tbl_Writ.h"

#include <functional>

namespace torvex2 {
namespace {

using platform::MsgAnswer;

// A transfer started by its button, with its first request on the line.
struct RunningTransfer {
    const char* name;
    std::function<void(Prm_Writ&, Tbl_Writ&)> start;
    QByteArray firstRequest; // the command the first request begins with
    QByteArray answer;       // the drive's answer to it
};

const RunningTransfer kRunningTransfers[] = {
    {"parameter read", [](Prm_Writ& prm, Tbl_Writ&) { prm.CmdRW_Click(0); }, "R;00", "R"},
    {"parameter write", [](Prm_Writ& prm, Tbl_Writ&) { prm.CmdRW_Click(1); }, "W;00;", "W"},
    {"point read", [](Prm_Writ&, Tbl_Writ& points) { points.CmdRW_Click(0); }, "TBLR2;0",
     "TBLR2;0;0;0;0;0;0;0;0;0;0;0;0;0"},
    {"point write", [](Prm_Writ&, Tbl_Writ& points) { points.CmdRW_Click(1); }, "TBLW2;0;", "TBLW2"},
};

// The user turns the link elsewhere; the transfer's request is on its way meanwhile.
enum class Turn { AxisChanged, PortReopened };

// The identification reply of the drive at `address`.
QByteArray IdentificationFrom(const QByteArray& address) {
    return "\x02" + address + ";CND;2;E0;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5\x03";
}

class TransferEndTest : public PrmWritFixture, public ::testing::WithParamInterface<std::tuple<int, Turn>> {
protected:
    Tbl_Writ& points() { return *windows().tblWrit; }
    const RunningTransfer& transfer() const { return kRunningTransfers[std::get<0>(GetParam())]; }

    // The drive is identified, the transfer's first request has gone out.
    void startTransfer() {
        identify();
        transmit();
        transfer().start(prm(), points());
        reply(Reply("S;0;0;0;0"));
        transmit();
        ASSERT_TRUE(lastSent().startsWith(Frame(transfer().firstRequest).chopped(1)))
            << lastSent().toStdString();
        clearSent();
    }

    void chooseAxis(int axis) {
        titleBar().LblAxis_Click();
        titleBar().CmbAxis->setCurrentIndex(axis);
        titleBar().CmbAxis_KeyDown(13);
    }

    void reopenPort() {
        windows().portInp->ShowModal();
        windows().portInp->CmdOKCancel_Click(0);
    }

    bool editorsUsable() {
        const bool paramsIdle = prm().CmdRW[0]->isEnabled() && prm().CmdFile[0]->isEnabled();
        const bool pointsIdle = points().CmdRW[0]->isEnabled() && points().CmdRW[2]->isEnabled() &&
                                points().Frame1->isEnabled() && points().Frame2->isEnabled() &&
                                points().CmdFlash->isEnabled();
        return paramsIdle && pointsIdle && !points().ProgressWindow().isVisible();
    }

    // Whether any frame since the turn belongs to a transfer.
    bool transferFrameSent() {
        for (const QByteArray& frame : sent()) {
            const QByteArray word = CommandWord(frame);
            if (word == "R" || word == "W" || word == "FLASH" || word == "TBLR2" || word == "TBLW2")
                return true;
        }
        return false;
    }
};

TEST_P(TransferEndTest, TurningTheLinkElsewhereEndsTheTransfer) {
    startTransfer();
    ASSERT_FALSE(editorsUsable());
    const Turn turn = std::get<1>(GetParam());
    if (turn == Turn::AxisChanged) {
        chooseAxis(2);
        EXPECT_TRUE(editorsUsable());
        // The old drive's answer to the request on its way changes nothing: the new drive is
        // identified next.
        EXPECT_EQ(answer(Reply(transfer().answer)), Frame("CND", "02"));
    } else {
        reopenPort();
        EXPECT_TRUE(editorsUsable());
        tick(); // the supervisor opens the port again and asks who is there
        transmit();
        EXPECT_EQ(lastSent(), Frame("CND"));
    }
    EXPECT_NE(CommandWord(answer(IdentificationFrom(turn == Turn::AxisChanged ? "02" : "00"))), "CND")
        << "the polls go on";
    EXPECT_FALSE(transferFrameSent());
    EXPECT_TRUE(editorsUsable());
    EXPECT_EQ(module().Transfer.ParamXfer, 0);
    EXPECT_EQ(module().Transfer.XferMode, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryTransfer, TransferEndTest,
                         ::testing::Combine(::testing::Range(0, int(std::size(kRunningTransfers))),
                                            ::testing::Values(Turn::AxisChanged, Turn::PortReopened)),
                         [](const auto& info) {
                             QString name =
                                 QString::fromLatin1(kRunningTransfers[std::get<0>(info.param)].name);
                             name.remove(u' ');
                             name += std::get<1>(info.param) == Turn::AxisChanged ? "AxisChanged"
                                                                                  : "PortReopened";
                             return name.toStdString();
                         });

class WaitingWriteEndTest : public PrmWritFixture {};

TEST_F(WaitingWriteEndTest, DecliningTheCautionOnceTheDriveAnswersEndsTheWrite) {
    identify();
    transmit();
    answer(Reply("S;0;0;0;0"));
    tick(31); // a silent time-out leaves the drive unidentified
    transmit();
    ASSERT_EQ(lastSent(), Frame("CND"));
    module().Port.AxisIndex = 3;
    env.boxes.expect(QStringLiteral("ドライバの軸番号が変更されます。"), MsgAnswer::Ok);
    prm().CmdRW_Click(1);
    ASSERT_TRUE(module().Transfer.WriteAfterCnd);
    // The axis number in the editor changes while the write waits: the question comes again.
    setText(0, " 7");
    env.boxes.expect(QStringLiteral("ドライバの軸番号が変更されます。"), MsgAnswer::Cancel);
    clearSent();
    answer(IdentificationFrom("00"));
    EXPECT_EQ(module().Transfer.ParamXfer, 0);
    EXPECT_FALSE(module().Transfer.WriteAfterCnd);
    EXPECT_TRUE(prm().CmdRW[0]->isEnabled());
    EXPECT_TRUE(prm().CmdFile[0]->isEnabled());
    EXPECT_TRUE(windows().tblWrit->Frame1->isEnabled());
    for (const QByteArray& frame : sent())
        EXPECT_NE(CommandWord(frame), "W");
}

} // namespace
} // namespace torvex2
