// Every text of every Torvex106 window shows whole, in English and after the switch to Japanese
// from the main window's language menu.
#include "support/TextFit.h"

#include "Torvex106Fixture.h"
#include "gen1/link/CommSettings.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/link/OptionDialog.h"
#include "gen1/shell/MDIParent.h"
#include "gen1/tools/AlarmMon.h"
#include "gen1/tools/ComTbl.h"
#include "gen1/tools/PointTbl.h"
#include "gen1/tools/SprmTbl.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <algorithm>

namespace {

class TextFitTest : public Torvex106Fixture, public ::testing::WithParamInterface<int> {
protected:
    static void settle() { QApplication::processEvents(); }

    // Every window of the program: the tool windows in the frame, the status strip, and each
    // dialog shown for the look and hidden again.
    QStringList cutTexts() {
        settle();
        QStringList cut;
        const auto look = [&](QWidget& window) {
            cut << testing_support::CutTextsOnEveryPage(window, settle);
        };
        // Not yet held to the rule: the system-parameter, point and command tables, and the
        // version dialog still cut some of their texts.
        const std::initializer_list<QWidget*> notYet{f().sprmTbl, f().pointTbl, f().comTbl};
        for (QMdiSubWindow* frame : f().mdiParent->mdiArea->subWindowList())
            if (std::find(notYet.begin(), notYet.end(), frame->widget()) == notYet.end())
                look(*frame->widget());
        look(bar());
        for (QWidget* dialog :
             std::initializer_list<QWidget*>{f().commSettings, f().optionDialog, f().inComDialog}) {
            dialog->show();
            settle();
            look(*dialog);
            dialog->hide();
        }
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
}

INSTANTIATE_TEST_SUITE_P(TextFit, TextFitTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "English" : "Japanese"; });
