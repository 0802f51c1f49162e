// Reading and writing the parameters as the driver sees it: the frames on the wire, the replies,
// the cautions the user answers and the state of the editor's buttons.
#include "InRangeReplies.h"
#include "PointTestTexts.h"
#include "PrmWritFixture.h"
#include "gen2/protocol/InputHelpers.h"
#include "gen2/protocol/PrmDefinitions.h"
#include "gen2/protocol/PrmValues.h"
#include "gen2/protocol/ReplyParsing.h"
#include "gen2/windows/Tbl_Writ.h"

#include <functional>
#include <numeric>
#include <vector>

namespace torvex2 {
namespace {

using platform::MsgAnswer;

// Plays the drive's part against the editor: a test clicks a button, hands in replies one at a
// time and checks the next frame. A drive has to be identified first; then a read fetches blocks
// 00, 01 and 02, and a write sends 00 and 01, with 02 and FLASH added in service mode. A transfer
// starts once the poll in flight is answered, which is why a status reply usually follows the
// click. Transfer state, button states and queued box answers must agree at the end of each path.
class PrmWritTransferTest : public PrmWritFixture {
protected:
    // The drive answered "CND" (ROM 2.24 unless told) and the first status poll went out.
    void identifyDrive(const QByteArray& rom = "E0") {
        // The second field is the ROM version in hexadecimal: E0 is 224, which stands for 2.24,
        // and DF is 223, which stands for 2.23.
        identify("2;" + rom + ";5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5");
        transmit();
        // Dropping the frames of the identification lets commandWords start with what the test
        // itself causes.
        clearSent();
    }
    // Reads all three blocks: block b holds base_b + k.
    void readAll(std::int32_t base0 = 0, std::int32_t base1 = 0, std::int32_t base2 = 0) {
        prm().CmdRW_Click(0);
        // The status poll is still unanswered when the button is clicked, so its reply has to come
        // before the first block request. A failed ASSERT here leaves this helper but not the test
        // that called it.
        ASSERT_EQ(answer(Reply("S;0;0;0;0")), Frame("R;00"));
        ASSERT_EQ(answer(ReadReply(BlockValues(0, base0))), Frame("R;01"));
        ASSERT_EQ(answer(ReadReply(BlockValues(1, base1))), Frame("R;02"));
        answer(ReadReply(BlockValues(2, base2)));
    }
    bool buttonsEnabled(bool read, bool write, bool load) {
        return prm().CmdRW[0]->isEnabled() == read && prm().CmdRW[1]->isEnabled() == write &&
               prm().CmdFile[0]->isEnabled() == load;
    }
    QList<QByteArray> commandWords() {
        QList<QByteArray> words;
        // The command word starts at index 4, after the start byte, two axis characters and a
        // semicolon. It ends at the next semicolon or, in a frame without one, before the closing
        // byte: a bare "S" frame has 6 bytes, and 6 - 5 leaves one character.
        for (const QByteArray& frame : sent())
            words << frame.mid(4, frame.indexOf(';', 4) < 0 ? frame.size() - 5 : frame.indexOf(';', 4) - 4);
        return words;
    }
};

TEST_F(PrmWritTransferTest, ReadFillsAllBlocksAndAllowsWriting) {
    identifyDrive();
    // Write stays off until the parameters have been read completely.
    EXPECT_TRUE(buttonsEnabled(true, false, true));
    prm().CmdRW_Click(0);
    EXPECT_TRUE(buttonsEnabled(false, false, false));
    EXPECT_EQ(answer(Reply("S;0;0;0;0")), Frame("R;00"));

    auto block0 = BlockValues(0, 0);
    block0[5] = -3;
    block0[6] = -99999999;
    // 40000 does not fit into a signed 16-bit number, so a narrower conversion would show here.
    block0[7] = 40000;
    // Parameter 5 lies outside its range (0/0): the drive's word for it counts when it repeats it.
    EXPECT_EQ(answer(ReadReply(block0)), Frame("R;00"));
    EXPECT_EQ(text(6), "0") << "nothing stored from a single answer";
    EXPECT_EQ(answer(ReadReply(block0)), Frame("R;01"));
    auto block1 = BlockValues(1, 0);
    // Block 1 starts at parameter 40, so index 23 is parameter 63 and index 20 is parameter 60.
    block1[23] = 0x3E031D; // parameter 63
    block1[20] = -1;       // parameter 60
    EXPECT_EQ(answer(ReadReply(block1)), Frame("R;02"));
    EXPECT_EQ(answer(ReadReply(BlockValues(2, 1000))), Frame("S"));

    EXPECT_EQ(text(0), " 0");
    EXPECT_EQ(text(5), "-3");
    EXPECT_EQ(text(6), "-99999999");
    EXPECT_EQ(text(7), " 40000");
    EXPECT_EQ(text(39), " 39");
    EXPECT_EQ(text(43), "3");
    // Parameter 60 is hexadecimal, so -1 appears as the eight digits of its 32-bit pattern,
    // without a sign or blank.
    EXPECT_EQ(text(60), "FFFFFFFF");
    EXPECT_EQ(text(63), "3E031D");
    EXPECT_EQ(text(80), " 1000");
    // Block 2 starts at parameter 80, so 109 is its index 29 and holds 1000 + 29.
    EXPECT_EQ(text(109), " 1029");
    EXPECT_TRUE(prm().TxtPrm[80]->isHidden()) << "read, though shown only in service mode";
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    // This bit marks a complete parameter read.
    EXPECT_EQ(module().Transfer.ReadOkFlags & 0x02, 0x02);
}

TEST_F(PrmWritTransferTest, ABlockThatDoesNotDecodeIsAskedAgainThenTheBox) {
    // FFFF is the right sum as a 16-bit field; written as 0000FFFF it reads 65535 and fails.
    std::vector<std::int32_t> block1(40, 0);
    block1[0] = 65535;
    const QByteArray badSum = ReadReply(block1, QByteArray("0000FFFF"));
    const QByteArray fieldMissing = ReadReply(BlockValues(1, 0)).remove(5, 2); // the first value and its ";"
    identifyDrive();
    // Both answers to the failure box run through the same three bad replies, so the two rounds
    // differ just in what follows the box.
    for (const MsgAnswer choice : {MsgAnswer::Retry, MsgAnswer::Cancel}) {
        SCOPED_TRACE(choice == MsgAnswer::Retry ? "Retry" : "Cancel");
        // A marker in a field of block 1 shows whether a refused block reaches the screen.
        setText(45, "ABCD");
        prm().CmdRW_Click(0);
        // The second round starts from whatever the first one left, so the reply is built for the
        // poll that was last sent.
        answer(Reply(WholePollReply(CommandWord(module().Mailbox.LastSent)))); // the poll in flight
        answer(ReadReply(BlockValues(0, 7)));
        EXPECT_EQ(answer(badSum), Frame("R;01")) << "asked again";
        EXPECT_EQ(answer(fieldMissing), Frame("R;01")) << "asked again";
        EXPECT_EQ(text(45), "ABCD") << "nothing of a refused block is shown";
        // The third try: a cut block that, with the fields left over from block 0, would add up.
        env.boxes.expect(QStringLiteral("通信エラーが発生しました"), choice);
        // Two bad replies are asked again silently; the third brings the box. The return value is
        // the frame that follows the user's choice.
        const QByteArray next = answer(Reply("R;7"));
        EXPECT_EQ(env.boxes.shown().last().buttons, platform::MsgButtons::RetryCancel);
        if (choice == MsgAnswer::Retry) {
            EXPECT_EQ(next, Frame("R;01"));
            EXPECT_EQ(answer(ReadReply(BlockValues(1, 100))), Frame("R;02"));
            answer(ReadReply(BlockValues(2, 5)));
            EXPECT_EQ(text(0), " 7");
            // Index 5 of a block that starts at 100 is 105, which the hexadecimal field 45 shows
            // as 69.
            EXPECT_EQ(text(45), "69");
            EXPECT_EQ(text(80), " 5");
            EXPECT_TRUE(buttonsEnabled(true, true, true));
            EXPECT_EQ(module().Transfer.ReadOkFlags & 0x02, 0x02);
        } else {
            EXPECT_EQ(CommandWord(next), "S") << "the polls go on";
            EXPECT_EQ(text(0), " 7") << "the block read before stays";
            EXPECT_EQ(text(45), "ABCD");
            EXPECT_TRUE(buttonsEnabled(true, false, true))
                << "the editor is usable; a part read allows no write";
            EXPECT_EQ(module().Transfer.ParamXfer, 0);
        }
        // The second round has to start as if nothing had been read, so the flag and the Write
        // button are put back by hand.
        module().Transfer.ReadOkFlags = 0;
        prm().CmdRW[1]->setEnabled(false);
    }
}

TEST_F(PrmWritTransferTest, ABlockReplyUnderADamagedNameIsAskedAgainAndTheReadEnds) {
    identifyDrive();
    prm().CmdRW_Click(0);
    answer(Reply("S;0;0;0;0"));
    answer(ReadReply(BlockValues(0, 0)));
    QByteArray damagedName = ReadReply(BlockValues(1, 40));
    // Index 4 is the command letter, so the reply no longer counts as an answer to "R".
    damagedName[4] = 'P';
    EXPECT_EQ(answer(damagedName), Frame("R;01"));
    reply(ReadReply(BlockValues(1, 40)));
    // The next request is held back for a few ticks after such a reply. Without the ticks,
    // transmit would be asked too early.
    tick(4); // the reply under another name may have been an answer still owed
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("R;02"));
    answer(ReadReply(BlockValues(2, 80)));
    EXPECT_EQ(text(40), " 40");
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    EXPECT_EQ(module().Transfer.ParamXfer, 0);
}

TEST_F(PrmWritTransferTest, ALateBlockAnswerAfterRetryIsNotTakenForTheNextBlock) {
    identifyDrive();
    prm().CmdRW_Click(0);
    answer(Reply("S;0;0;0;0"));
    ASSERT_EQ(answer(ReadReply(BlockValues(0, 0))), Frame("R;01"));
    env.boxes.expect(QStringLiteral("通信に失敗しました"), MsgAnswer::Retry);
    // 31 ticks without a reply are enough for the time-out, whose box is answered with Retry.
    // Block 1 has then been asked twice, and two answers may arrive.
    tick(31);
    ASSERT_TRUE(transmit());
    ASSERT_EQ(lastSent(), Frame("R;01"));
    // The first answer completes block 1, but a second one is still owed. If block 2 were
    // requested now, that late answer could be taken for it.
    reply(ReadReply(BlockValues(1, 40)));
    EXPECT_FALSE(transmit()) << "block 2 waits for the second answer to block 1";
    reply(ReadReply(BlockValues(1, 40)));
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("R;02"));
    EXPECT_EQ(answer(ReadReply(BlockValues(2, 80))), Frame("S"));
    EXPECT_EQ(text(40), " 40");
    EXPECT_EQ(text(80), " 80");
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    EXPECT_TRUE(module().Drive.Identified);
}

