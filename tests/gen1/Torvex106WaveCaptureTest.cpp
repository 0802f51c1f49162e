// A waveform capture as the driver and the user see it: "wm", "wr", "wd" and "wq" on the wire,
// the capture picture, Cancel in every state, a capture whose data never arrive, and the traces.
#include "Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/NumMonitor.h"
#include "support/Torvex106Replies.h"

#include <QApplication>
#include <QMouseEvent>

using platform::MsgAnswer;
using namespace torvex106;

namespace {

// Sample i: velocity 150 - i, torque -400 + i, logic high from sample 100 on; `shift` moves all.
QString CaptureWaveData(int shift = 0) {
    return testing_support::WaveDataText([shift](int i) {
        // The shift is added to both analogue values but not to the logic signal, so two captures
        // can be told apart by any sample: with a shift of 7, sample 0 has velocity 157 and torque
        // -393.
        return testing_support::WaveSample{150 - i + shift, -400 + i + shift, i >= 100 ? 1 : 0};
    });
}

class Torvex106WaveCaptureTest : public Torvex106Fixture {
protected:
    // On-line on axis 0, the link up, the real-time monitor as given.
    HMon& hmon() { return *f().hMon; }
    // isHidden() reads the picture's own hidden flag, whereas isVisible() would also be false when
    // a parent window is not shown.
    bool busyShown() { return !hmon().PictYomitorichu->isHidden(); }
    int state() { return m().wave.CaptureState; }

    // Run, armed, triggered.
    void runToTriggered() {
        // Frames left from an earlier step, such as the poll that follows a finished capture, are
        // dropped so that the exact list below holds. The monitor must be off: with a poll
        // outstanding the start would be queued instead of sent at once.
        clearSent();
        hmon().CmdRun_Click();
        EXPECT_EQ(sent(), QStringList{"0wm200080"});
        reply("0wm");
        reply("0wr");
    }
    // Part of the data frame, with the progress shown by a tick.
    void runToReceiving() {
        runToTriggered();
        // The bytes go in raw, with the opening 0x02 but no closing 0x03, so the frame stays
        // unfinished. reply() is used where a whole frame is meant.
        replyBytes("\x02" + CaptureWaveData().left(1000).toLatin1());
        tick();
    }
    // Everything a capture locks or shows is checked together, so that each way of ending it, by
    // data, Cancel or failure box, is held to the same result. Cancel is included because it is
    // greyed while data come in.
    void expectCaptureEnded() {
        EXPECT_EQ(state(), CaptureIdle);
        EXPECT_FALSE(busyShown());
        EXPECT_TRUE(hmon().PictEnable->isEnabled());
        EXPECT_TRUE(hmon().CmdRun->isEnabled());
        EXPECT_TRUE(hmon().CmdCancel->isEnabled());
        EXPECT_TRUE(f().numMonitor->LabelRtMon[0]->isEnabled());
    }
};

} // namespace

TEST_F(Torvex106WaveCaptureTest, ACaptureRunsFromArmedThroughTriggeredToItsData) {
    startWithLinkUp(false);
    hmon().CmdRun_Click();
    EXPECT_EQ(sent(), QStringList{"0wm200080"});

    reply("0wm");
    EXPECT_EQ(state(), CaptureTriggerWaiting);
    EXPECT_TRUE(busyShown());
    EXPECT_EQ(hmon().LblJap->text(), "Trigger Waiting...");
    EXPECT_FALSE(hmon().PictEnable->isEnabled());
    EXPECT_FALSE(f().numMonitor->LabelRtMon[0]->isEnabled());
    EXPECT_FALSE(f().numMonitor->LabelRtMon[1]->isEnabled());
    // Post() puts the command in the queue, where it has to stay through the capture. A console
    // click, as in the next test, goes out directly instead.
    exchange().Post(platform::RequestKind::Command, "0QP");
    tick(6);
    EXPECT_EQ(sent(), QStringList{}) << "no poll and no queued command while the capture runs";

    reply("0wr");
    EXPECT_EQ(state(), CaptureTriggered);
    EXPECT_EQ(hmon().LblJap->text(), "Triggered");

    const QString data = CaptureWaveData();
    replyBytes("\x02" + data.left(1500).toLatin1());
    // The step to receiving is checked after a tick because the progress is shown by the timer and
    // not by the arrival of the bytes.
    tick();
    EXPECT_EQ(state(), CaptureReceiving);
    EXPECT_EQ(hmon().LblJap->text(), "WaveData Receiving...");
    EXPECT_EQ(hmon().LblT->text(), QString("##").repeated(9));
    EXPECT_FALSE(hmon().CmdCancel->isEnabled());

    // The rest of the frame and its 0x03 complete the data. That ends the capture and frees the
    // line, and the queued command takes it before the poll does.
    replyBytes(data.mid(1500).toLatin1() + "\x03");
    EXPECT_EQ(sent(), QStringList{"0QP"}) << "what waited goes first";
    reply("0QP");
    expectCaptureEnded();
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "then the poll";
    EXPECT_EQ(m().wave.WaveData[1][0], (std::array<std::int16_t, 2>{150, -400}));
    // Sample 100 is the first one with logic high, so reading the samples one place off would give
    // 0 here.
    EXPECT_EQ(m().wave.LogicData[1][100], 1);
}

