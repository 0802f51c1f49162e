// The waveform monitor in the whole program: its texts and lists, the trigger request built from
// them, a capture block by block, the marker and arrows as the user moves them, the pictures and
// the wave files as a user and a driver see them.
#include "Torvex2Fixture.h"
#include "gen2/program/MDItbl.h"
#include "gen2/protocol/WaveFile.h"
#include "gen2/windows/HMon.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QtEndian>

namespace {

using namespace torvex2;
using platform::MsgAnswer;

// A "T" reply of block `block` whose sample j has status j, CH2 100 + j and CH1 `ch1` + j.
QByteArray BlockReply(int block, int ch1 = 0) {
    // Numbers travel in hex, and a sample's fields go out as status, CH2, CH1, so CH1 is the last
    // of the three.
    QByteArray text = "T;" + QByteArray::number(block, 16);
    for (int j = 0; j < 16; ++j)
        text += ';' + QByteArray::number(j, 16) + ';' + QByteArray::number(100 + j, 16) + ';' +
                QByteArray::number(ch1 + j, 16);
    return Reply(text);
}

// Drives the monitor through the whole program: a test sets controls or calls handlers, answers
// the frame on the line, and reads the result from the shared wave state, the pictures or the next
// frame.
class WaveMonitorTest : public Torvex2Fixture {
protected:
    // Windows and wave state belong to the fixture's program; the tests change them in place.
    HMon& hmon() { return *windows().hmon; }
    WaveCapture& wave() { return module().Wave; }

    // The multi-window area activates frames, not the widgets inside them, so the monitor's frame
    // has to be found first.
    void activateMonitor() {
        for (QMdiSubWindow* frame : windows().mdi->mdiArea->subWindowList())
            if (frame->widget() == &hmon()) windows().mdi->mdiArea->setActiveSubWindow(frame);
    }

    // Identifies the drive and runs the exchanges until the monitor's poll is on the wire.
    QByteArray firstTriggerPoll() {
        // The monitor is made active before the drive is identified. Once the status poll is
        // answered, the next frame is then the trigger poll, which is returned.
        activateMonitor();
        identify();
        transmit();
        return answer(Reply("S;0;0;0;0"));
    }

    // Hands the monitor one block as the reply to its poll, then the status poll.
    void deliver(const QByteArray& block) {
        // Trigger and status polls alternate. Answering both leaves the monitor's next poll on the
        // line, so calls can follow one another directly.
        answer(block);
        answer(Reply("S;0;0;0;0"));
    }