TEST_F(PrmWritTransferTest, SumFieldOfFFFFIsAccepted) {
    identifyDrive();
    prm().CmdRW_Click(0);
    answer(Reply("S;0;0;0;0"));
    answer(ReadReply(BlockValues(0, 0)));
    // Parameter 45 (0/65535) makes the block's values add up to 65535.
    auto block1 = BlockValues(1, 0);
    // The entry is zeroed first so that the sum in the next line covers just the other values. The
    // difference to 65535 then brings the whole block to exactly FFFF.
    block1[5] = 0;
    block1[5] = 65535 - std::accumulate(block1.begin(), block1.end(), 0);
    // The four-digit FFFF is accepted here, whereas the same number written with eight digits is
    // refused as a block's sum.
    answer(ReadReply(block1, QByteArray("FFFF")));
    answer(ReadReply(BlockValues(2, 0)));
    EXPECT_EQ(text(45), QString::number(block1[5], 16).toUpper());
    EXPECT_EQ(module().Transfer.ReadOkFlags & 0x02, 0x02);
}

TEST_F(PrmWritTransferTest, WriteOutsideServiceModeSendsTwoBlocksAndNoFlash) {
    identifyDrive();
    readAll();
    setText(0, " 0");
    // The hexadecimal field is set in lower case without leaving it, and the text goes out in the
    // frame just as it stands.
    setText(43, "1f");
    setText(6, "-1");
    clearSent();
    prm().CmdRW_Click(1);
    EXPECT_TRUE(buttonsEnabled(false, false, false));
    const QByteArray block0 = answer(Reply("S;0;0;0;0"));
    // Cutting off the closing byte turns the expected frame into a prefix for startsWith. Values
    // travel in hexadecimal, so -1 in parameter 6 is sent as FFFFFFFF.
    EXPECT_TRUE(block0.startsWith(Frame("W;00;0;1;2;3;4;0;FFFFFFFF;7;").chopped(1)));
    const QByteArray block1 = answer(Reply("W"));
    EXPECT_TRUE(block1.startsWith("\x02"
                                  "00;W;01;1;1;2;1f;"));
    EXPECT_EQ(answer(Reply("W")), Frame("S"));
    // Two blocks and then a status poll: neither block 02 nor FLASH may appear outside service
    // mode.
    EXPECT_EQ(commandWords(), (QList<QByteArray>{"W", "W", "S"}));
    EXPECT_TRUE(buttonsEnabled(true, true, true));
}

