// Every text of every Torvex106 window shows whole, in English and after the switch to Japanese
// from the main window's language menu.
#include "support/TextFit.h"

#include "Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/OptionDialog.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/Version.h"
#include "support/FrameFit.h"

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
};

} // namespace

TEST_P(TextFitTest, EveryTextShowsWhole) {
    store("COMSetting", "Online", "False");
    start();
    f().mdiParent->mnuSystemLang[GetParam()]->trigger();
    const QStringList cut = cutTexts();
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QLatin1Char('\n')).toStdString();
    ExpectFramesFitTheirContents(*f().mdiParent->mdiArea);
}

INSTANTIATE_TEST_SUITE_P(TextFit, TextFitTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "English" : "Japanese"; });
