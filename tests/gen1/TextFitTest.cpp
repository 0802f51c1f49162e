// Every text of every Torvex106 window shows whole, in English and after the switch to Japanese
// from the main window's language menu: at start and in the states users see once a driver answers
// (inputs and outputs closed, an alarm history, a capture running and ended).
#include "support/TextFit.h"

#include "Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/OptionDialog.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/Version.h"
#include "support/FrameFit.h"
#include "support/Torvex106Replies.h"

#include <QMdiSubWindow>

namespace {

class TextFitTest : public Torvex106Fixture, public ::testing::WithParamInterface<int> {
protected:
    // Every window of the program: the tool windows in the frame (one hidden until it is asked
    // for, the system parameters, seen shown), the status strip, and each dialog.
    QStringList cutTexts() {
        testing_support::SettleLayouts();
        QStringList cut;
        for (QMdiSubWindow* frame : f().mdiParent->mdiArea->subWindowList())
            cut << testing_support::CutTextsWhileShown(*frame->widget(), frame);
        cut << testing_support::CutTextsOnEveryPage(bar());
        for (QWidget* dialog : std::initializer_list<QWidget*>{f().commSettings, f().optionDialog,
                                                               f().inComDialog, f().version})
            cut << testing_support::CutTextsWhileShown(*dialog);
        return cut;
    }
    void expectEveryTextWhole(const char* state) {
        SCOPED_TRACE(state);
        const QStringList cut = cutTexts();
        EXPECT_TRUE(cut.isEmpty()) << state << ":\n" << cut.join(QLatin1Char('\n')).toStdString();
        ExpectFramesFitTheirContents(*f().mdiParent->mdiArea);
    }
};

// A monitor reply with every input and output closed, every status flag set and the widest values.
QString BusyMonitorText() {
    QString text = MonitorText(0);
    for (int position : {4, 12, 20, 28, 58})
        SetField(text, position, "80000000");
    for (int position : {36, 40, 44, 54})
        SetField(text, position, "8000");
    SetField(text, 66, "1F0F"); // inputs 1 to 5, outputs 1 to 4
    SetField(text, 70, "FFFF");
    return text;
}

// A capture's data: velocity 100, torque -100, the logic signal alternating.
QString AlternatingWaveData() {
    return testing_support::WaveDataText([](int i) { return testing_support::WaveSample{100, -100, i % 2}; });
}

} // namespace

TEST_P(TextFitTest, EveryTextShowsWhole) {
    store("COMSetting", "Online", "False");
    start();
    f().mdiParent->mnuSystemLang[GetParam()]->trigger();
    expectEveryTextWhole("at start");
}

TEST_P(TextFitTest, EveryTextShowsWholeInTheStatesADriverBrings) {
    startWithLinkUp(false);
    f().mdiParent->mnuSystemLang[GetParam()]->trigger();
    expectEveryTextWhole("on-line");

    reply(BusyMonitorText());
    expectEveryTextWhole("inputs and outputs closed");

    // The history names the longest alarms.
    reply("0AD01;7;8;4;2;7;8;4;2");
    expectEveryTextWhole("an alarm history");

    f().hMon->CmdRun_Click();
    reply("0wm");
    expectEveryTextWhole("a capture waiting for its trigger");
    reply("0wr");
    replyBytes("\x02" + AlternatingWaveData().left(500).toLatin1());
    tick();
    expectEveryTextWhole("a capture's data arriving");
    replyBytes(AlternatingWaveData().mid(500).toLatin1() + "\x03");
    expectEveryTextWhole("after a capture");
}

INSTANTIATE_TEST_SUITE_P(TextFit, TextFitTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "English" : "Japanese"; });