    QString path(const QString& name) const { return QDir(env.programFolder()).filePath(name); }
    // A file that can't be opened reads as empty, so a missing one fails the caller's check of its
    // size or content.
    QByteArray readFile(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The assertion leaves only this helper, not the test that called it; the test goes on after a
    // failed open.
    void writeFile(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(WaveMonitorTest, StartsWithItsTextsListsAndScales) {
    EXPECT_EQ(hmon().windowTitle(), "波形モニタ");
    EXPECT_EQ(hmon().CmbSrc[0]->currentText(), "速度");
    EXPECT_EQ(hmon().CmbSrc[1]->currentText(), "実効トルク");
    EXPECT_EQ(hmon().CmbScale[0]->count(), 8);
    EXPECT_EQ(hmon().CmbScale[1]->count(), 5);
    EXPECT_EQ(hmon().CmbScale[0]->currentText(), "100");
    EXPECT_EQ(hmon().CmbScale[1]->currentText(), "100");
    EXPECT_EQ(hmon().CmbScale[2]->currentText(), "50");
    // Channel scales are kept as 10 plus the entry, here entry 3 in both lists, while the time
    // scale is the bare entry. Sources use the same offset, so 13 is entry 3.
    EXPECT_EQ(wave().ScaleCode, (std::array<int, 3>{13, 13, 0}));
    EXPECT_EQ(wave().SourceCode, (std::array<int, 2>{10, 13}));
    EXPECT_EQ(hmon().LblScale[0]->text(), "分解能[rpm/div]");
    EXPECT_EQ(hmon().LblScale[1]->text(), "分解能[%/div]");
    EXPECT_EQ(hmon().LblScale[2]->text(), "分解能[ms/div]");
    EXPECT_EQ(hmon().CmbWave->currentText(), "前回＋今回");
    EXPECT_EQ(hmon().CmbEdje->currentText(), "＋方向立上");
    EXPECT_EQ(hmon().CmbStatus->count(), 11);
    EXPECT_EQ(hmon().CmbStatus->itemText(9), "OUT1") << "shown without its line break";
    EXPECT_EQ(hmon().CmdFile[0]->text(), "ﾌｧｲﾙを開く");
    EXPECT_EQ(hmon().FrameHzn->title(), "水平軸");
    EXPECT_EQ(hmon().CmdRun->toolTip(), "サンプリングを開始");
    EXPECT_EQ(wave().TrgPosition, 15);
    EXPECT_EQ(hmon().TrgViewLeft(), 1995);
    EXPECT_FALSE(hmon().PictYomitorichu->isVisibleTo(&hmon()));
    // Applying the texts again (as the start-up does) leaves the same state.
    hmon().ApplyLanguageTexts();
    // Filling the lists anew would lose the selection if it weren't put back; CH2 must not fall
    // back to the first kind and the longer scale list that comes with it.
    EXPECT_EQ(hmon().CmbSrc[1]->currentText(), "実効トルク");
    EXPECT_EQ(hmon().CmbScale[1]->currentText(), "100");
}

// Choosing a kind refills the scale list and its unit: the torque kinds have five entries, the
// others eight. The stored source code is 10 plus the kind.
TEST_F(WaveMonitorTest, ScaleListsFollowTheDataKind) {
    QComboBox& source = *hmon().CmbSrc[1];
    QComboBox& scale = *hmon().CmbScale[1];
    const struct {
        int kind;
        int entries;
        const char* unit;
    } kinds[] = {{0, 8, "分解能[rpm/div]"},
                 {1, 8, "分解能[rpm/div]"},
                 {2, 5, "分解能[%/div]"},
                 {3, 5, "分解能[%/div]"},
                 {4, 8, "分解能[pls/div]"}};
    for (const auto& k : kinds) {
        source.setCurrentIndex(k.kind);
        EXPECT_EQ(scale.count(), k.entries) << k.kind;
        EXPECT_EQ(hmon().LblScale[1]->text(), k.unit) << k.kind;
        EXPECT_EQ(wave().SourceCode[1], 10 + k.kind);
    }
    source.setCurrentIndex(3);
    scale.setCurrentIndex(4);
    source.setCurrentIndex(0);
    // Entry 4 reads "200" in the torque list and "250" in the speed list, so keeping the index
    // changes the value shown.
    EXPECT_EQ(scale.currentText(), "250") << "the index is kept";
    scale.setCurrentIndex(6);
    EXPECT_EQ(wave().ScaleCode[1], 16);
    source.setCurrentIndex(3);
    // With no entry to keep, the first is selected, and the stored code follows it from 16 to 10.
    EXPECT_EQ(scale.currentText(), "10") << "index 6 does not exist on five entries";
    EXPECT_EQ(wave().ScaleCode[1], 10);

    // A channel scale redraws its channel only; the time scale redraws nothing.
    wave().WaveSamples[1][0] = {400, 400};
    const QImage ch1 = hmon().Picture1[0]->Image();
    const QImage ch2 = hmon().Picture1[1]->Image();
    hmon().CmbScale[2]->setCurrentIndex(3);
    EXPECT_EQ(wave().ScaleCode[2], 3);
    EXPECT_EQ(hmon().Picture1[0]->Image(), ch1);
    EXPECT_EQ(hmon().Picture1[1]->Image(), ch2);
    hmon().CmbScale[1]->setCurrentIndex(2);
    EXPECT_EQ(hmon().Picture1[0]->Image(), ch1);
    EXPECT_NE(hmon().Picture1[1]->Image(), ch2);
}

// The first field packs the trigger source in the low bits, the edge times 8, the time scale times
// 32 and the run bit 0x80. For source 1, edge 3 and time scale 3 while running: 1 + 24 + 96 + 128
// = 0xF9. Then come the position, the status number and the two source codes, all in hex; status
// entries 8 to 10 are sent as 10 to 12.
TEST_F(WaveMonitorTest, TheTriggerPollCarriesTheSettings) {
    EXPECT_EQ(firstTriggerPoll(), Frame("T;0;F;0;A;D"));
    const struct {
        int trig, edge, time, status, src1, src2, position;
        bool run;
        QByteArray request;
    } cases[] = {
        {3, 2, 1, 7, 4, 1, 30, false, "T;33;1E;7;E;B"},
        {1, 3, 3, 8, 2, 0, 0, true, "T;F9;0;10;C;A"},
        {0, 0, 0, 10, 0, 3, 16, true, "T;80;10;12;A;D"},
    };
    for (const auto& c : cases) {
        hmon().CmbTrig->setCurrentIndex(c.trig);
        hmon().CmbEdje->setCurrentIndex(c.edge);
        hmon().CmbScale[2]->setCurrentIndex(c.time);
        hmon().CmbStatus->setCurrentIndex(c.status);
        hmon().CmbSrc[0]->setCurrentIndex(c.src1);
        hmon().CmbSrc[1]->setCurrentIndex(c.src2);
        // The position has no list to select from, so it is set directly in the state from which
        // the request is built.
        wave().TrgPosition = c.position;
        if (c.run)
            hmon().CmdRun_Click();
        else
            hmon().CmdCancel_Click();
        // The poll already on the line was built from the earlier settings. It and the status poll
        // must be answered before a request with the new ones goes out.
        answer(Reply("T;0"));
        EXPECT_EQ(answer(Reply("S;0;0;0;0")), Frame(c.request));
    }
}

// Follows one capture from Run to the picture. Blocks gather in trace 0, and only the last one
// shifts the history and draws; until then the capture shown stays untouched.
TEST_F(WaveMonitorTest, ACaptureBlockByBlock) {
    firstTriggerPoll();
    // What is current now becomes the previous capture at the end.
    wave().WaveSamples[1][5] = {-7, -8};
    hmon().CmdRun->click();
    EXPECT_EQ(hmon().LblJap->text(), "ﾄﾘｶﾞ待ち中");
    EXPECT_TRUE(hmon().PictYomitorichu->isVisibleTo(&hmon()));
    // The controls are locked while the capture runs, so its settings can't change half way
    // through.
    EXPECT_FALSE(hmon().PictEnable->isEnabled());
    EXPECT_FALSE(hmon().CmdRun->isEnabled());
    answer(Reply("T;0"));
    // The run bit appears only now, because the poll answered just before was already on the line
    // when Run was clicked.
    EXPECT_EQ(answer(Reply("S;0;0;0;0")), Frame("T;80;F;0;A;D"));
    deliver(Reply("T;0")); // still waiting for the trigger
    EXPECT_EQ(hmon().LblT->text(), "");

    const QImage before = hmon().Picture1[0]->Image();
    for (int block = 1; block <= 15; ++block) {
        deliver(BlockReply(block, block * 16));
        // Two asterisks stand for one block, so fifteen blocks make the 30 characters measured
        // below.
        EXPECT_EQ(hmon().LblT->text(), QString(2 * block, u'*'));
    }
    EXPECT_EQ(hmon().LblEng->text(), "Triggered...");
    EXPECT_EQ(hmon().LblJap->text(), "波形データを読み取り中 . . . . . .");
    // Sample 17 is the second sample of block 2: CH1 is 32 + 1 = 33, CH2 100 + 1 = 101 and the
    // status 1.
    EXPECT_EQ(wave().WaveSamples[0][17][0], 33);
    EXPECT_EQ(wave().WaveSamples[0][17][1], 101);
    EXPECT_EQ(wave().StatusSamples[0][17], 1);
    EXPECT_EQ(wave().CaptureRun, 1);
    EXPECT_EQ(hmon().Picture1[0]->Image(), before) << "nothing is drawn before the last block";
    // The panel shows its texts whole, the 30 characters of progress included.
    hmon().show();
    // The layout has to run before widths are compared; until then the labels may still have the
    // size of earlier texts.
    QApplication::processEvents();
    for (QLabel* label : {hmon().LblJap, hmon().LblEng, hmon().LblT})
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()))
            << label->text().toStdString();
    // With the variable set to a folder, a picture of the panel is saved there; no check depends
    // on it.
    if (const QByteArray dir = qgetenv("TORVEX_GRAB_DIR"); !dir.isEmpty())
        hmon().grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("hmon-receiving.png"));
    EXPECT_EQ(wave().WaveSamples[1][5][0], -7);