// The console sends at once during a capture; the data arriving while its answer is awaited leave
// that wait alone: it is still asked again, and the poll follows its answer.
TEST_F(Torvex106WaveCaptureTest, DataArrivingWhileACommandIsAwaitedLeaveItsResendsAlone) {
    startWithLinkUp(false);
    runToTriggered();
    f().comConsole->CmdButton[2]->click();
    ASSERT_EQ(sent(), QStringList{"0SO"});
    // The data end the capture although the answer to "0SO" is still outstanding. The two waits
    // are separate: ending the first must neither cancel the second nor send a poll into it.
    reply(CaptureWaveData());
    EXPECT_EQ(state(), CaptureIdle);
    EXPECT_TRUE(sent().isEmpty()) << "no poll while the command's answer is awaited";
    tick(2);
    EXPECT_EQ(sent(), QStringList{"0SO"}) << "asked again";
    reply("0SO");
    EXPECT_EQ(sent(), QStringList{"0ma"}) << "answered: the poll that ends a capture waited for the line";
    reply(MonitorText(0));
    tick(2);
    EXPECT_TRUE(sent().isEmpty()) << "nothing more, with the monitor off";
}

TEST_F(Torvex106WaveCaptureTest, ANewCaptureMovesTheCurrentOneToThePrevious) {
    startWithLinkUp(false);
    runToTriggered();
    reply(CaptureWaveData(0));
    runToTriggered();
    reply(CaptureWaveData(7));
    // Index 2 holds the previous capture and index 1 the current one. Sample 0 of the unshifted
    // capture, 150, has moved to index 2, and 150 + 7 = 157 stands at index 1.
    EXPECT_EQ(m().wave.WaveData[2][0][0], 150);
    EXPECT_EQ(m().wave.WaveData[1][0][0], 157);
}

TEST_F(Torvex106WaveCaptureTest, WithTheMonitorOnTheStartWaitsForItsTurn) {
    startWithLinkUp(true);
    hmon().CmdRun_Click();
    // The first poll is still unanswered here, so the start waits in the queue. Its answer frees
    // the line, and the start goes out in place of the next poll.
    EXPECT_EQ(exchange().Queued(), QStringList{"0wm200080"});
    EXPECT_EQ(sent(), QStringList{});
    reply(MonitorText(0));
    EXPECT_EQ(sent(), QStringList{"0wm200080"});
}

TEST_F(Torvex106WaveCaptureTest, CancelEndsTheCaptureWhileItWaitsForTheTriggerAndOnceTriggered) {
    for (int target : {CaptureTriggerWaiting, CaptureTriggered}) {
        SCOPED_TRACE(target);
        startWithLinkUp(true);
        hmon().CmdRun_Click();
        reply(MonitorText(0));
        EXPECT_EQ(sent(), QStringList{"0wm200080"}) << "in place of the poll";
        reply("0wm");
        if (target == CaptureTriggered) reply("0wr");
        ASSERT_EQ(state(), target);
        hmon().CmdCancel_Click();
        // Cancel does not wait in the queue as the start did. The capture is checked as ended
        // after the drive has answered "wq", and with the monitor on the poll then resumes.
        EXPECT_EQ(sent(), QStringList{"0wq"}) << "sent at once, even with the monitor on";
        reply("0wq");
        expectCaptureEnded();
        EXPECT_EQ(sent(), QStringList{"0ma"});
        program.reset();
    }
}

TEST_F(Torvex106WaveCaptureTest, GoingOffLineOrToAllAxesEndsTheCaptureWhole) {
    for (const bool allAxes : {false, true}) {
        SCOPED_TRACE(allAxes);
        program.reset();
        startWithLinkUp(false);
        runToTriggered();
        CommSettings& settings = *f().commSettings;
        f().mdiParent->mnuSystemItem[0]->trigger();
        if (allAxes) settings.TextAxisNum->setText("15");
        // Button 0 takes over the axis number typed above, while button 2 goes off-line. No "wq"
        // answer is played in either case, so the capture must end without one from the drive.
        settings.Command[allAxes ? 0 : 2]->click();
        EXPECT_EQ(state(), CaptureIdle);
        EXPECT_FALSE(busyShown());
        EXPECT_TRUE(hmon().PictEnable->isEnabled()) << "the wave monitor's lists";
        EXPECT_TRUE(hmon().CmdCancel->isEnabled());
        EXPECT_TRUE(f().numMonitor->LabelRtMon[0]->isEnabled()) << "the real-time switch";
        EXPECT_TRUE(f().numMonitor->LabelRtMon[1]->isEnabled());
    }
}

