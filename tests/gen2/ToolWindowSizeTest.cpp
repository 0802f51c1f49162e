// The tool windows open large enough for their contents and titles.
#include "Torvex2Fixture.h"
#include "gen2/program/MDItbl.h"
#include "support/FrameFit.h"

#include <QApplication>

namespace {

class ToolWindowSizeTest : public Torvex2Fixture {
protected:
    QMdiArea& area() { return *windows().mdi->mdiArea; }
};

} // namespace

TEST_F(ToolWindowSizeTest, FramesShowContentsAndTitlesAtStart) {
    QApplication::processEvents();
    EXPECT_EQ(area().subWindowList().size(), 7);
    ExpectFramesFitTheirContents(area());
}

TEST_F(ToolWindowSizeTest, IoFunctionNamesFitAfterIdentification) {
    QApplication::processEvents();
    identify();
    QApplication::processEvents();
    ExpectFramesFitTheirContents(area());
}