TEST_F(PrmWritTransferTest, WriteInServiceModeWritesTheServiceBlockAndFlashes) {
    identifyDrive();
    readAll(0, 0, 100);
    enterServiceMode();
    setText(80, "-5");
    clearSent();
    prm().CmdRW_Click(1);
    answer(Reply("S;0;0;0;0"));
    answer(Reply("W"));
    const QByteArray block2 = answer(Reply("W"));
    // Block 2 was read from base 100, so parameters 81 and 82 hold 101 and 102, sent as 65 and 66.
    // Parameter 80 was set to -5, which is FFFFFFFB.
    EXPECT_TRUE(block2.startsWith("\x02"
                                  "00;W;02;FFFFFFFB;65;66;"));
    EXPECT_TRUE(buttonsEnabled(false, false, false));
    EXPECT_EQ(answer(Reply("W")), Frame("FLASH"));
    EXPECT_TRUE(buttonsEnabled(false, false, false)) << "until the driver has saved it";
    EXPECT_EQ(answer(Reply("FLASH")), Frame("S"));
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    EXPECT_EQ(commandWords(), (QList<QByteArray>{"W", "W", "W", "FLASH", "S"}));
}

TEST_F(PrmWritTransferTest, RefusedFlashAsksRetryOrCancel) {
    identifyDrive();
    readAll();
    enterServiceMode();
    prm().CmdRW_Click(1);
    answer(Reply("S;0;0;0;0"));
    answer(Reply("W"));
    answer(Reply("W"));
    ASSERT_EQ(answer(Reply("W")), Frame("FLASH"));
    env.boxes.expect(QStringLiteral("通信エラーが発生しました"), MsgAnswer::Retry);
    // Retry repeats FLASH alone; the blocks that the drive has already taken are not sent again.
    EXPECT_EQ(answer(Reply("ERR")), Frame("FLASH"));
    EXPECT_TRUE(buttonsEnabled(false, false, false));
    env.boxes.expect(QStringLiteral("通信エラーが発生しました"), MsgAnswer::Cancel);
    EXPECT_EQ(answer(Reply("ERR")), Frame("S"));
    // The earlier complete read still counts, so Write is available again after the cancelled
    // FLASH.
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    // The point editor's own FLASH ends nothing of ours.
    windows().tblWrit->CmdFlash_Click();
    EXPECT_EQ(answer(Reply("S;0;0;0;0")), Frame("FLASH"));
    EXPECT_EQ(answer(Reply("FLASH")), Frame("S"));
    EXPECT_TRUE(buttonsEnabled(true, true, true));
}