// The settings and the real-time switch are greyed while a capture runs; a click on them does
// nothing, even where the window watches the clicks itself.
TEST_F(Torvex106WaveCaptureTest, TheGreyedControlsDoNothingWhileTheCaptureRuns) {
    startWithLinkUp(false);
    runToTriggered();
    const int edge = hmon().CmbEdge->currentIndex();
    // The casts give the list one element type, as the controls are of different classes and a
    // braced list in a range-based for needs a single type.
    for (QWidget* control : {static_cast<QWidget*>(hmon().ImgEdge), static_cast<QWidget*>(hmon().ImgWave),
                             static_cast<QWidget*>(f().numMonitor->LabelRtMon[0])})
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            // A press carries the left button among the buttons held and a release carries none,
            // as Qt reports a real click. Both are sent, so a handler on either one is covered.
            QMouseEvent event(type, QPointF(2, 2), control->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            // sendEvent() delivers to a disabled widget too. QWidget drops mouse events there, but
            // an event filter sees them first, so a window that watches clicks that way has to
            // check the state itself.
            QApplication::sendEvent(control, &event);
        }
    EXPECT_EQ(hmon().CmbEdge->currentIndex(), edge) << "the running capture keeps its edge";
    EXPECT_EQ(hmon().CmbWave->currentIndex(), 0);
    EXPECT_FALSE(m().settings.RtMon);
    EXPECT_EQ(sent(), QStringList{}) << "neither \"wt\" nor \"ma\"";
    EXPECT_TRUE(exchange().Queued().isEmpty());
}

TEST_F(Torvex106WaveCaptureTest, DataThatNeverArriveEndTheCaptureThroughTheFailureBox) {
    startWithLinkUp(false);
    runToTriggered();
    // Time scale 100 ms/div: the rest of the record (1 s) and two seconds more, at 250 ms a tick.
    tick(12);
    EXPECT_EQ(state(), CaptureTriggered) << "the data may still come";
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    tick();
    expectCaptureEnded();
    EXPECT_TRUE(bar().Timer1.isActive());
}

TEST_F(Torvex106WaveCaptureTest, DataThatStopHalfWayEndTheCaptureThroughTheFailureBox) {
    startWithLinkUp(false);
    runToReceiving();
    EXPECT_FALSE(hmon().CmdCancel->isEnabled());
    // Once data have begun, the allowance is shorter: 8 x 250 = 2000 ms of silence is still
    // accepted and the ninth tick brings the box. The tick inside runToReceiving() comes before
    // this count.
    tick(8);
    EXPECT_EQ(state(), CaptureReceiving);
    env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
    tick();
    expectCaptureEnded();
    EXPECT_TRUE(f().comConsole->CmdButton[0]->isEnabled());

    // Retry instead starts the capture again.
    runToReceiving();
    clearSent();
    env.boxes.expect("Communication Failure", MsgAnswer::Retry);
    // Nine ticks again reach the failure box. Retry sends the same start command as a click on
    // Run.
    tick(9);
    EXPECT_EQ(sent(), QStringList{"0wm200080"});
}

TEST_F(Torvex106WaveCaptureTest, DataThatKeepComingAreWaitedFor) {
    startWithLinkUp(false);
    runToTriggered();
    const QString data = CaptureWaveData();
    // The 29 pieces come 500 ms apart, about 14.5 s in all and far beyond either limit. The
    // capture survives only if the silence is counted from the latest piece and not from the
    // trigger.
    for (int at = 0; at < 2900; at += 100) {
        replyBytes(at == 0 ? "\x02" + data.left(100).toLatin1() : data.mid(at, 100).toLatin1());
        tick(2);
    }
    replyBytes(data.mid(2900).toLatin1() + "\x03");
    EXPECT_EQ(state(), CaptureIdle);
}