    // Only the block is answered here, not the status poll after it, so that the next trigger
    // request can be checked at the end.
    answer(BlockReply(16, 256));
    EXPECT_EQ(wave().CaptureRun, 0);
    EXPECT_FALSE(hmon().PictYomitorichu->isVisibleTo(&hmon()));
    EXPECT_TRUE(hmon().PictEnable->isEnabled());
    EXPECT_EQ(wave().WaveSamples[2][5][0], -7) << "the current capture became the previous one";
    // Sample 5 lies in block 1, whose CH1 starts at 16, hence 21. Sample 255 ends block 16: 256 +
    // 15 = 271.
    EXPECT_EQ(wave().WaveSamples[1][5][0], 21);
    EXPECT_EQ(wave().WaveSamples[1][255][0], 271);
    EXPECT_NE(hmon().Picture1[0]->Image(), before);
    EXPECT_EQ(answer(Reply("S;0;0;0;0")), Frame("T;0;F;0;A;D")) << "the run bit is cleared";
}

// Cancel unlocks the panel without waiting for the drive. A block already on its way then meets no
// running capture: it still goes into trace 0, but raises no message.
TEST_F(WaveMonitorTest, CancelEndsTheWaitAtOnce) {
    firstTriggerPoll();
    hmon().CmdRun->click();
    deliver(Reply("T;0"));
    hmon().CmdCancel->click();
    EXPECT_EQ(wave().CaptureRun, 0);
    EXPECT_FALSE(hmon().PictYomitorichu->isVisibleTo(&hmon()));
    EXPECT_TRUE(hmon().PictEnable->isEnabled());
    deliver(BlockReply(3, 40)); // a block that still arrives is stored
    // Block 3 starts at sample 32, which takes the first CH1 value, 40.
    EXPECT_EQ(wave().WaveSamples[0][32][0], 40);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

// A capture that loses or gets a damaged block on the way: what arrives before it, and the reply
// that spoils it.
struct SpoiledCapture {
    const char* name;
    // Zero means that the spoiler is the very first block to arrive.
    int goodBlocks; // blocks 1 to goodBlocks arrive whole first
    QByteArray spoiler;
};

class WaveMonitorSpoiledCaptureTest : public WaveMonitorTest,
                                      public ::testing::WithParamInterface<SpoiledCapture> {};

// Each spoiler must end the capture at once with a single message, leave both older traces and the
// picture as they were, clear the run bit, and allow a new Run to succeed.
TEST_P(WaveMonitorSpoiledCaptureTest, EndsTheCaptureTellsTheUserAndKeepsTheCaptureShown) {
    firstTriggerPoll();
    // The capture shown and the one before it.
    wave().WaveSamples[1][5] = {-7, -8};
    wave().WaveSamples[2][5] = {-9, -10};
    // The samples were written straight into the state, so the channel must be drawn before its
    // picture can serve as the reference.
    hmon().DrawChannelTrace(0);
    const QImage shown = hmon().Picture1[0]->Image();

    hmon().CmdRun->click();
    for (int block = 1; block <= GetParam().goodBlocks; ++block)
        deliver(BlockReply(block, 300));
    // The answer to the message has to be waiting beforehand, because the box opens while the
    // reply is being handled.
    env.boxes.expect(QStringLiteral("波形データの一部を受信できませんでした。"), MsgAnswer::Ok);
    answer(GetParam().spoiler);
    ASSERT_EQ(env.boxes.shown().size(), 1);
    EXPECT_EQ(env.boxes.shown()[0].text,
              QStringLiteral("波形データの一部を受信できませんでした。\r\nもう一度Runを押して下さい。"));
    EXPECT_EQ(env.boxes.shown()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_EQ(wave().CaptureRun, 0);
    EXPECT_FALSE(hmon().PictYomitorichu->isVisibleTo(&hmon()));
    EXPECT_TRUE(hmon().PictEnable->isEnabled()) << "Run can be clicked again";
    // The request after the spoiler already carries 0 in its first field instead of 80.
    EXPECT_EQ(answer(Reply("S;0;0;0;0")), Frame("T;0;F;0;A;D")) << "the drive is told to stop";

    // Whatever else of it still comes completes nothing.
    for (int block = GetParam().goodBlocks + 2; block <= 16; ++block)
        deliver(BlockReply(block, 300));
    // Block 16 has arrived by now, but with a block missing and no capture running it neither
    // shifts the history nor draws.
    EXPECT_EQ(wave().WaveSamples[1][5][0], -7) << "the capture shown stays";
    EXPECT_EQ(wave().WaveSamples[2][5][0], -9) << "and so does the one before it";
    EXPECT_EQ(hmon().Picture1[0]->Image(), shown);
    EXPECT_EQ(env.boxes.shown().size(), 1);

    // Run again: a whole capture arrives and is shown.
    hmon().CmdRun->click();
    // The new Run starts from block 1 again and needs all sixteen. The capture it replaces, with
    // -7 in sample 5, becomes the previous one, and the -9 of the one before drops out.
    for (int block = 1; block <= 16; ++block)
        deliver(BlockReply(block, 500));
    EXPECT_EQ(wave().WaveSamples[1][5][0], 505);
    EXPECT_EQ(wave().WaveSamples[2][5][0], -7);
    EXPECT_NE(hmon().Picture1[0]->Image(), shown);
}

// Block 5 as a reply cut after `fields` of its 49 fields.
QByteArray CutBlock(int fields) {
    // The four leading bytes and the closing one of the frame are cut off, which leaves the
    // command word and its fields. Since the word is kept too, fields + 1 parts remain: 48 drops
    // only the last sample value, 0 leaves the word alone.
    const QByteArray whole = BlockReply(5, 300);
    const QByteArray text = whole.mid(4, whole.size() - 5);
    return Reply(text.split(';').mid(0, fields + 1).join(';'));
}

// Block `block` with one field replaced by `field`.
QByteArray BlockWithField(int block, int index, const QByteArray& field) {
    const QByteArray whole = BlockReply(block, 300);
    QList<QByteArray> parts = whole.mid(4, whole.size() - 5).split(';');
    // Part 0 is the command word, so field 0, the block number, is part 1, and field 48 is the CH1
    // value of the block's last sample.
    parts[index + 1] = field;
    return Reply(parts.join(';'));
}

// The spoilers fall into two groups: whole blocks whose number is not the next one or lies outside
// 1 to 16, and replies to block 5 with a field lost, added, emptied or not in hex. Number 0
// followed by samples counts as damaged, unlike a plain "T;0".
INSTANTIATE_TEST_SUITE_P(
    LostOrDamagedBlocks, WaveMonitorSpoiledCaptureTest,
    ::testing::Values(SpoiledCapture{"LostBlock", 4, BlockReply(6, 300)},
                      SpoiledCapture{"LostFirstBlock", 0, BlockReply(2, 300)},
                      SpoiledCapture{"LostLastBlock", 14, BlockReply(16, 300)},
                      SpoiledCapture{"CutBeforeItsLastSample", 4, CutBlock(48)},
                      SpoiledCapture{"CutToItsNumber", 4, CutBlock(0)},
                      SpoiledCapture{"BadCharacterInTheNumber", 4, BlockWithField(5, 0, "5\x7F")},
                      SpoiledCapture{"NumberZero", 4, BlockReply(0, 300)},
                      SpoiledCapture{"NumberSeventeen", 4, BlockReply(17, 300)},
                      SpoiledCapture{"BadCharacterInASample", 4, BlockWithField(5, 20, "1j")},
                      SpoiledCapture{"EmptySample", 4, BlockWithField(5, 48, "")},
                      SpoiledCapture{"FieldTooMany", 4, Reply(BlockReply(5, 300).mid(4).chopped(1) + ";1")}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a running capture, a block out of order or a cut reply ends nothing and so needs no
// message. What came before Run doesn't count against the capture started afterwards either.
TEST_F(WaveMonitorTest, NothingToReportAndBlocksOutsideACaptureAskNothing) {
    firstTriggerPoll();
    // While no capture is requested the drive answers "T;0"; a damaged reply then spoils nothing.
    for (const QByteArray& spoiler : {Reply("T;0"), BlockReply(6, 300), CutBlock(30), Reply("T;0;")})
        deliver(spoiler);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
    hmon().CmdRun->click();
    deliver(Reply("T;0")); // still waiting for the trigger
    // "T;0" during a capture means that the trigger hasn't come yet, so the wait goes on.
    EXPECT_EQ(wave().CaptureRun, 1);
    EXPECT_TRUE(env.boxes.shown().isEmpty());
}

// Run puts both sources back to their first selections, speed on CH1 and effective torque on CH2,
// whatever the user had chosen. The ROM number is sent in hex: DD is 221.
TEST_F(WaveMonitorTest, RunOnAnOlderDriveResetsTheDataKinds) {
    activateMonitor();
    identify("2;DD;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5"); // ROM 2.21
    hmon().CmbSrc[0]->setCurrentIndex(4);
    hmon().CmbSrc[1]->setCurrentIndex(1);
    hmon().CmdRun_Click();
    EXPECT_EQ(hmon().CmbSrc[0]->currentIndex(), 0);
    EXPECT_EQ(hmon().CmbSrc[1]->currentIndex(), 3);
}

TEST_F(WaveMonitorTest, TriggerMarkerFollowsClicksDragsAndKeys) {
    // The handler counts from the strip's left edge at 780, so this is 10 twips right of the
    // marker's edge: from 15 to the next odd position, 17.
    hmon().LblCursor1_MouseDown(1995 - 780 + 10);
    EXPECT_EQ(wave().TrgPosition, 17);
    EXPECT_EQ(hmon().TrgViewLeft(), 2145);
    // The state is in twips and the widget in pixels, 15 twips to a pixel: 2145 / 15 = 143.
    EXPECT_EQ(hmon().LblTrgView->x(), 2145 / 15);
    hmon().LblCursor1_MouseDown(0);
    EXPECT_EQ(wave().TrgPosition, 15);
    // Key codes 37 and 39 are the left and right arrows. They move by one position, where a click
    // on the strip jumps to the next odd one; other keys change nothing.
    hmon().TxtDummy1_KeyDown(39);
    EXPECT_EQ(wave().TrgPosition, 16);
    hmon().TxtDummy1_KeyDown(65);
    EXPECT_EQ(wave().TrgPosition, 16);
    for (int i = 0; i < 20; ++i)
        hmon().TxtDummy1_KeyDown(37);
    // Twenty steps down from 16 stop at 0 instead of going negative.
    EXPECT_EQ(wave().TrgPosition, 0);
    EXPECT_EQ(hmon().TrgViewLeft(), 870);

    // Dragged by 500 twips from the middle of the marker and dropped: (1370 - 1995) / 75 + 15.
    hmon().LblTrgView_MouseMove(Qt::LeftButton, 128 + 500);
    EXPECT_EQ(hmon().TrgViewLeft(), 1370);
    // Movement without the left button is ignored, so passing over the marker doesn't drag it.
    hmon().LblTrgView_MouseMove(Qt::NoButton, 900);
    EXPECT_EQ(hmon().TrgViewLeft(), 1370);
    hmon().LblTrgView_MouseUp(Qt::LeftButton);
    // The quotient is -8.33, which gives 6.67 and rounds to 7. The drop then moves the marker onto
    // that position's exact place, 870 + 7 * 75 = 1395.
    EXPECT_EQ(wave().TrgPosition, 7);
    EXPECT_EQ(hmon().TrgViewLeft(), 1395);

    // The strip is highlighted while its hidden box has the focus.
    hmon().TxtDummy1_GotFocus();
    EXPECT_TRUE(hmon().LblCursor1->autoFillBackground());
    hmon().TxtDummy1_LostFocus();
    EXPECT_FALSE(hmon().LblCursor1->autoFillBackground());
}

TEST_F(WaveMonitorTest, ZeroArrowsMoveTheirChannelsZeroLine) {
    wave().WaveSamples[1][0] = {0, 0};
    // One twip below the arrow's top, counted from the strip's top at 300, is a click below: 0
    // goes to the even value 2, and the arrow to 1380 + 150.
    hmon().LblCursor2_MouseDown(0, 1380 - 300 + 1);
    EXPECT_EQ(wave().ZeroPos[0], 2);
    EXPECT_EQ(hmon().ZeroArrowTop(0), 1530);
    // Keys 38 and 40 are up and down. Up lowers the value by one, because values grow downwards.
    hmon().Picture1_KeyDown(0, 38);
    EXPECT_EQ(wave().ZeroPos[0], 1);
    // The third picture shows the status trace, which has no zero arrow, so the key must leave the
    // channels' values alone.
    hmon().Picture1_KeyDown(2, 38);
    EXPECT_EQ(wave().ZeroPos[0], 1);
    const QImage ch1 = hmon().Picture1[0]->Image();
    const QImage ch2 = hmon().Picture1[1]->Image();
    hmon().Picture1_KeyDown(1, 40);
    EXPECT_EQ(wave().ZeroPos[1], 1);
    EXPECT_EQ(hmon().ZeroArrowTop(1), 3855);
    // Only the channel whose arrow moved is drawn again.
    EXPECT_EQ(hmon().Picture1[0]->Image(), ch1);
    EXPECT_NE(hmon().Picture1[1]->Image(), ch2);

    // Dragged 100 twips up from the arrow's middle and dropped: (3755 - 3750) / 75 rounds to 0.
    hmon().LblZero_MouseMove(1, Qt::LeftButton, 128 - 100);
    // From 3855, where value 1 had placed it: 3855 + 28 - 128 = 3755.
    EXPECT_EQ(hmon().ZeroArrowTop(1), 3755);
    hmon().LblZero_MouseUp(1, Qt::LeftButton);
    EXPECT_EQ(wave().ZeroPos[1], 0);
    // The drop puts the arrow at 3780, the place for 0, and not back at the 3750 from which
    // dropped places are read.
    EXPECT_EQ(hmon().ZeroArrowTop(1), 3780);
    for (int i = 0; i < 20; ++i)
        hmon().Picture1_KeyDown(1, 38);
    EXPECT_EQ(wave().ZeroPos[1], -15);
}

// The previous capture is the only trace drawn in pure red, so looking for that colour tells
// whether it is shown.
TEST_F(WaveMonitorTest, DisplayChoiceDrawsTheCurrentTraceOnlyOrBoth) {
    const QRgb red = qRgb(255, 0, 0);
    const auto hasRed = [&](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == red) return true;
        return false;
    };
    EXPECT_TRUE(hasRed(hmon().Picture1[0]->Image()));
    EXPECT_TRUE(hasRed(hmon().Picture1[2]->Image()));
    // A click on the picture button steps the list beside it, and the button's picture follows the
    // entry.
    hmon().ImgWave_Click();
    EXPECT_EQ(hmon().CmbWave->currentText(), "今回");
    EXPECT_EQ(hmon().ImgWave->Bitmap(), 121);
    EXPECT_FALSE(hasRed(hmon().Picture1[0]->Image()));
    EXPECT_FALSE(hasRed(hmon().Picture1[1]->Image()));
    EXPECT_FALSE(hasRed(hmon().Picture1[2]->Image()));
    // The edge list has four entries, so four clicks lead back to the first.
    for (int i = 0; i < 4; ++i)
        hmon().ImgEdje_Click();
    EXPECT_EQ(hmon().CmbEdje->currentIndex(), 0);
    EXPECT_EQ(hmon().ImgEdje->Bitmap(), 110);
}

// The pictures must come back from what was already drawn, not from the drive: hiding and resizing
// the window may neither lose the trace nor cause a request.
TEST_F(WaveMonitorTest, TracesAreKeptAcrossHidingAndResizing) {
    firstTriggerPoll();
    hmon().CmdRun->click();
    for (int block = 1; block <= 16; ++block)
        deliver(BlockReply(block, 200));
    const QImage drawn = hmon().Picture1[0]->grab().toImage();
    QMdiSubWindow* frame = windows().mdi->mdiArea->currentSubWindow();
    frame->showMinimized();
    frame->showNormal();
    frame->resize(frame->size() + QSize(40, 30));
    // Cleared after the resizing, so the final check covers the repainting alone.
    clearSent();
    EXPECT_EQ(hmon().Picture1[0]->grab().toImage(), drawn);
    EXPECT_TRUE(sent().isEmpty());
}

// Each setting is moved off its starting value before saving and changed again before opening, so
// a setting that the file failed to carry would be noticed.
TEST_F(WaveMonitorTest, SavedFileOpensBackWithItsSettingsAndTheShownCaptureBecomesPrevious) {
    for (int s = 0; s < 256; ++s)
        wave().WaveSamples[1][std::size_t(s)] = {std::int16_t(s), std::int16_t(-s)};
    // The source goes before the scale, because choosing a kind refills the scale list; entry 7
    // exists only in an eight-entry list.
    hmon().CmbSrc[0]->setCurrentIndex(4);
    hmon().CmbScale[0]->setCurrentIndex(7);
    hmon().CmbSrc[1]->setCurrentIndex(2);
    hmon().CmbScale[1]->setCurrentIndex(4);
    hmon().CmbScale[2]->setCurrentIndex(2);
    hmon().CmbTrig->setCurrentIndex(3);
    hmon().CmbEdje->setCurrentIndex(2);
    hmon().CmbStatus->setCurrentIndex(9);
    hmon().TxtDummy1_KeyDown(39);
    hmon().Picture1_KeyDown(0, 40);
    hmon().Picture1_KeyDown(1, 38);
    // The dialog's answer must be queued first, since the click opens the dialog and uses the
    // answer before it returns.
    env.dialogs.answer(path("w.wva"));
    hmon().CmdFile[1]->click();
    const QByteArray saved = readFile("w.wva");
    ASSERT_EQ(saved.size(), 1576);
    // Words 768 to 778 in order: trigger source 3, edge 2, position 16, time scale 2, scale codes
    // 17 and 14, zero positions 1 and -1, status 9, source codes 14 and 12.
    EXPECT_EQ(
        saved.mid(2 * 768, 22),
        QByteArray("\x03\x00\x02\x00\x10\x00\x02\x00\x11\x00\x0E\x00\x01\x00\xFF\xFF\x09\x00\x0E\x00\x0C\x00",
                   22));
    EXPECT_EQ(env.dialogs.requests().back().filter, "Wave File (*.wva)|*.wva");

    // Everything changed, then the file opened again.
    for (auto& sample : wave().WaveSamples[1])
        sample = {9, 9};
    hmon().CmbSrc[0]->setCurrentIndex(0);
    hmon().CmbScale[0]->setCurrentIndex(0);
    hmon().CmbSrc[1]->setCurrentIndex(3);
    hmon().CmbScale[2]->setCurrentIndex(0);
    hmon().CmbTrig->setCurrentIndex(0);
    hmon().CmbEdje->setCurrentIndex(0);
    hmon().CmbStatus->setCurrentIndex(0);
    // These keys undo the earlier ones: the position returns to 15 and both zero positions to 0.
    hmon().TxtDummy1_KeyDown(37);
    hmon().Picture1_KeyDown(0, 38);
    hmon().Picture1_KeyDown(1, 40);
    env.dialogs.answer(path("w.wva"));
    hmon().CmdFile[0]->click();
    EXPECT_EQ(wave().WaveSamples[1][100][0], 100);
    EXPECT_EQ(wave().WaveSamples[1][100][1], -100);
    // Opening a file shifts the history as a finished capture does, so the 9s that were on show
    // are now the previous trace.
    EXPECT_EQ(wave().WaveSamples[2][100][0], 9);
    EXPECT_EQ(hmon().CmbSrc[0]->currentIndex(), 4);
    EXPECT_EQ(hmon().CmbScale[0]->currentText(), "2500");
    EXPECT_EQ(hmon().CmbSrc[1]->currentIndex(), 2);
    EXPECT_EQ(hmon().CmbScale[1]->currentText(), "200");
    EXPECT_EQ(hmon().CmbScale[2]->currentText(), "200");
    EXPECT_EQ(hmon().CmbTrig->currentIndex(), 3);
    EXPECT_EQ(hmon().CmbEdje->currentIndex(), 2);
    // The edge button's picture number is 110 plus the list entry.
    EXPECT_EQ(hmon().ImgEdje->Bitmap(), 112);
    EXPECT_EQ(hmon().CmbStatus->currentIndex(), 9);
    EXPECT_EQ(wave().TrgPosition, 16);
    // Marker and arrows follow the loaded values: 870 + 16 * 75 = 2070, and for CH2's arrow 3780 -
    // 75 = 3705.
    EXPECT_EQ(hmon().TrgViewLeft(), 2070);
    EXPECT_EQ(wave().ZeroPos, (std::array<int, 2>{1, -1}));
    EXPECT_EQ(hmon().ZeroArrowTop(1), 3705);
    EXPECT_EQ(wave().ScaleCode, (std::array<int, 3>{17, 14, 2}));
    EXPECT_EQ(wave().SourceCode, (std::array<int, 2>{14, 12}));
}

// Older codes are translated on opening, differently for each channel: 3 on CH1 and 0 on CH2 both
// lead to entry 4. The state then holds the newer code 14, so the next save writes the newer form.
TEST_F(WaveMonitorTest, OlderFilesMapTheirScales) {
    QByteArray bytes = EncodeWaveFile(WaveCapture{}, 0, 0, 0);
    qToLittleEndian<std::int16_t>(3, bytes.data() + 2 * 772);
    qToLittleEndian<std::int16_t>(0, bytes.data() + 2 * 773);
    writeFile("old.wva", bytes);
    env.dialogs.answer(path("old.wva"));
    hmon().CmdFile_Click(0);
    EXPECT_EQ(hmon().CmbScale[0]->currentText(), "250");
    EXPECT_EQ(hmon().CmbScale[1]->currentText(), "200");
    EXPECT_EQ(wave().ScaleCode[0], 14);
    EXPECT_EQ(wave().ScaleCode[1], 14);
}

// A file is checked whole before anything is taken from it; otherwise one that turns out bad half
// way would leave a mixture of old and new settings.
TEST_F(WaveMonitorTest, ARefusedFileChangesNothingAndTheDialogComesBack) {
    wave().WaveSamples[1][3] = {5, 6};
    wave().WaveSamples[2][3] = {7, 8};
    const QImage ch1 = hmon().Picture1[0]->Image();
    QByteArray badSetting = EncodeWaveFile(WaveCapture{}, 0, 0, 0);
    // The status list ends at entry 10, so 11 is refused. The position 2 beside it is acceptable
    // by itself and shows, by staying unapplied, that nothing was taken over.
    qToLittleEndian<std::int16_t>(11, badSetting.data() + 2 * 776);
    qToLittleEndian<std::int16_t>(2, badSetting.data() + 2 * 770);
    // One byte too few and one too many: only exactly 1576 is accepted.
    writeFile("short.wva", QByteArray(1575, '\0'));
    writeFile("long.wva", QByteArray(1577, '\0'));
    writeFile("bad.wva", badSetting);
    for (const char* name : {"short.wva", "long.wva", "bad.wva"}) {
        env.dialogs.answer(path(name));
        env.boxes.expect(QStringLiteral("波形データのファイルではありません"), MsgAnswer::Ok);
    }
    env.dialogs.answer(std::nullopt);
    hmon().CmdFile_Click(0);
    // A single click opened all four dialogs: one after each of the three refusals, until the last
    // was cancelled.
    EXPECT_EQ(env.dialogs.requests().size(), 4);
    const auto& box = env.boxes.shown().front();
    EXPECT_EQ(box.text, path("short.wva") + "\r波形データのファイルではありません");
    EXPECT_EQ(box.title, "error");
    EXPECT_EQ(box.icon, platform::MsgIcon::Critical);
    EXPECT_EQ(wave().WaveSamples[1][3], (std::array<std::int16_t, 2>{5, 6}));
    EXPECT_EQ(wave().WaveSamples[2][3], (std::array<std::int16_t, 2>{7, 8}));
    EXPECT_EQ(wave().TrgPosition, 15);
    EXPECT_EQ(hmon().CmbStatus->currentIndex(), 0);
    EXPECT_EQ(hmon().Picture1[0]->Image(), ch1);

    // A missing file has a message and a title of its own, apart from those for a file with the
    // wrong content.
    env.dialogs.answer(path("missing.wva"));
    env.boxes.expect(QStringLiteral("ファイルが見つかりません。"), MsgAnswer::Ok);
    hmon().CmdFile_Click(0);
    EXPECT_EQ(env.boxes.shown().back().title, "エラー");
}

// The message names the chosen target, whatever the reason for the failure.
TEST_F(WaveMonitorTest, AFailedSaveIsReported) {
    // A folder that does not exist, and a name that is a folder: neither can take the file.
    QDir(env.programFolder()).mkdir("taken.wva");
    for (const QString& target : {path("no-such-folder/w.wva"), path("taken.wva")}) {
        env.dialogs.answer(target);
        env.boxes.expect(QStringLiteral("ファイルに書き込めませんでした"), MsgAnswer::Ok);
        hmon().CmdFile_Click(1);
        EXPECT_EQ(env.boxes.shown().back().text, target + "\rファイルに書き込めませんでした");
    }
    // The failed save must leave the folder of that name in place, not replace it.
    EXPECT_TRUE(QFileInfo(path("taken.wva")).isDir());

    // The CSV export reports a failed write with the same message as the normal save.
    env.dialogs.answer(path("no-such-folder/w.csv"));
    env.boxes.expect(QStringLiteral("ファイルに書き込めませんでした"), MsgAnswer::Ok);
    hmon().CmdFile_MouseUp(1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// The three calls that follow each miss one condition: Alt, the save button, or the right mouse
// button. None may open a dialog.
TEST_F(WaveMonitorTest, HiddenCsvExportNeedsTheRightButtonWithShiftCtrlAndAlt) {
    wave().WaveSamples[1][0] = {12, -3};
    wave().StatusSamples[1][0] = 5;
    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    hmon().CmdFile_MouseUp(1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    hmon().CmdFile_MouseUp(0, Qt::RightButton, all);
    hmon().CmdFile_MouseUp(1, Qt::LeftButton, all);
    EXPECT_TRUE(env.dialogs.requests().isEmpty());

    QDir(env.programFolder()).mkdir("data.x");
    // The extension is looked for in the file name only: the dot in the folder "data.x" must not
    // be taken for one, so "abc" gets ".csv" added, while "wave.wva" has its own replaced.
    const struct {
        const char* chosen;
        const char* written;
    } names[] = {{"wave.wva", "wave.csv"}, {"data.x/abc", "data.x/abc.csv"}, {"w.csv", "w.csv"}};
    for (const auto& n : names) {
        env.dialogs.answer(path(n.chosen));
        hmon().CmdFile_MouseUp(1, Qt::RightButton, all);
        const QByteArray csv = readFile(n.written);
        EXPECT_TRUE(csv.startsWith("time,ch1,ch2\r\n12,-3,5\r\n0,0,0\r\n")) << n.chosen;
        // The header and 256 samples, each ended by a line feed.
        EXPECT_EQ(csv.count('\n'), 257);
    }
    EXPECT_EQ(env.dialogs.requests().back().filter, "CSV Wave (*.csv)|*.csv");
}

} // namespace

namespace {

// `button` is the one that caused the event and `held` those down after it: a move has no causing
// button, and a release no longer holds the one let go.
QMouseEvent Mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
    return QMouseEvent(type, at, at, button, held, Qt::NoModifier);
}

TEST_F(WaveMonitorTest, MouseAndKeyEventsReachTheHandlersInTwips) {
    // A press on the strip 2 pixels right of the marker's left edge, then the marker dragged by
    // 20 pixels from its left edge and dropped: 2145 + 300 - 128 = 2317 reads position 19.
    const int markerOnStrip = hmon().LblTrgView->x() - hmon().LblCursor1->x();
    // Two pixels are 30 twips right of the marker's edge, so the press steps from 15 to 17 and the
    // marker moves to 2145 before the drag begins.
    auto press =
        Mouse(QEvent::MouseButtonPress, QPointF(markerOnStrip + 2, 5), Qt::LeftButton, Qt::LeftButton);
    QApplication::sendEvent(hmon().LblCursor1, &press);
    EXPECT_EQ(wave().TrgPosition, 17);
    auto move = Mouse(QEvent::MouseMove, QPointF(20, 5), Qt::NoButton, Qt::LeftButton);
    QApplication::sendEvent(hmon().LblTrgView, &move);
    EXPECT_EQ(hmon().TrgViewLeft(), 2317);
    auto release = Mouse(QEvent::MouseButtonRelease, QPointF(20, 5), Qt::LeftButton, Qt::NoButton);
    QApplication::sendEvent(hmon().LblTrgView, &release);
    // (2317 - 1995) / 75 + 15 = 19.29, which rounds to 19.
    EXPECT_EQ(wave().TrgPosition, 19);

    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // The event goes to the channel's picture, which takes the keys for its own zero line.
    QApplication::sendEvent(hmon().Picture1[1], &down);
    EXPECT_EQ(wave().ZeroPos[1], 1);
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QApplication::sendEvent(hmon().TxtDummy1, &right);
    EXPECT_EQ(wave().TrgPosition, 20);
    // The hidden box is there to receive keys; nothing may stay in it as text.
    EXPECT_EQ(hmon().TxtDummy1->text(), "");
}

// Closing the frame must not destroy the monitor, since the program goes on using the same window
// object.
TEST_F(WaveMonitorTest, ClosingTheMonitorOnlyMinimisesIt) {
    activateMonitor();
    QMdiSubWindow* frame = windows().mdi->mdiArea->currentSubWindow();
    ASSERT_EQ(frame->widget(), &hmon());
    frame->close();
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_FALSE(frame->isHidden()) << "it stays in the window list";
}

} // namespace