TEST_F(PrmWritTransferTest, AxisCaution) {
    identifyDrive();
    readAll();
    // The program now talks to axis 3 while parameter 0 would renumber the drive to 5. This
    // mismatch raises the caution.
    module().Port.AxisIndex = 3;
    setText(0, " 5");
    clearSent();

    env.boxes.expect(QStringLiteral("ドライバの軸番号が変更されます。"), MsgAnswer::Cancel);
    prm().CmdRW_Click(1);
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    // The poll in flight had gone to axis 00. The next one carries axis 03 and is a plain status
    // poll, because Cancel stopped the write.
    EXPECT_EQ(answer(Reply("S;0;0;0;0")), Frame("S", "03"));
    EXPECT_EQ(env.boxes.shown().last().title, QStringLiteral("軸番号の変更"));
    EXPECT_EQ(env.boxes.shown().last().buttons, platform::MsgButtons::OkCancel);

    env.boxes.expect(QStringLiteral("このまま書き込みますか？"), MsgAnswer::Ok);
    prm().CmdRW_Click(1);
    // Once the box has been answered, the link must still have 4 ticks left for the reply in
    // flight. Otherwise the time spent on the question would count against the drive.
    EXPECT_EQ(link().Exchange().TicksBeforeTimeOut(), 4);
    EXPECT_TRUE(answer("\x02"
                       "03;S;0;0;0;0\x03")
                    .startsWith("\x02"
                                "03;W;00;5;"));

    // With the extra address "9A" or a matching axis number nothing is asked.
    const auto fromTheAxisAsked = [this](const QByteArray& text) {
        // The reply copies the axis characters of the frame last sent, so the same helper works
        // for whatever axis the loop selects.
        return "\x02" + AxisCharacters(module().Mailbox.LastSent).toByteArray() + ";" + text + "\x03";
    };
    // The two replies at the top finish the write started before, so that the new click finds the
    // editor idle. No box answer is queued, and the disabled Write button shows that the write
    // began without a question.
    for (int axis : {15, 5}) {
        answer(fromTheAxisAsked("W"));
        answer(fromTheAxisAsked("W"));
        module().Port.AxisIndex = axis;
        prm().CmdRW_Click(1);
        EXPECT_FALSE(prm().CmdRW[1]->isEnabled());
    }
}