TEST_F(Torvex106WaveCaptureTest, WaveDataNotExactlyWholeAreDroppedAndLeaveTheTracesAlone) {
    startWithLinkUp(false);
    runToTriggered();
    // The stored capture is shifted by 3 while the damaged texts are built without a shift, so
    // even a partly accepted frame would change the arrays compared below.
    reply(CaptureWaveData(3));
    const auto before = m().wave.WaveData;
    const auto beforeLogic = m().wave.LogicData;
    const QString whole = CaptureWaveData();
    // Samples take 12 characters each after a 3-character head, so sample 100 starts at 3 + 1200 =
    // 1203 and sample 200 at 2403. The list covers texts too short by much or by one, too long by
    // one, of the right length with a bad character, and with one character missing from the
    // middle.
    const QString damaged[]{
        whole.left(2000),
        whole.chopped(1),
        whole + u'0',
        QString(whole).replace(3 + 12 * 100 + 2, 1, u'x'), // a velocity digit
        QString(whole).replace(3 + 12 * 200 + 5, 1, u'-'), // a torque digit
        QString(whole).remove(1500, 1),
    };
    for (const QString& text : damaged) {
        // Each pass starts a new capture, which is why the one before has to be brought to its end
        // first. The damaged text then arrives as a complete frame, so only its content can cause
        // the rejection.
        runToTriggered();
        const qsizetype boxes = env.boxes.shown().size();
        reply(text);
        EXPECT_EQ(m().wave.WaveData, before);
        EXPECT_EQ(m().wave.LogicData, beforeLogic);
        EXPECT_TRUE(busyShown()) << "the capture waits on";
        EXPECT_EQ(env.boxes.shown().size(), boxes) << "no box for the damaged frame itself";
        // No whole data follow: the capture's silence ends it by the failure box.
        env.boxes.expect("Communication Failure", MsgAnswer::Cancel);
        // The loop stops as soon as the box has been answered; the bound of 1000 ticks keeps the
        // test from hanging if no box comes.
        for (int i = 0; i < 1000 && !env.boxes.allAnswered(); ++i)
            tick();
        EXPECT_EQ(m().wave.WaveData, before);
        expectCaptureEnded();
    }
}

TEST_F(Torvex106WaveCaptureTest, TheTracesAreDrawnInTheirScalesAndColours) {
    startWithLinkUp(false);
    runToTriggered();
    reply(CaptureWaveData(0));
    runToTriggered();
    reply(CaptureWaveData(10));
    const auto velocity = hmon().Picture1[0]->Paths();
    ASSERT_EQ(velocity.size(), 2u);
    EXPECT_EQ(velocity[0].colour, 0xFFu) << "the previous capture first, in red";
    EXPECT_EQ(velocity[1].colour, 0x0240FFFFu) << "the current one over it, in yellow";
    ASSERT_EQ(velocity[1].points.size(), 250);
    // 50 rpm/div over six divisions of 2235 twips, value 0 at 1118 twips (zero level 50).
    EXPECT_DOUBLE_EQ(velocity[1].points[0].y(), 1118 - 160 * 2235.0 / 300);
    // 300 rpm fill 2235 twips, so 150 rpm are 1117.5 twips and the point lies at 0.5, just inside
    // the top. The current capture's 160 rpm give 1192 twips and y = -74, so points beyond the
    // edge are kept and not clamped.
    EXPECT_DOUBLE_EQ(velocity[0].points[0].y(), 1118 - 150 * 2235.0 / 300);
    // The x coordinate is the sample's index, so the last of the 250 points stands at 249.
    EXPECT_DOUBLE_EQ(velocity[1].points[249].x(), 249);
    // 20 %/div; the torque samples are in tenths of a percent.
    EXPECT_DOUBLE_EQ(hmon().Picture1[1]->Paths()[1].points[0].y(), 1118 + 390 * 2235.0 / 1200);
    // Logic low is drawn at 600 twips and high at 150. Sample 100 must appear at both heights,
    // which makes the change a vertical edge and not a slope from sample 99. The previous trace
    // ends at 150 + 15 = 165.
    const auto logic = hmon().Picture1[2]->Paths();
    ASSERT_EQ(logic.size(), 2u);
    EXPECT_EQ(logic[1].points.front(), QPointF(0, 600));
    EXPECT_TRUE(logic[1].points.contains(QPointF(100, 600)) && logic[1].points.contains(QPointF(100, 150)));
    EXPECT_EQ(logic[0].points.back(), QPointF(249, 165)) << "the previous capture 15 twips lower";

    // A new scale redraws the stored samples without another capture. Six divisions now cover 600
    // rpm, so 160 rpm are 596 twips and the point moves to 522.
    hmon().CmbVelScale->setCurrentIndex(3); // 100 rpm/div
    EXPECT_DOUBLE_EQ(hmon().Picture1[0]->Paths()[1].points[0].y(), 1118 - 160 * 2235.0 / 600);
    hmon().CmbWave->setCurrentIndex(1); // "Now"
    // The choice applies to all three pictures, velocity, torque and logic. The colour check shows
    // that the trace left is the current capture and not the previous one.
    for (WavePicture* picture : hmon().Picture1) {
        ASSERT_EQ(picture->Paths().size(), 1u);
        EXPECT_EQ(picture->Paths()[0].colour, 0x0240FFFFu);
    }
}
