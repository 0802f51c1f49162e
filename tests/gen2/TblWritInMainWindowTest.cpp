// The point-table editor and the version dialog as parts of the whole program.
#include "Torvex2Fixture.h"
#include "gen2/link/TitleBar.h"
#include "gen2/program/MDItbl.h"
#include "gen2/windows/Tbl_Writ.h"
#include "gen2/windows/Version.h"

#include <QCoreApplication>
#include <QMdiSubWindow>

using namespace torvex2;

namespace {

class TblWritInMainWindow : public Torvex2Fixture {
protected:
    void SetUp() override {
        Torvex2Fixture::SetUp();
        // Ticks come by hand; the real supervisor timer must not fire while events are processed.
        titleBar().TimerDateTime.stop();
    }
};

// The box still reads \"1\" without a leading blank, as no page has been switched yet, while the
// buffer is already filled up to its last point, 255.
TEST_F(TblWritInMainWindow, StartsWithTheStartValuesBehindTheDesignTexts) {
    const Tbl_Writ& editor = *windows().tblWrit;
    EXPECT_EQ(editor.windowTitle(), "ポイントテーブル");
    EXPECT_EQ(editor.Txt(PointColumn::Spd, 0)->text(), "1");
    EXPECT_EQ(module().Points.PointData[std::size_t(PointWordIndex(255, kWordSpeed))], 1);
    EXPECT_EQ(module().Points.PointData[std::size_t(PointWordIndex(255, kWordLoopClear))], -1);
}

// Inside the main window the editor sits in an MDI frame, so closing and maximising act on the
// frame. Closing must leave the frame visible but minimised, with the typed text intact.
// Maximising ends in a normal frame, and the editor takes its largest size, 900 by 933 pixels.
TEST_F(TblWritInMainWindow, ClosingMinimisesAndMaximisingKeepsANormalFrame) {
    Tbl_Writ& editor = *windows().tblWrit;
    auto* frame = qobject_cast<QMdiSubWindow*>(editor.parentWidget());
    ASSERT_NE(frame, nullptr);
    editor.Txt(PointColumn::Trq, 3)->setText(" 12");
    frame->close();
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_EQ(editor.Txt(PointColumn::Trq, 3)->text(), " 12");

    frame->showMaximized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame->isMaximized());
    EXPECT_EQ(editor.size(), QSize(13500 / 15, 14000 / 15));
}

// The dialog is reached through the menu entry, which has to be enabled for the trigger to work.
// The command button hides it again.
TEST_F(TblWritInMainWindow, SystemVersionShowsTheVersionDialog) {
    MDItbl& main = *windows().mdi;
    ASSERT_TRUE(main.mnuSystem1[2]->isEnabled());
    main.mnuSystem1[2]->trigger();
    EXPECT_TRUE(windows().version->isVisible());
    EXPECT_EQ(windows().version->LblVer->text(), "2.08");
    windows().version->Command1->click();
    EXPECT_FALSE(windows().version->isVisible());
}

} // namespace