TEST_F(PrmWritTransferTest, RomVersionCheck) {
    identifyDrive("DF"); // ROM 2.23
    readAll();
    setText(27, " 7");
    // F in parameter 68 serves as the counterpart: ROM 2.23 supports it, so the box must name
    // parameter 27 alone.
    setText(68, "F");
    clearSent();

    env.boxes.expect(QStringLiteral("パラメータ27：原点復帰方式"), MsgAnswer::Cancel);
    prm().CmdRW_Click(1);
    // Cancel leaves the unsupported value in its field and writes nothing.
    EXPECT_EQ(text(27), " 7");
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    const auto& box = env.boxes.shown().last();
    EXPECT_FALSE(box.text.contains(QStringLiteral("パラメータ68"))) << "ROM 2.23 takes parameter 68";
    EXPECT_EQ(box.title, QStringLiteral("ソフトウェアバージョンによる制限"));

    env.boxes.expect(QStringLiteral("パラメータ27：原点復帰方式"), MsgAnswer::Ok);
    prm().CmdRW_Click(1);
    // Ok replaces the unsupported value with 0 before the write goes on, and parameter 68 keeps
    // its F.
    EXPECT_EQ(text(27), "0");
    EXPECT_EQ(text(68), "F");
    EXPECT_EQ(link().Exchange().TicksBeforeTimeOut(), 4);
    EXPECT_TRUE(answer(Reply("S;0;0;0;0"))
                    .startsWith("\x02"
                                "00;W;00;"));
}

TEST_F(PrmWritTransferTest, WriteWaitsForIdentificationOnce) {
    identifyDrive();
    readAll();
    module().Transfer.XferBlock = 1; // left behind by an earlier write
    // A silent time-out leaves the drive unidentified.
    answer(Reply("S;0;0;0;0"));
    // The status poll now in flight gets no reply, so the link goes back to asking for the
    // identification.
    tick(31);
    transmit();
    ASSERT_EQ(lastSent(), Frame("CND"));
    clearSent();

    prm().CmdRW_Click(1);
    EXPECT_TRUE(buttonsEnabled(false, false, false));
    // The click cannot send anything yet, so the write is remembered and the identification reply
    // starts it.
    EXPECT_TRUE(module().Transfer.WriteAfterCnd);
    // The write must begin at block 00 although XferBlock still said 1.
    EXPECT_TRUE(answer(Reply("CND;" + kWholeCnd))
                    .startsWith("\x02"
                                "00;W;00;"));
    // The mark is cleared as the write starts, or the next identification reply would write the
    // parameters a second time.
    EXPECT_FALSE(module().Transfer.WriteAfterCnd);
    answer(Reply("W"));
    answer(Reply("W"));
    EXPECT_EQ(answer(Reply("CND;" + kWholeCnd)), Frame("S")) << "a later identification writes nothing";
    EXPECT_EQ(commandWords(), (QList<QByteArray>{"W", "W", "S", "S"}));
}

TEST_F(PrmWritTransferTest, AWriteWaitingForASilentDriveAsksRetryOrCancel) {
    identifyDrive();
    readAll();
    answer(Reply("S;0;0;0;0"));
    tick(31);
    transmit();
    ASSERT_EQ(lastSent(), Frame("CND"));
    prm().CmdRW_Click(1);
    ASSERT_TRUE(module().Transfer.WriteAfterCnd);
    // Retry asks the drive again; Cancel frees the editor, with nothing written.
    env.boxes.expect(QStringLiteral("通信に失敗しました"), MsgAnswer::Retry);
    tick(31);
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("CND"));
    EXPECT_TRUE(buttonsEnabled(false, false, false));
    env.boxes.expect(QStringLiteral("通信に失敗しました"), MsgAnswer::Cancel);
    tick(31);
    EXPECT_FALSE(module().Transfer.WriteAfterCnd);
    // The earlier read still counts, so Cancel makes Write available again and not just Read and
    // the file button.
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    ASSERT_TRUE(transmit());
    // Cancel drops the write but not the search for the drive, so the identification is asked
    // again.
    EXPECT_EQ(lastSent(), Frame("CND"));
    answer(Reply("CND;" + kWholeCnd));
    EXPECT_FALSE(commandWords().contains("W"));
}

