// Where the start-up places the tool windows: side by side as far as the room allows, their own
// places where these hide nothing, and where the room is short, the tables on top with their
// buttons clear of where another window brought forward goes, the monitors cascaded below them.
#include "gen1/program/ToolWindowLayout.h"

#include <gtest/gtest.h>

using torvex106::FrameShape;
using torvex106::LayOutFrames;
using torvex106::WindowUse;

namespace {

// A frame of `size` with a title bar of 20 pixels and a row of buttons along its bottom.
FrameShape Frame(QSize size, std::optional<QPoint> ownPlace = std::nullopt,
                 WindowUse use = WindowUse::Table) {
    return {size,
            QRect(0, 0, size.width(), 20),
            {QRect(0, size.height() - 20, size.width(), 20)},
            {},
            {},
            ownPlace,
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
    EXPECT_EQ(LayOutFrames(frames, {400, 300}, 10).places, (QList<QPoint>{{10, 10}, {150, 30}}));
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
        const QList<QPoint> places = LayOutFrames(c.frames, room, 10).places;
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
    const QList<QPoint> places = LayOutFrames(frames, {150, 130}, 10).places;
    const QRect lower = Placed(frames[0], places[0]);
    const QRect upper = Placed(frames[1], places[1]);
    EXPECT_FALSE(upper.intersects(frames[0].titleBar.translated(lower.topLeft())));
    const QRect hiddenButtons = upper.intersected(frames[0].buttons[0].translated(lower.topLeft()));
    EXPECT_LE(hiddenButtons.width(), 50);
}

TEST(ToolWindowLayoutTest, AFrameLargerThanTheRoomStartsAtTheEdgeItOverruns) {
    EXPECT_EQ(LayOutFrames({Frame({500, 100})}, {300, 300}, 10).places, (QList<QPoint>{{0, 0}}));
    EXPECT_EQ(LayOutFrames({Frame({500, 400})}, {300, 300}, 10).places, (QList<QPoint>{{0, 0}}));
    // The tall one in its corner; the wide one at the left edge, below the tall one's title bar.
    EXPECT_EQ(LayOutFrames({Frame({500, 100}), Frame({100, 400})}, {300, 300}, 10).places,
              (QList<QPoint>{{0, 20}, {0, 0}}));
}

TEST(ToolWindowLayoutTest, AFrameMeetsAnotherEdgeToEdgeOffTheGrid) {
    // The first frame keeps its own place off the grid; the second fits beside it only edge to edge.
    const QList<FrameShape> frames{Frame({100, 100}, QPoint(5, 0)), Frame({145, 100})};
    EXPECT_EQ(LayOutFrames(frames, {250, 100}, 10).places, (QList<QPoint>{{5, 0}, {105, 0}}));
}

TEST(ToolWindowLayoutTest, WhereFramesMustOverlapTheyHideNoTitleBarOrButtons) {
    // No three of these lie side by side here; the later ones cover only what the user does not
    // reach for.
    const QList<FrameShape> frames{Frame({60, 50}), Frame({100, 100}), Frame({100, 50})};
    const QList<QPoint> places = LayOutFrames(frames, {200, 100}, 10).places;
    for (qsizetype upper = 0; upper < places.size(); ++upper) {
        const QRect top = Placed(frames[upper], places[upper]);
        for (qsizetype lower = 0; lower < upper; ++lower) {
            EXPECT_FALSE(top.intersects(frames[lower].titleBar.translated(places[lower])))
                << upper << " over " << lower;
            for (const QRect& control : frames[lower].buttons)
                EXPECT_FALSE(top.intersects(control.translated(places[lower]))) << upper << " over " << lower;
        }
    }
}

TEST(ToolWindowLayoutTest, WhereTheRoomIsShortTheTablesLieOnTopAndTheWatchedFramesCascadeBelowThem) {
    // A command window, a table and two watched frames, shown in that order, have no room side by
    // side: the watched ones go down the right edge a title bar apart, the table lies on top with its
    // buttons out of the corner a frame brought forward takes, and the command window lies at the
    // bottom with its title bar within reach.
    const QList<FrameShape> frames{Frame({150, 150}, WindowUse::Command), Frame({150, 150}),
                                   Frame({100, 150}, WindowUse::Watch), Frame({100, 150}, WindowUse::Watch)};
    const torvex106::FramesLaidOut laidOut = LayOutFrames(frames, {350, 200}, 10);
    const QList<QPoint>& places = laidOut.places;
    ASSERT_EQ(places.size(), 4);
    EXPECT_EQ(laidOut.stacking, (QList<qsizetype>{0, 2, 3, 1}));
    EXPECT_EQ(places[2], QPoint(250, 0));
    EXPECT_EQ(places[3], QPoint(250, 20));
    const QRect pickSpot(200, 0, 150, 150);
    EXPECT_FALSE(pickSpot.intersects(frames[1].buttons[0].translated(places[1])));
    const QRect commandBar = frames[0].titleBar.translated(places[0]);
    int hidden = 0;
    for (qsizetype above = 1; above < places.size(); ++above)
        hidden += commandBar.intersected(Placed(frames[above], places[above])).width();
    EXPECT_LT(hidden, commandBar.width());
}

namespace {

// A frame with a title bar of 24 pixels and the given buttons and tab bars.
FrameShape Window(QSize size, WindowUse use, QList<QRect> buttons, QList<QRect> tabBars = {}) {
    return {size, QRect(0, 0, size.width(), 24), buttons, tabBars, {}, std::nullopt, use};
}

} // namespace

TEST(ToolWindowLayoutTest, OnASmallScreenWindowsBroughtForwardInTurnLeaveTheTablesButtonsUncovered) {
    // The windows of a first start on small screens, in the order they show. No layout gives the
    // three tables and the wave monitor room side by side.
    struct Case {
        const char* name;
        QList<FrameShape> frames;
        QSize room;
    };
    const QList<Case> cases{
        {"1366x768, English",
         {Window({524, 458}, WindowUse::Command, {QRect(25, 118, 474, 134), QRect(25, 286, 474, 147)}),
          Window({432, 396}, WindowUse::Table, {QRect(13, 361, 406, 22)}, {QRect(13, 33, 402, 26)}),
          Window({634, 328}, WindowUse::Table, {QRect(13, 293, 608, 22)}, {QRect(13, 33, 513, 26)}),
          Window({375, 328}, WindowUse::Table, {QRect(13, 293, 349, 22)}),
          Window({318, 570}, WindowUse::Watch, {QRect(187, 535, 118, 22)}),
          Window({369, 181}, WindowUse::Watch, {}),
          Window({316, 328}, WindowUse::Watch, {QRect(13, 293, 290, 22)}),
          Window({564, 563}, WindowUse::Watch, {QRect(299, 440, 252, 22)})},
         {1364, 704}},
        // Here the top right corner cannot be kept clear of the tables' buttons.
        {"1280x800 framed by a window manager, Japanese",
         {Window({514, 498}, WindowUse::Command, {QRect(25, 118, 464, 134), QRect(25, 286, 464, 187)}),
          Window({432, 422}, WindowUse::Table, {QRect(13, 387, 406, 22)}, {QRect(13, 33, 402, 26)}),
          Window({542, 340}, WindowUse::Table, {QRect(13, 305, 516, 22)}, {QRect(13, 33, 516, 26)}),
          Window({370, 336}, WindowUse::Table, {QRect(13, 301, 344, 22)}),
          Window({318, 570}, WindowUse::Watch, {QRect(187, 535, 118, 22)}),
          Window({369, 181}, WindowUse::Watch, {}),
          Window({293, 332}, WindowUse::Watch, {QRect(13, 297, 267, 22)}),
          Window({564, 575}, WindowUse::Watch, {QRect(299, 452, 252, 22)})},
         {1278, 728}}};
    for (const Case& c : cases) {
        const QList<FrameShape>& frames = c.frames;
        const QSize room = c.room;
        const torvex106::FramesLaidOut laidOut = LayOutFrames(frames, room, 16);
        const QList<QPoint>& places = laidOut.places;
        ASSERT_EQ(places.size(), frames.size()) << c.name;
        const QList<qsizetype> tables{1, 2, 3};
        // At start the tables lie whole in the room, on top, hiding nothing of one another the user
        // reaches for, whichever of them the user brings forward.
        EXPECT_EQ(laidOut.stacking.mid(laidOut.stacking.size() - 3), tables) << c.name;
        for (const qsizetype table : tables) {
            EXPECT_TRUE(QRect(QPoint(), room).contains(Placed(frames[table], places[table])))
                << c.name << table;
            for (const qsizetype other : tables) {
                if (other == table) continue;
                const QRect upper = Placed(frames[table], places[table]);
                const FrameShape& lower = frames[other];
                EXPECT_FALSE(upper.intersects(lower.titleBar.translated(places[other])))
                    << c.name << ": " << table << " over " << other;
                for (const QList<QRect>& controls : {lower.buttons, lower.tabBars})
                    for (const QRect& control : controls)
                        EXPECT_FALSE(upper.intersects(control.translated(places[other])))
                            << c.name << ": " << table << " over " << other;
            }
        }
        // The user brings each window forward in turn, as from the Window menu: it goes where it
        // hides the least of the others, and no window above a table hides any of its buttons.
        QList<QPoint> at = places;
        QList<qsizetype> stack = laidOut.stacking;
        for (qsizetype picked = 0; picked < frames.size(); ++picked) {
            QList<FrameShape> others = frames;
            QList<QPoint> where = at;
            others.removeAt(picked);
            where.removeAt(picked);
            at[picked] = torvex106::PlaceOnTop(others, where, frames[picked], at[picked], room, 16);
            EXPECT_TRUE(QRect(QPoint(), room).contains(Placed(frames[picked], at[picked])))
                << c.name << picked;
            stack.removeOne(picked);
            stack << picked;
            for (const qsizetype table : tables)
                for (const qsizetype above : stack.mid(stack.indexOf(table) + 1))
                    for (const QRect& button : frames[table].buttons)
                        EXPECT_FALSE(
                            Placed(frames[above], at[above]).intersects(button.translated(at[table])))
                            << c.name << ": after bringing " << picked << " forward, " << above
                            << " over table " << table;
        }
    }
}

TEST(ToolWindowLayoutTest, FramesJoinedAreOneFrameHoldingTheControlsOfBoth) {
    // A table 100 wide docked at the right of one 200 wide, their bottom edges in line.
    const FrameShape left =
        Window({200, 150}, WindowUse::Table, {QRect(10, 120, 180, 20)}, {QRect(10, 30, 150, 20)});
    const FrameShape right = Window({100, 100}, WindowUse::Table, {QRect(10, 70, 80, 20)});
    const FrameShape joined = torvex106::JoinedShape({left, right}, {QPoint(50, 40), QPoint(250, 90)});
    EXPECT_EQ(joined.size, QSize(300, 150));
    EXPECT_EQ(joined.titleBar, QRect(0, 0, 200, 24));
    EXPECT_EQ(joined.buttons, (QList<QRect>{QRect(10, 120, 180, 20), QRect(210, 120, 80, 20)}));
    EXPECT_EQ(joined.tabBars, (QList<QRect>{QRect(10, 30, 150, 20)}));
    EXPECT_EQ(joined.use, WindowUse::Table);
}
