// The waveform monitor's settings as the user handles them: "wt" and when it goes out, the
// trigger marker and zero arrows, the typed lists, the stored choices and the wave file.
#include "Torvex106Fixture.h"
#include "gen1/program/MDIParent.h"
#include "gen1/protocol/WaveFile.h"
#include "gen1/windows/HMon.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QKeyEvent>

using platform::MsgAnswer;
using namespace torvex106;

namespace {

// Drives the waveform monitor window through its own handlers and checks the wave state in the
// module, the text in the lists and the requests sent to the driver. Each test starts with the
// link up, and the flag given to the start tells whether the monitor runs. sent() hands over what
// went out since it was last called, and a further request stays queued until reply() answers the
// one before, so the order of the two calls matters. Choices put in the store must be there before
// the start, which reads them.
class Torvex106WaveMonitorTest : public Torvex106Fixture {
protected:
    HMon& hmon() { return *f().hMon; }
    int position() { return m().wave.TrgPosition; }
    QString path(const char* name) { return QDir(env.folder.path()).filePath(QString::fromLatin1(name)); }
    // A file that cannot be opened gives the same empty array as an empty file.
    QByteArray contents(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // ASSERT needs a function returning void. A failure leaves this helper but not the test that
    // called it. Opening for writing empties a file that already exists.
    void writeFile(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A capture in the current and previous buffers, drawn.
    void fillCapture(int base) {
        for (int b : {1, 2})
            for (int i = 0; i < WaveMonCapture::kSamples; ++i) {
                // The buffers differ by 1000 and the base shifts both, so a test can tell which
                // buffer and which fill a value came from: sample 100 of buffer 1 is 1100 with
                // base 0 and 1600 with base 500. The largest value, 500 + 2000 + 249, still fits
                // 16 bits.
                m().wave.WaveData[b][i] = {std::int16_t(base + b * 1000 + i), std::int16_t(-i)};
                m().wave.LogicData[b][i] = std::int16_t((i / 10) % 2);
            }
    }
};

} // namespace

// A wt request carries time scale, trigger source, logic selection and edge as one digit each,
// then the trigger position as two hexadecimal digits. 0wt220080 is time scale 2, trigger 2, logic
// 0, edge 0 and position 0x80 = 128.
TEST_F(Torvex106WaveMonitorTest, TheTriggerSettingsGoOutOnEveryChangeOnceTheLinkIsUp) {
    startWithLinkUp(false);
    hmon().CmbTrig->setCurrentIndex(2);
    EXPECT_EQ(sent(), QStringList{"0wt220080"});
    // Three changes while the first request is unanswered make three queued requests. Each holds
    // the settings of its own moment, so the first of them shows the new time scale but not yet
    // the new logic selection or edge.
    hmon().CmbTimeScale->setCurrentIndex(5);
    hmon().CmbLgcSel->setCurrentIndex(1);
    hmon().CmbEdge->setCurrentIndex(3);
    EXPECT_EQ(sent(), QStringList{}) << "each waits for the answer to the one before";
    for (const char* next : {"0wt520080", "0wt521080", "0wt521380"}) {
        reply("0wt");
        EXPECT_EQ(sent(), QStringList{next});
    }
    reply("0wt");
    // Entry 2 of the list is 80 %, and 80 * 2.56 = 204.8 rounds to 205, which is CD.
    hmon().CmbTrigPos_Click(2);
    EXPECT_EQ(sent(), QStringList{"0wt5213CD"});
    hmon().CmbWave->setCurrentIndex(1);
    hmon().CmbVelScale->setCurrentIndex(0);
    hmon().Picture1_KeyDown(0, 38);
    EXPECT_EQ(sent(), QStringList{}) << "display settings only";
}

// The link flag and the online setting each block the request on their own. The queue is checked
// as well as the line, because a request left waiting would go out later with old settings.
TEST_F(Torvex106WaveMonitorTest, NoTriggerSettingsAreBuiltOffLineOrBeforeTheFirstReply) {
    startWithLinkUp(false);
    m().link.Linked = false;
    hmon().CmbTrig->setCurrentIndex(1);
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_TRUE(exchange().Queued().isEmpty());
    m().link.Linked = true;
    m().settings.Online = false;
    // The index has to differ from the one set above, since a combo box reports no change when it
    // is given the index it already has.
    hmon().CmbTrig->setCurrentIndex(2);
    EXPECT_TRUE(exchange().Queued().isEmpty());
    EXPECT_EQ(sent(), QStringList{});
}

TEST_F(Torvex106WaveMonitorTest, WithTheMonitorOnTheTriggerSettingsWaitInTheQueue) {
    startWithLinkUp(true);
    exchange().Post(platform::RequestKind::Command, "0AR");
    hmon().CmbTrig->setCurrentIndex(1);
    EXPECT_EQ(exchange().Queued(), QStringList({"0AR", "0wt210080"})) << "it waits behind the queued command";
    EXPECT_EQ(sent(), QStringList{});
}

// The click moves edge 3 round to 0 and leaves two requests with the same text, one on the line
// and one queued. The second shows up after the first is answered, which is why the test looks
// twice.
TEST_F(Torvex106WaveMonitorTest, TheEdgeImageSelectsTheNextEdgeAndSendsTwice) {
    startWithLinkUp(false);
    hmon().CmbEdge->setCurrentIndex(3);
    reply("0wt");
    clearSent();
    hmon().ImgEdge_Click();
    EXPECT_EQ(hmon().CmbEdge->currentIndex(), 0) << "after the last, the first";
    EXPECT_EQ(sent(), QStringList{"0wt200080"});
    reply("0wt");
    EXPECT_EQ(sent(), QStringList{"0wt200080"}) << "the second once the first is answered";
    hmon().ImgWave_Click();
    EXPECT_EQ(hmon().CmbWave->currentIndex(), 1);
    hmon().ImgWave_Click();
    EXPECT_EQ(hmon().CmbWave->currentIndex(), 0);
}

// Refilling a list changes its index on the way, which must not count as the user's choice. The
// index 3 has to survive the refill while the text at that index changes language.
TEST_F(Torvex106WaveMonitorTest, ALanguageSwitchRefillsTheListsWithoutSending) {
    startWithLinkUp(false);
    hmon().CmbTrig->setCurrentIndex(3);
    clearSent();
    f().mdiParent->mnuSystemLang_Click(1);
    EXPECT_EQ(sent(), QStringList{});
    EXPECT_EQ(hmon().CmbTrig->currentText(), "マニュアル");
    EXPECT_EQ(hmon().Label1->text(), "トリガソース");
    EXPECT_EQ(hmon().CmbTrig->currentIndex(), 3);
}

// An arrow key moves the marker to a neighbouring multiple of 8, as from 128 to 136. The list
// shows the position as a rounded share of 256: 136 / 256 is 53.1 %, shown as 53.
TEST_F(Torvex106WaveMonitorTest, TheTriggerMarkerStepsSnapsAndShowsItsPercentage) {
    startWithLinkUp(false);
    EXPECT_EQ(position(), 128);
    EXPECT_EQ(hmon().CmbTrigPos->currentText(), "50");
    // This fits a step of 14.7 for each position and an offset of 10: 128 * 14.7 + 10 = 1891.6.
    EXPECT_FLOAT_EQ(float(hmon().TrgViewLeft()), 1891.6f);
    hmon().TxtDummy1_KeyDown(39);
    EXPECT_EQ(position(), 136);
    EXPECT_EQ(hmon().CmbTrigPos->currentText(), "53");
    EXPECT_EQ(sent(), QStringList{"0wt200088"});
    hmon().TxtDummy1_KeyDown(40);
    EXPECT_EQ(position(), 136) << "Up and Down belong to the zero levels";
    // A click left of the marker steps left, one at or right of it steps right.
    hmon().LblCursor1_MouseDown(100);
    EXPECT_EQ(position(), 128);
    // The 660 turns the marker's place into the coordinate the handler takes, so the click falls
    // exactly on the marker and counts as a step right.
    hmon().LblCursor1_MouseDown(hmon().TrgViewLeft() - 660);
    EXPECT_EQ(position(), 136);
    // At the lower end, 51, a step left changes nothing. At the upper end a step from 200 stops at
    // 204 and not at 208, one below the 205 that a typed 80 % gives.
    m().wave.TrgPosition = 51;
    hmon().TxtDummy1_KeyDown(37);
    EXPECT_EQ(position(), 51);
    m().wave.TrgPosition = 200;
    hmon().TxtDummy1_KeyDown(39);
    EXPECT_EQ(position(), 204);
}

// While the button is held the marker moves on the screen, and the release turns its place into a
// position. 138 is no multiple of 8, so the drop keeps the exact place where the arrow keys would
// snap.
TEST_F(Torvex106WaveMonitorTest, TheMarkerIsDraggedAndDroppedWithoutSnapping) {
    startWithLinkUp(false);
    hmon().LblTrgView_MouseMove(1, 128 + 147); // ten positions right
    EXPECT_EQ(sent(), QStringList{}) << "nothing goes out while dragging";
    // A move with the other button is ignored, otherwise the drop would not land on 138.
    hmon().LblTrgView_MouseMove(2, 500);
    hmon().LblTrgView_MouseUp(1);
    EXPECT_EQ(position(), 138);
    EXPECT_EQ(sent(), QStringList{"0wt20008A"});
    // Each move to 0 pulls the marker 128 to the left of where it was gripped, nearly nine
    // positions. Forty of them go far beyond the 87 positions down to 51, so the lower limit must
    // hold.
    for (int i = 0; i < 40; ++i)
        hmon().LblTrgView_MouseMove(1, 0);
    hmon().LblTrgView_MouseUp(1);
    EXPECT_EQ(position(), 51) << "dropped at the far left";
}

TEST_F(Torvex106WaveMonitorTest, TypedAndPickedTriggerPercentages) {
    startWithLinkUp(false);
    struct Case {
        const char* text;
        int position;
        const char* shown;
    };
    // The text is rounded to a whole percentage and held to 20 to 80 before it becomes a position.
    // So 50.6 becomes 51 and then 130.56, rounded to 131, while 50.6 * 2.56 taken directly would
    // give 130. 33 gives 84.48, which is 84.
    for (const Case& c : {Case{"90", 205, "80"}, Case{"10", 51, "20"}, Case{"abc", 51, "20"},
                          Case{"33", 84, "33"}, Case{"50.6", 131, "51"}}) {
        hmon().CmbTrigPos->setEditText(QString::fromLatin1(c.text));
        hmon().CmbTrigPos_LostFocus();
        EXPECT_EQ(position(), c.position) << c.text;
        EXPECT_EQ(hmon().CmbTrigPos->currentText(), c.shown) << c.text;
    }
    hmon().CmbTrigPos_Click(2);
    EXPECT_EQ(position(), 205);
    EXPECT_EQ(hmon().CmbTrigPos->currentText(), "80");
}

TEST_F(Torvex106WaveMonitorTest, TypedTextIsTakenOnEnterAndWhenTheFocusMovesOnButNotForThePopup) {
    startWithLinkUp(false);
    const auto typeAndLeave = [&](QComboBox* list, const char* text, QEvent&& event) {
        list->setEditText(QString::fromLatin1(text));
        // sendEvent delivers the event at once and does not take ownership, so a temporary event
        // is enough and the result can be checked on return.
        QCoreApplication::sendEvent(list, &event);
    };
    // Opening the list's own popup also takes the focus away. Taking the text then would commit a
    // half-typed value, so the position stays at 128 until the focus leaves by Tab.
    typeAndLeave(hmon().CmbTrigPos, "33", QFocusEvent(QEvent::FocusOut, Qt::PopupFocusReason));
    EXPECT_EQ(position(), 128);
    typeAndLeave(hmon().CmbTrigPos, "33", QFocusEvent(QEvent::FocusOut, Qt::TabFocusReason));
    EXPECT_EQ(position(), 84);
    typeAndLeave(hmon().CmbTqZero, "70", QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
    EXPECT_EQ(m().wave.ZeroLevel[1], 70);
}

// The arrow keys snap the zero levels to multiples of 5, so from a typed 2 Up gives 5 and Down
// gives 0. One level is 22.5 in height, and the second picture's arrow lies 2400 below the first
// one's at the same level.
TEST_F(Torvex106WaveMonitorTest, TheZeroArrowsStepDragAndTakeTypedLevels) {
    startWithLinkUp(false);
    EXPECT_EQ(hmon().ZeroTop(0), 1350);
    EXPECT_EQ(hmon().ZeroTop(1), 3750);
    hmon().Picture1_KeyDown(0, 38);
    EXPECT_EQ(m().wave.ZeroLevel[0], 55);
    EXPECT_EQ(hmon().CmbVelZero->currentText(), "55");
    hmon().Picture1_KeyDown(2, 38);
    EXPECT_EQ(m().wave.ZeroLevel, (std::array<int, 2>{55, 50})) << "the logic picture has no zero";
    hmon().CmbTqZero->setEditText("2");
    hmon().CmbZero_LostFocus(1);
    hmon().Picture1_KeyDown(1, 38);
    EXPECT_EQ(m().wave.ZeroLevel[1], 5);
    hmon().CmbTqZero->setEditText("2");
    hmon().CmbZero_LostFocus(1);
    hmon().Picture1_KeyDown(1, 40);
    EXPECT_EQ(m().wave.ZeroLevel[1], 0);
    // A click at or below the arrow lowers the level, above it raises it.
    hmon().LblCursor2_MouseDown(0, 2000);
    EXPECT_EQ(m().wave.ZeroLevel[0], 50);
    hmon().LblCursor2_MouseDown(0, 10);
    EXPECT_EQ(m().wave.ZeroLevel[0], 55);
    // Moving down by 45 is two levels of 22.5, so 55 drops to 53.
    hmon().LblZero_MouseMove(0, 1, 128 + 45);
    hmon().LblZero_MouseUp(0, 1);
    EXPECT_EQ(m().wave.ZeroLevel[0], 53) << "dropped, not snapped";
    // Typed levels are held to 0 to 100, and the list shows the held value instead of the typed
    // text.
    for (const auto& [text, level] : {std::pair{"150", 100}, std::pair{"-5", 0}, std::pair{"xyz", 0}}) {
        hmon().CmbVelZero->setEditText(QString::fromLatin1(text));
        hmon().CmbZero_LostFocus(0);
        EXPECT_EQ(m().wave.ZeroLevel[0], level) << text;
        EXPECT_EQ(hmon().CmbVelZero->currentText(), QString::number(level)) << text;
    }
    hmon().CmbZero_Click(1, 2);
    EXPECT_EQ(m().wave.ZeroLevel[1], 80);
    // The zero levels are display settings, so nothing done in this test reaches the driver.
    EXPECT_EQ(sent(), QStringList{});
}

// A stored value out of range (Edge 9, TrgPosition 300) or not a number (VelScale) takes its own
// default without touching the good values beside it.
TEST_F(Torvex106WaveMonitorTest, StoredChoicesAreTakenAtStartUpAndBadOnesTakeTheirDefaults) {
    store("WaveMonSettings", "Trig", "2");
    store("WaveMonSettings", "Edge", "9");
    store("WaveMonSettings", "VelScale", "many");
    store("WaveMonSettings", "TrgPosition", "300");
    store("WaveMonSettings", "Zero1", "20");
    startWithLinkUp(false);
    EXPECT_EQ(hmon().CmbTrig->currentIndex(), 2);
    EXPECT_EQ(hmon().CmbEdge->currentIndex(), 0);
    EXPECT_EQ(hmon().CmbVelScale->currentIndex(), 2);
    EXPECT_EQ(position(), 128);
    EXPECT_EQ(hmon().CmbTqZero->currentText(), "20");
    // Level 0 of the second picture lies at 2475 + 2400, and level 20 is 20 * 22.5 = 450 above it.
    EXPECT_EQ(hmon().ZeroTop(1), 2475 + 2400 - 450);
    EXPECT_EQ(sent(), QStringList{}) << "no wt while loading";
    hmon().CmbTqScale->setCurrentIndex(4);
    m().wave.TrgPosition = 133;
    // What would be stored is what is in use now: the new torque scale 4, the position 133
    // unsnapped, and the defaults in place of the bad Edge and VelScale.
    EXPECT_EQ(hmon().StoredChoices(), (WaveMonSettings{2, 4, 2, 0, 0, 0, 2, 133, 50, 20}));
}

// Writes the file, changes the lists and the capture, then reads the file back, so a value that
// matches afterwards can be told from one that was merely left alone.
TEST_F(Torvex106WaveMonitorTest, AWaveFileRoundTripRestoresTheChoicesAndTheCapture) {
    startWithLinkUp(false);
    hmon().CmbTrig->setCurrentIndex(1);
    hmon().CmbLgcSel->setCurrentIndex(2);
    hmon().CmbEdge->setCurrentIndex(3);
    hmon().CmbVelScale->setCurrentIndex(5);
    hmon().CmbTqScale->setCurrentIndex(4);
    hmon().CmbTimeScale->setCurrentIndex(1);
    m().wave.TrgPosition = 133;
    m().wave.ZeroLevel = {35, 65};
    fillCapture(0);
    const QString file = path("capture.csv");
    env.dialogs.answer(file);
    hmon().CmdFile_Click(1);
    const WaveMonCapture written = m().wave;
    // The file holds the trigger position as a percentage: 133 / 256 is 51.95 %, written as 52.
    // Reading turns 52 * 2.56 = 133.12 back into 133.
    EXPECT_EQ(contents(file), WriteWaveFile({1, 2, 3, 0, 5, 35, 4, 65, 1, 52}, written));
    EXPECT_TRUE(env.dialogs.requests().back().overwritePrompt);
    EXPECT_EQ(env.dialogs.requests().back().defaultExt, "csv");

    for (QComboBox* list : {hmon().CmbTrig, hmon().CmbLgcSel, hmon().CmbEdge, hmon().CmbVelScale,
                            hmon().CmbTqScale, hmon().CmbTimeScale})
        list->setCurrentIndex(0);
    hmon().CmbWave->setCurrentIndex(1);
    fillCapture(500);
    // Kept by value, because the read moves this capture into buffer 2 and puts the file's samples
    // in buffer 1.
    const auto currentBeforeRead = m().wave.WaveData[1];
    clearSent();
    env.dialogs.answer(file);
    hmon().CmdFile_Click(0);
    EXPECT_TRUE(env.dialogs.requests().back().fileMustExist);
    EXPECT_EQ(hmon().CmbTrig->currentIndex(), 1);
    EXPECT_EQ(hmon().CmbLgcSel->currentIndex(), 2);
    EXPECT_EQ(hmon().CmbEdge->currentIndex(), 3);
    EXPECT_EQ(hmon().CmbVelScale->currentIndex(), 5);
    EXPECT_EQ(hmon().CmbTqScale->currentIndex(), 4);
    EXPECT_EQ(hmon().CmbTimeScale->currentIndex(), 1);
    EXPECT_EQ(hmon().CmbWave->currentIndex(), 1) << "the display choice is not taken from the file";
    EXPECT_EQ(position(), 133) << "written as 52 %";
    EXPECT_EQ(m().wave.ZeroLevel, (std::array<int, 2>{35, 65}));
    EXPECT_EQ(m().wave.WaveData[1], written.WaveData[1]);
    EXPECT_EQ(m().wave.WaveData[2], currentBeforeRead) << "the capture shown before becomes the previous one";
    // Each change of the lists went in turn, each once the one before was answered.
    QStringList out = sent();
    // Each answer releases the next queued request. The bound of 20 keeps the test from running on
    // without end if the queue does not empty.
    for (int answers = 0; answers < 20 && exchange().WaitReply(); ++answers) {
        reply("0wt");
        out << sent();
    }
    ASSERT_FALSE(out.isEmpty());
    // The last request must hold all the settings from the file: time scale 1, trigger 1, logic 2,
    // edge 3 and 0x85 = 133.
    EXPECT_EQ(out.last(), "0wt112385");
    EXPECT_EQ(hmon().Picture1[0]->Paths().size(), 1u) << "drawn with the display choice";

    // A percentage outside the monitor's range is held to what it sends; levels stand as written.
    QByteArray outside = contents(file);
    // The line ends on both sides tie the replacement to a whole line, so a sample line that
    // contains the same digits is not touched.
    outside.replace("\r\n1,52\r\n", "\r\n1,10\r\n");
    outside.replace("\r\n5,35\r\n", "\r\n5,150\r\n");
    writeFile(file, outside);
    env.dialogs.answer(file);
    hmon().CmdFile_Click(0);
    EXPECT_EQ(position(), 51);
    EXPECT_EQ(m().wave.ZeroLevel[0], 150);
    // Level 150 is 100 above level 50, whose arrow is at 1350, so 1350 - 100 * 22.5 = -900.
    EXPECT_EQ(hmon().ZeroTop(0), -900) << "the zero line above the picture";
}

// The file must be read and checked as a whole before anything is stored, because the fault lies a
// hundred samples into the data.
TEST_F(Torvex106WaveMonitorTest, ABadWaveFileIsReportedAndLeavesEverythingAsItWas) {
    startWithLinkUp(false);
    fillCapture(0);
    const QString file = path("capture.csv");
    env.dialogs.answer(file);
    hmon().CmdFile_Click(1);
    QByteArray damaged = contents(file);
    // Sample 100 of the current capture with base 0 is 1100,-100,0. Without its last two fields
    // the line cannot be read.
    damaged.replace("\r\n1100,-100,0\r\n", "\r\n1100\r\n");
    writeFile(file, damaged);
    // Buffers and trigger list now differ from the file, so samples or choices taken before the
    // fault was found would show up below.
    fillCapture(300);
    hmon().CmbTrig->setCurrentIndex(3);
    const WaveMonCapture before = m().wave;
    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    env.dialogs.answer(file);
    hmon().CmdFile_Click(0);
    EXPECT_EQ(env.boxes.shown().back().title, "Error");
    EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(m().wave.WaveData, before.WaveData);
    EXPECT_EQ(m().wave.TrgPosition, before.TrgPosition);
    EXPECT_EQ(hmon().CmbTrig->currentIndex(), 3);

    writeFile(file, "Some other file\r\n");
    env.boxes.expect("Identification Error", MsgAnswer::Ok);
    env.dialogs.answer(file);
    hmon().CmdFile_Click(0);
    EXPECT_EQ(env.boxes.shown().back().icon, platform::MsgIcon::Critical);
    EXPECT_EQ(m().wave.WaveData, before.WaveData);

    // A cancelled dialog and an empty name both end the command quietly, so no message box is
    // expected for either.
    env.dialogs.answer(std::nullopt);
    hmon().CmdFile_Click(0);
    env.dialogs.answer(QString());
    hmon().CmdFile_Click(1);
}

TEST_F(Torvex106WaveMonitorTest, AWaveFileThatCannotBeReadIsReported) {
    startWithLinkUp(false);
    fillCapture(0);
    const WaveMonCapture before = m().wave;
    // A folder where the file was chosen, and a file gone before it is read.
    for (const QString& file : {path(""), path("gone.csv")}) {
        env.boxes.expect("File Access Error", MsgAnswer::Ok);
        env.dialogs.answer(file);
        hmon().CmdFile_Click(0);
        EXPECT_EQ(m().wave.WaveData, before.WaveData) << file.toStdString();
    }
}

// Opening a file for writing does not create a missing folder, so the write fails at the open and
// must be reported.
TEST_F(Torvex106WaveMonitorTest, AWaveFileThatCannotBeWrittenIsReported) {
    startWithLinkUp(false);
    env.boxes.expect("File Access Error", MsgAnswer::Ok);
    env.dialogs.answer(path("no such folder/capture.csv"));
    hmon().CmdFile_Click(1);
    EXPECT_FALSE(QFile::exists(path("no such folder/capture.csv")));
}