TEST_F(PrmWritTransferTest, WaitingWriteIsDroppedWhenTheAxisChanges) {
    identifyDrive();
    readAll();
    answer(Reply("S;0;0;0;0"));
    tick(31);
    transmit();
    module().Port.AxisIndex = 15;
    prm().CmdRW_Click(1);
    EXPECT_TRUE(module().Transfer.WriteAfterCnd);
    titleBar().LblAxis_Click();
    titleBar().CmbAxis->setCurrentIndex(2);
    // 13 is the Return key, which confirms the axis chosen in the list.
    titleBar().CmbAxis_KeyDown(13);
    // The write was meant for the drive selected before, so a change of axis has to drop it
    // instead of carrying it over.
    EXPECT_FALSE(module().Transfer.WriteAfterCnd);
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    // The identification for the new axis follows; no write goes out.
    EXPECT_EQ(answer(Reply("CND;" + kWholeCnd)), Frame("CND", "02"));
    answer(Reply("CND;" + kWholeCnd));
    EXPECT_FALSE(commandWords().contains("W"));
}

TEST_F(PrmWritTransferTest, RunningTransfersNeverReachADriveSelectedMeanwhile) {
    identifyDrive();
    readAll();
    // Round 0 cuts a read short and round 1 a write, each with block 1 still unanswered.
    for (int button : {0, 1}) {
        module().Port.AxisIndex = 0;
        // The handler is called directly, so the second round can write although the read cut
        // short in the first one left the Write button disabled.
        prm().CmdRW_Click(button);
        answer(Reply("S;0;0;0;0"));
        answer(button == 0 ? ReadReply(BlockValues(0, 0)) : Reply("W")); // block 1 in flight
        titleBar().LblAxis_Click();
        titleBar().CmbAxis->setCurrentIndex(2);
        titleBar().CmbAxis_KeyDown(13);
        // The read cut short (the first round) has not read the parameters: Write waits for a
        // whole read.
        EXPECT_TRUE(buttonsEnabled(true, false, true)) << button;
        // The old drive's reply ends the exchange in flight and must not lead to another block.
        // The next frame asks the newly selected drive to identify itself.
        EXPECT_EQ(answer(button == 0 ? ReadReply(BlockValues(1, 0)) : Reply("W")), Frame("CND", "02"))
            << button;
        answer(Reply("CND;" + kWholeCnd));
        // Going back to axis 0 and identifying it again gives the next round the same start.
        titleBar().LblAxis_Click();
        titleBar().CmbAxis->setCurrentIndex(0);
        titleBar().CmbAxis_KeyDown(13);
        answer(Reply("S;0;0;0;0"));
        answer(Reply("CND;" + kWholeCnd));
    }
    // Frames to axis 02 may ask for its identity or status, but none may carry a parameter read or
    // write.
    for (const QByteArray& frame : sent())
        EXPECT_FALSE(frame.startsWith("\x02"
                                      "02;R") ||
                     frame.startsWith("\x02"
                                      "02;W"))
            << frame.toStdString();
}

TEST_F(PrmWritTransferTest, GoingOffLineEndsAWaitingWrite) {
    identifyDrive();
    readAll();
    answer(Reply("S;0;0;0;0"));
    tick(31);
    transmit();
    prm().CmdRW_Click(1);
    ASSERT_TRUE(module().Transfer.WriteAfterCnd);
    windows().portInp->ShowModal();
    // Confirming the port dialog with off-line ticked must release the waiting write. No
    // identification reply will come to start it, and the buttons would stay disabled.
    windows().portInp->ChkOffLine->setChecked(true);
    windows().portInp->CmdOKCancel_Click(0);
    EXPECT_FALSE(module().Transfer.WriteAfterCnd);
    EXPECT_EQ(module().Transfer.ParamXfer, 0);
    EXPECT_TRUE(buttonsEnabled(true, true, true));
}

