// Where the start-up places the tool windows: side by side as far as the room allows, their own
// places where these hide nothing, and where the room is short, title bars and controls before the
// rest, the tables' controls first, the monitors cascaded.
#include "gen1/program/ToolWindowLayout.h"

#include <gtest/gtest.h>

using torvex106::FrameShape;
using torvex106::LayOutFrames;
using torvex106::WindowUse;

namespace {

// A frame of `size` with a title bar of 20 pixels and a row of buttons along its bottom.
FrameShape Frame(QSize size, std::optional<QPoint> ownPlace = std::nullopt,
                 WindowUse use = WindowUse::Table) {
    return {
        size, QRect(0, 0, size.width(), 20), {QRect(0, size.height() - 20, size.width(), 20)}, {}, ownPlace,
        use};
}

FrameShape Frame(QSize size, WindowUse use) {
    return Frame(size, std::nullopt, use);
}

QRect Placed(const FrameShape& frame, QPoint at) {
    return QRect(at, frame.size);
}

} // namespace

TEST(ToolWindowLayoutTest, OwnPlacesThatHideNothingServe) {
    const QList<FrameShape> frames{Frame({100, 100}, QPoint(10, 10)), Frame({100, 100}, QPoint(150, 30))};
    EXPECT_EQ(LayOutFrames(frames, {400, 300}, 10), (QList<QPoint>{{10, 10}, {150, 30}}));
}

TEST(ToolWindowLayoutTest, FramesGoSideBySideWhereTheirPlacesWouldHideOneAnother) {
    struct Case {
        const char* name;
        QList<FrameShape> frames;
    };
    for (const Case& c :
         {Case{"own place over the first one's buttons",
               {Frame({100, 100}, QPoint(0, 0)), Frame({100, 100}, QPoint(0, 50))}},
          Case{"no places of their own", {Frame({100, 100}), Frame({150, 80}), Frame({120, 60})}},
          Case{"watched and command windows among them",
               {Frame({100, 100}, WindowUse::Command), Frame({150, 80}), Frame({120, 60}, WindowUse::Watch)}},
          Case{"own place out of the room", {Frame({100, 100}), Frame({100, 100}, QPoint(350, 0))}}}) {
        const QSize room(400, 300);
        const QList<QPoint> places = LayOutFrames(c.frames, room, 10);
        ASSERT_EQ(places.size(), c.frames.size()) << c.name;
        for (qsizetype i = 0; i < places.size(); ++i) {
            EXPECT_TRUE(QRect(QPoint(), room).contains(Placed(c.frames[i], places[i]))) << c.name << " " << i;
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_FALSE(Placed(c.frames[i], places[i]).intersects(Placed(c.frames[j], places[j])))
                    << c.name << ": " << j << " and " << i;
        }
    }
}

TEST(ToolWindowLayoutTest, WhereTheRoomIsShortTitleBarsStayInSightFirst) {
    // Two frames cannot lie side by side in this room: the upper one leaves the lower one's title
    // bar uncovered, and as much of its buttons as it can.
    const QList<FrameShape> frames{Frame({100, 100}), Frame({100, 100})};
    const QList<QPoint> places = LayOutFrames(frames, {150, 130}, 10);
    const QRect lower = Placed(frames[0], places[0]);
    const QRect upper = Placed(frames[1], places[1]);
    EXPECT_FALSE(upper.intersects(frames[0].titleBar.translated(lower.topLeft())));
    const QRect hiddenButtons = upper.intersected(frames[0].controls[0].translated(lower.topLeft()));
    EXPECT_LE(hiddenButtons.width(), 50);
}

TEST(ToolWindowLayoutTest, AFrameLargerThanTheRoomGoesToItsCorner) {
    EXPECT_EQ(LayOutFrames({Frame({500, 100}), Frame({100, 400})}, {300, 300}, 10),
              (QList<QPoint>{{0, 0}, {0, 0}}));
}

TEST(ToolWindowLayoutTest, AFrameMeetsAnotherEdgeToEdgeOffTheGrid) {
    // The first frame keeps its own place off the grid; the second fits beside it only edge to edge.
    const QList<FrameShape> frames{Frame({100, 100}, QPoint(5, 0)), Frame({145, 100})};
    EXPECT_EQ(LayOutFrames(frames, {250, 100}, 10), (QList<QPoint>{{5, 0}, {105, 0}}));
}

TEST(ToolWindowLayoutTest, WhereFramesMustOverlapTheyHideNoTitleBarOrButtons) {
    // No three of these lie side by side here; the later ones cover only what the user does not
    // reach for.
    const QList<FrameShape> frames{Frame({60, 50}), Frame({100, 100}), Frame({100, 50})};
    const QList<QPoint> places = LayOutFrames(frames, {200, 100}, 10);
    for (qsizetype upper = 0; upper < places.size(); ++upper) {
        const QRect top = Placed(frames[upper], places[upper]);
        for (qsizetype lower = 0; lower < upper; ++lower) {
            EXPECT_FALSE(top.intersects(frames[lower].titleBar.translated(places[lower])))
                << upper << " over " << lower;
            for (const QRect& control : frames[lower].controls)
                EXPECT_FALSE(top.intersects(control.translated(places[lower]))) << upper << " over " << lower;
        }
    }
}

TEST(ToolWindowLayoutTest, WhereTheRoomIsShortTheWatchedFramesCascadeAndTheTablesKeepTheirControls) {
    // A command window, a table and two watched frames, shown in that order, have no room side by
    // side: the watched ones go down the right edge a title bar apart, the table keeps its controls
    // uncovered, and the command window goes where the table hides the least of it.
    const QList<FrameShape> frames{Frame({150, 150}, WindowUse::Command), Frame({150, 150}),
                                   Frame({100, 150}, WindowUse::Watch), Frame({100, 150}, WindowUse::Watch)};
    const QList<QPoint> places = LayOutFrames(frames, {350, 200}, 10);
    ASSERT_EQ(places.size(), 4);
    EXPECT_EQ(places[2], QPoint(250, 0));
    EXPECT_EQ(places[3], QPoint(250, 20));
    const QRect table = Placed(frames[1], places[1]);
    for (const qsizetype above : {2, 3}) {
        EXPECT_FALSE(Placed(frames[above], places[above])
                         .intersects(frames[1].controls[0].translated(table.topLeft())))
            << above;
        EXPECT_FALSE(
            Placed(frames[above], places[above]).intersects(frames[1].titleBar.translated(table.topLeft())))
            << above;
    }
    // The command window's title bar stays within reach: not wholly under the frames above it.
    const QRect commandBar = frames[0].titleBar.translated(places[0]);
    int hidden = 0;
    for (qsizetype above = 1; above < places.size(); ++above)
        hidden += commandBar.intersected(Placed(frames[above], places[above])).width();
    EXPECT_LT(hidden, commandBar.width());
}
