// The tool windows open large enough for their contents and titles.
#include "Torvex106Fixture.h"
#include "gen1/program/MDIParent.h"
#include "support/FrameFit.h"

#include <QApplication>

TEST_F(Torvex106Fixture, ToolWindowFramesShowContentsAndTitlesAtStart) {
    start();
    QApplication::processEvents();
    EXPECT_EQ(f().mdiParent->mdiArea->subWindowList().size(), 9);
    ExpectFramesFitTheirContents(*f().mdiParent->mdiArea);
}