TEST_F(PrmWritTransferTest, ReadClickedWhileTheDriveIsIdentifiedAgainGoesOnceItAnswers) {
    identifyDrive();
    answer(Reply("S;0;0;0;0"));
    tick(31); // silent time-out: the drive must be identified again
    transmit();
    prm().CmdRW_Click(0);
    EXPECT_FALSE(prm().CmdRW[0]->isEnabled());
    // Some other reply arrives first: the identification is asked again, and the read waits.
    EXPECT_EQ(answer(Reply("XX")), Frame("CND"));
    EXPECT_TRUE(buttonsEnabled(false, false, false));
    // The identification reply leads straight to the first block, without a second click.
    EXPECT_EQ(answer(Reply("CND;" + kWholeCnd)), Frame("R;00"));
    answer(ReadReply(BlockValues(0, 0)));
    answer(ReadReply(BlockValues(1, 0)));
    answer(ReadReply(BlockValues(2, 0)));
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    EXPECT_EQ(module().Transfer.ParamXfer, 0);
}

TEST_F(PrmWritTransferTest, DriverErrorDuringAReadAsksRetryOrCancel) {
    identifyDrive();
    prm().CmdRW_Click(0);
    answer(Reply("S;0;0;0;0"));
    answer(ReadReply(BlockValues(0, 0)));
    env.boxes.expect(QStringLiteral("通信エラーが発生しました"), MsgAnswer::Retry);
    // Retry asks for the block that failed and does not start again at block 00.
    EXPECT_EQ(answer(Reply("ERR")), Frame("R;01"));
    env.boxes.expect(QStringLiteral("通信エラーが発生しました"), MsgAnswer::Cancel);
    EXPECT_EQ(answer(Reply("ERR")), Frame("S"));
    // Block 0 has arrived but the read is incomplete, so Write stays off.
    EXPECT_TRUE(buttonsEnabled(true, false, true));
    EXPECT_EQ(env.boxes.shown().last().buttons, platform::MsgButtons::RetryCancel);
    // A late block reply after Cancel starts nothing.
    EXPECT_EQ(answer(ReadReply(BlockValues(1, 0))), Frame("S"));
}

TEST_F(PrmWritTransferTest, TimeOutDuringAWriteCancelledEnablesTheButtons) {
    identifyDrive();
    readAll();
    prm().CmdRW_Click(1);
    answer(Reply("S;0;0;0;0"));
    env.boxes.expect(QStringLiteral("通信に失敗しました"), MsgAnswer::Cancel);
    tick(31);
    // Cancelling the write does not undo the complete read before it, so Write stays available.
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    transmit();
    // After a time-out the drive counts as unidentified, so the identification comes before any
    // further poll.
    EXPECT_EQ(lastSent(), Frame("CND"));
}

TEST_F(PrmWritTransferTest, OffLineReadAndWriteOnlyShowTheMessage) {
    module().Port.OffLine = 1;
    env.boxes.expect(QStringLiteral("現在オフラインモードです。"), MsgAnswer::Ok);
    prm().CmdRW_Click(0);
    // Nothing has been read in this test, so Write is enabled by hand to stand for an editor that
    // could write.
    prm().CmdRW[1]->setEnabled(true);
    env.boxes.expect(QStringLiteral("現在オフラインモードです。"), MsgAnswer::Ok);
    prm().CmdRW_Click(1);
    // Both clicks end at the message, with no frame queued and no button disabled.
    EXPECT_TRUE(nextToSend().isEmpty());
    EXPECT_TRUE(buttonsEnabled(true, true, true));
    EXPECT_EQ(env.boxes.shown().first().title, QStringLiteral("オフライン"));
}

TEST_F(PrmWritTransferTest, PointTransfersRestWhileParametersMove) {
    identifyDrive();
    Tbl_Writ& points = *windows().tblWrit;
    const auto pointButtons = [&] {
        return QList<bool>{points.CmdRW[0]->isEnabled(), points.CmdRW[1]->isEnabled(),
                           points.CmdRW[2]->isEnabled(), points.CmdRW[3]->isEnabled(),
                           points.CmdFlash->isEnabled()};
    };
    // The two states differ on purpose: a release that simply enabled the five buttons would fail
    // the later comparisons.
    const QList<bool> idle{true, false, true, false, true};
    ASSERT_EQ(pointButtons(), idle);

    prm().CmdRW_Click(0);
    EXPECT_EQ(pointButtons(), QList<bool>(5, false)) << "during a read";
    answer(Reply("S;0;0;0;0"));
    answer(ReadReply(BlockValues(0, 0)));
    answer(ReadReply(BlockValues(1, 0)));
    answer(ReadReply(BlockValues(2, 0)));
    EXPECT_EQ(pointButtons(), idle) << "each keeps its own state";

    prm().CmdRW_Click(1);
    EXPECT_EQ(pointButtons(), QList<bool>(5, false)) << "during a write";
    answer(Reply("S;0;0;0;0"));
    env.boxes.expect(QStringLiteral("通信エラーが発生しました"), MsgAnswer::Cancel);
    answer(Reply("ERR"));
    // A cancelled transfer has to release the point editor too, not just one that ran to its end.
    EXPECT_EQ(pointButtons(), idle) << "after a cancelled write";
}

