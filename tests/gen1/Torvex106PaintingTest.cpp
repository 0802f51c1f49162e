// What the frame shows on screen against what its windows paint when asked afresh: a widget of a
// covered tool window that paints over the window on top shows as a difference.
#include "PointTablesFixture.h"
#include "gen1/program/MDIParent.h"
#include "gen1/windows/HMon.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

using namespace torvex106;

namespace {

class Torvex106PaintingTest : public PointTablesFixture {
protected:
    // Lets every posted repaint reach the screen.
    static void settle() {
        // The last round's timers (a text cursor's blink) have their repaints done too.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }
    // The pixels of the window area that differ between the screen and a fresh painting.
    int differingPixels() {
        settle();
        QMainWindow& frame = program->mainWindow();
        const QRect area(f().mdiParent->mdiArea->mapTo(&frame, QPoint()), f().mdiParent->mdiArea->size());
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(frame.winId()).toImage().copy(area);
        const QImage painted = frame.grab(area).toImage();
        const QImage a = shown.convertToFormat(QImage::Format_RGB32);
        const QImage b = painted.convertToFormat(QImage::Format_RGB32);
        if (a.size() != b.size()) return -1;
        int differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                differing += a.pixel(x, y) != b.pixel(x, y);
        return differing;
    }
};

} // namespace

TEST_F(Torvex106PaintingTest, CoveredWindowsNeverPaintOverTheWindowOnTop) {
    store("Language", "Language", "1");
    startLinked();
    EXPECT_EQ(differingPixels(), 0) << "at the start";

    // The wave monitor on top of the numeric monitor: the real-time switch greys during a capture.
    f().hMon->CmdRun_Click();
    reply("0wm");
    EXPECT_EQ(differingPixels(), 0) << "during a capture";
    reply("0wq");
    EXPECT_EQ(differingPixels(), 0) << "after a capture";

    QMdiSubWindow* pointFrame = static_cast<QMdiSubWindow*>(points().parentWidget());
    f().mdiParent->mdiArea->setActiveSubWindow(pointFrame);
    points().Command_Click(3);
    QString rows = "0ta";
    for (int p = 0; p < 64; ++p)
        rows += PointRowReplyText(p, 1000 * p, p % 10, p % 10, p);
    reply(rows);
    EXPECT_EQ(differingPixels(), 0) << "after a table read";
}