// A user who reads each box for a while: the supervisor ticks on while it is up.
class PrmWritSlowUserTest : public PrmWritTransferTest {
protected:
    // Shares the fixture's slow user, whose whileShown hook runs while a box is up.
    testing_support::SlowUserBoxes& boxes = env.slowUser;
};

TEST_F(PrmWritSlowUserTest, BoxesAskedWhileTheLinkWaitsForTheEditorDoNotTimeTheDriveOut) {
    identifyDrive("DF"); // ROM 2.23
    readAll();
    setText(27, " 7");
    answer(Reply("S;0;0;0;0"));
    tick(31); // silent time-out: the write waits for the identification
    transmit();
    prm().CmdRW_Click(1);
    // 40 ticks pass during each box, more than the 31 that are enough for a time-out elsewhere in
    // these tests.
    boxes.whileShown = [this] { tick(40); };

    // The caution comes up inside the identification reply; nothing is in flight meanwhile.
    env.boxes.expect(QStringLiteral("パラメータ27：原点復帰方式"), MsgAnswer::Ok);
    EXPECT_TRUE(answer(Reply("CND;2;DF;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5"))
                    .startsWith("\x02"
                                "00;W;00;"));
    // The ticks during the box must not count as silence of the drive, or the write just confirmed
    // would lose its identification.
    EXPECT_TRUE(module().Drive.Identified);
    answer(Reply("W"));
    answer(Reply("W"));

    // The failure box of a block that keeps coming back damaged comes up inside its reply.
    prm().CmdRW_Click(0);
    answer(Reply("S;0;0;0;0"));
    for (int i = 0; i < 2; ++i)
        answer(ReadReply(BlockValues(0, 0), QByteArray("1")));
    env.boxes.expect(QStringLiteral("通信エラーが発生しました"), MsgAnswer::Retry);
    // The sum field "1" does not fit the block. Two such replies are asked again silently, the
    // third opens the box, and Retry then requests the same block.
    EXPECT_EQ(answer(ReadReply(BlockValues(0, 0), QByteArray("1"))), Frame("R;00"));
    EXPECT_TRUE(module().Drive.Identified);
}

TEST_F(PrmWritTransferTest, VanishedPortEndsATransferWhoseRequestWentWithIt) {
    identifyDrive();
    prm().CmdRW_Click(0);
    answer(Reply("S;0;0;0;0"));
    ASSERT_EQ(answer(ReadReply(BlockValues(0, 0))), Frame("R;01"));
    env.boxes.expect(QStringLiteral("デバイスがありません"), platform::MsgAnswer::Ok);
    env.serial.backend(0).vanish(); // the USB adapter is pulled and plugged in again
    tick();
    // The reopened port starts with the identification, and the request for block 1 is not
    // repeated.
    ASSERT_TRUE(transmit());
    EXPECT_EQ(lastSent(), Frame("CND"));
    // The answer to that request can no longer arrive, so the read has to end here. Otherwise the
    // buttons would stay disabled.
    EXPECT_EQ(module().Transfer.ParamXfer, 0);
    EXPECT_TRUE(buttonsEnabled(true, false, true));
    // After the identification the status polls go on, and the read that was cut off does not
    // resume.
    EXPECT_EQ(answer(Reply("CND;" + kWholeCnd)), Frame("S"));
}

TEST_F(PrmWritTransferTest, StrayBlockRepliesStartNothing) {
    identifyDrive();
    // No read is running, so a block that decodes well must neither reach the fields nor trigger a
    // request for the next one.
    EXPECT_EQ(answer(ReadReply(BlockValues(0, 9))), Frame("S"));
    EXPECT_EQ(text(1), "0");
    // The same holds for a write acknowledgement that nobody waits for: it must not send a block.
    EXPECT_EQ(answer(Reply("W")), Frame("S"));
}

} // namespace
} // namespace torvex2
