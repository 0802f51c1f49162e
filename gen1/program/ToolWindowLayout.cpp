#include "gen1/program/ToolWindowLayout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <algorithm>
#include <array>
#include <tuple>

namespace torvex106 {

namespace {

// Rounds of moving each frame to its best place; the layout settles within a few.
constexpr int kRounds = 4;

qint64 OverlapArea(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

qint64 OverlapArea(const QRect& place, const QList<QRect>& parts, QPoint at) {
    // The place in the parts' own coordinates: one translation, not one a part.
    const QRect within = place.translated(-at);
    qint64 area = 0;
    for (const QRect& part : parts)
        if (within.intersects(part)) area += OverlapArea(within, part);
    return area;
}

// How much of the frames the frames above hide, in the order it matters to the user.
struct Cover {
    // The tables' buttons inside the spot kept for a frame the user brings forward.
    qint64 buttonsUnderPickSpot = 0;
    qint64 titleBars = 0;
    // Buttons and tab bars, by the use of the frame they belong to, those that stay uncovered
    // longest first.
    std::array<qint64, 3> controls{};
    // Of those, the tables' buttons.
    qint64 tableButtons = 0;
    qint64 fields = 0;
    qint64 area = 0;
    Cover& operator+=(const Cover& other) {
        buttonsUnderPickSpot += other.buttonsUnderPickSpot;
        titleBars += other.titleBars;
        for (std::size_t use = 0; use < controls.size(); ++use)
            controls[use] += other.controls[use];
        tableButtons += other.tableButtons;
        fields += other.fields;
        area += other.area;
        return *this;
    }
    bool operator==(const Cover&) const = default;
    bool hidesControls() const { return titleBars > 0 || controls != decltype(controls){}; }
};

// What matters first when frames are weighed against each other: that the user can take hold of
// each (title bars first), or that the tables' buttons, then their other controls, stay uncovered.
enum class Priority { TitleBars, Tables };

bool Less(const Cover& a, const Cover& b, Priority priority) {
    constexpr auto table = std::size_t(WindowUse::Table);
    constexpr auto command = std::size_t(WindowUse::Command);
    constexpr auto watch = std::size_t(WindowUse::Watch);
    const auto key = [priority](const Cover& c) {
        if (priority == Priority::TitleBars)
            return std::tuple(c.buttonsUnderPickSpot, c.titleBars, c.tableButtons, c.controls[table],
                              c.controls[command], c.controls[watch], c.fields, c.area);
        return std::tuple(c.buttonsUnderPickSpot, c.tableButtons, c.controls[table], c.titleBars,
                          c.controls[command], c.controls[watch], c.fields, c.area);
    };
    return key(a) < key(b);
}

// What `above` at `aboveAt` hides of `below` at `belowAt`.
Cover HiddenBy(const FrameShape& below, QPoint belowAt, const FrameShape& above, QPoint aboveAt) {
    const QRect top(aboveAt, above.size);
    Cover cover;
    // Most frames weighed against each other do not meet at all.
    if (!top.intersects(QRect(belowAt, below.size))) return cover;
    cover.titleBars = OverlapArea(top, below.titleBar.translated(belowAt));
    const qint64 buttons = OverlapArea(top, below.buttons, belowAt);
    cover.controls[std::size_t(below.use)] = buttons + OverlapArea(top, below.tabBars, belowAt);
    if (below.use == WindowUse::Table) cover.tableButtons = buttons;
    cover.fields = OverlapArea(top, below.fields, belowAt);
    cover.area = OverlapArea(top, QRect(belowAt, below.size));
    return cover;
}

// The places along one axis where a frame of `length` may start within `room`: the grid of `step`
// pixels, and beside each other frame's edges (so that frames off the grid still meet edge to edge).
QList<int> Starts(int length, int room, int step, const QList<std::pair<int, int>>& others) {
    QList<int> starts;
    for (int at = 0; at == 0 || at + length <= room; at += step)
        starts << at;
    for (const auto& [begin, end] : others)
        for (const int at : {end, begin - length})
            if (at >= 0 && at + length <= room) starts << at;
    std::sort(starts.begin(), starts.end());
    starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
    return starts;
}

bool InsideRoom(const FrameShape& frame, QPoint at, QSize room) {
    return QRect(QPoint(), room).contains(QRect(at, frame.size));
}

// The spots in the room's corners where each frame but the tables fits, the top right corner first:
// a frame the user brings forward finds a place in the one the tables keep clear of their buttons.
QList<QRect> PickSpots(const QList<FrameShape>& frames, QSize room) {
    QSize size(0, 0);
    for (const FrameShape& frame : frames)
        if (frame.use != WindowUse::Table) size = size.expandedTo(frame.size);
    size = size.boundedTo(room);
    const int left = 0, right = room.width() - size.width(), top = 0, bottom = room.height() - size.height();
    return {QRect(QPoint(right, top), size), QRect(QPoint(left, top), size),
            QRect(QPoint(right, bottom), size), QRect(QPoint(left, bottom), size)};
}

// Frames being laid out in a room: where each lies, and which are placed so far. The index of a
// frame is its place in the stack, the first at the bottom.
struct Arrangement {
    const QList<FrameShape>& frames;
    QSize room;
    int step;
    // What a frame's best place hides least of.
    Priority priority;
    // Where a frame the user brings forward goes, if the room keeps a spot for it.
    QRect pickSpot;
    QList<QPoint> places;
    QList<bool> placed;

    Arrangement(const QList<FrameShape>& frames, QSize room, int step, Priority priority, QRect pickSpot = {})
        : frames(frames), room(room), step(step), priority(priority), pickSpot(pickSpot),
          places(frames.size()), placed(frames.size(), false) {}

    // What frame `index` at `at` hides of the frames placed and they hide of it; counted only until
    // it exceeds `bound`, as a sum of covers only grows.
    Cover CoverOf(qsizetype index, QPoint at, const std::optional<Cover>& bound = std::nullopt) const {
        const FrameShape& frame = frames[index];
        Cover cover;
        if (frame.use == WindowUse::Table)
            cover.buttonsUnderPickSpot = OverlapArea(pickSpot, frame.buttons, at);
        for (qsizetype other = 0; other < frames.size() && !(bound && Less(*bound, cover, priority));
             ++other) {
            if (other == index || !placed[other]) continue;
            // The user brings either of two tables forward to work in it: neither may hide the
            // other's controls, whichever lies above.
            const bool tables = frame.use == WindowUse::Table && frames[other].use == WindowUse::Table;
            if (other < index || tables) cover += HiddenBy(frames[other], places[other], frame, at);
            if (other > index || tables) cover += HiddenBy(frame, at, frames[other], places[other]);
        }
        return cover;
    }

    // Where frame `index` hides the least of the frames placed and they of it: its present place
    // unless another is better, and the first place that hides nothing.
    QPoint BestPlace(qsizetype index) const {
        const QSize size = frames[index].size;
        QList<std::pair<int, int>> across;
        QList<std::pair<int, int>> down;
        for (qsizetype other = 0; other < frames.size(); ++other) {
            if (other == index || !placed[other]) continue;
            across << std::pair(places[other].x(), places[other].x() + frames[other].size.width());
            down << std::pair(places[other].y(), places[other].y() + frames[other].size.height());
        }
        const QList<int> xs = Starts(size.width(), room.width(), step, across);
        QPoint best = places[index];
        Cover least = CoverOf(index, best);
        for (const int y : Starts(size.height(), room.height(), step, down)) {
            for (const int x : xs) {
                if (least == Cover{}) return best;
                const Cover cover = CoverOf(index, QPoint(x, y), least);
                if (Less(cover, least, priority)) {
                    least = cover;
                    best = QPoint(x, y);
                }
            }
        }
        return best;
    }

    // What the frames hide of one another, each pair counted from either side.
    Cover TotalCover() const {
        Cover total;
        for (qsizetype i = 0; i < frames.size(); ++i)
            total += CoverOf(i, places[i]);
        return total;
    }

    // Whether any frame hides any part of another, or with `controlsOnly` a title bar or control.
    bool Overlapping(bool controlsOnly = false) const {
        for (qsizetype i = 0; i < frames.size(); ++i) {
            const Cover cover = CoverOf(i, places[i]);
            if (controlsOnly ? cover.hidesControls() : cover != Cover{}) return true;
        }
        return false;
    }

    // Places the frames not `fixed` where they were put: each in turn, in `order`, takes its own
    // place where that hides nothing of the frames placed before it, or else its best place among
    // them; then, where frames still overlap, each frame not in a place of its own moves in turn to
    // its best place among all the others.
    void Arrange(const QList<bool>& fixed, const QList<qsizetype>& order) {
        placed = fixed;
        QList<bool> stays = fixed;
        for (const qsizetype i : order) {
            if (placed[i]) continue;
            const FrameShape& frame = frames[i];
            places[i] = frame.ownPlace.value_or(QPoint());
            stays[i] = frame.ownPlace && InsideRoom(frame, places[i], room) &&
                       !CoverOf(i, places[i]).hidesControls();
            if (!stays[i]) {
                places[i] = QPoint();
                places[i] = BestPlace(i);
            }
            placed[i] = true;
        }
        for (int round = 0; round < kRounds && Overlapping(); ++round) {
            bool moved = false;
            for (qsizetype i = 0; i < frames.size(); ++i) {
                if (stays[i]) continue;
                const QPoint best = BestPlace(i);
                moved = moved || best != places[i];
                places[i] = best;
            }
            if (!moved) break;
        }
    }
};

} // namespace

FrameShape ShapeOf(const QMdiSubWindow& frame) {
    FrameShape shape{frame.size(), {}, {}, {}, {}, std::nullopt, WindowUse::Table};
    const QWidget* window = frame.widget();
    if (!window) return shape;
    const auto rect = [&](const QWidget* part) { return QRect(part->mapTo(&frame, QPoint()), part->size()); };
    // The title bar: what lies above the window inside the frame.
    shape.titleBar = QRect(0, 0, frame.width(), window->y());
    for (const QWidget* part : window->findChildren<QWidget*>()) {
        if (!part->isVisibleTo(&frame)) continue;
        if (qobject_cast<const QTabBar*>(part))
            shape.tabBars << rect(part);
        else if (qobject_cast<const QAbstractButton*>(part) &&
                 !qobject_cast<const QTabBar*>(part->parentWidget()))
            shape.buttons << rect(part);
        else if (qobject_cast<const QLineEdit*>(part) || qobject_cast<const QComboBox*>(part))
            shape.fields << rect(part);
    }
    return shape;
}

FrameShape JoinedShape(const QList<FrameShape>& frames, const QList<QPoint>& places) {
    QRect box;
    for (qsizetype i = 0; i < frames.size(); ++i)
        box |= QRect(places[i], frames[i].size);
    FrameShape joined{box.size(), {}, {}, {}, {}, std::nullopt, frames.value(0).use};
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const FrameShape& frame = frames[i];
        const QPoint offset = places[i] - box.topLeft();
        if (i == 0) joined.titleBar = frame.titleBar.translated(offset);
        for (const QRect& button : frame.buttons)
            joined.buttons << button.translated(offset);
        for (const QRect& bar : frame.tabBars)
            joined.tabBars << bar.translated(offset);
        for (const QRect& field : frame.fields)
            joined.fields << field.translated(offset);
    }
    return joined;
}

FramesLaidOut LayOutFrames(const QList<FrameShape>& frames, QSize room, int step) {
    step = qMax(1, step);
    QList<qsizetype> shown;
    for (qsizetype i = 0; i < frames.size(); ++i)
        shown << i;
    Arrangement sideBySide(frames, room, step, Priority::TitleBars);
    sideBySide.Arrange(QList<bool>(frames.size(), false), shown);
    if (!sideBySide.Overlapping(true)) return {sideBySide.places, {}};

    // Where the room is short: from the bottom of the stack, the command windows, the watched ones
    // and the tables, each in the order shown, none in a place of its own.
    QList<qsizetype> stacking = shown;
    std::stable_sort(stacking.begin(), stacking.end(), [&frames](qsizetype a, qsizetype b) {
        const auto depth = [](WindowUse use) {
            return use == WindowUse::Command ? 0 : use == WindowUse::Watch ? 1 : 2;
        };
        return depth(frames[a].use) < depth(frames[b].use);
    });
    QList<FrameShape> stacked;
    for (const qsizetype i : stacking) {
        stacked << frames[i];
        stacked.last().ownPlace.reset();
    }
    // The spot kept for a frame brought forward lies in the corner where the tables keep their
    // buttons out of it, and then hide the least.
    std::optional<Arrangement> best;
    Cover leastCover;
    for (const QRect& spot : PickSpots(frames, room)) {
        Arrangement tight(stacked, room, step, Priority::Tables, spot);
        // The watched frames cascade down the right edge, each a title bar below the one before
        // (the last on top, whole); the tables, then the command windows, take their places around
        // them.
        QList<bool> fixed(stacked.size(), false);
        int top = 0;
        for (qsizetype i = 0; i < stacked.size(); ++i) {
            const FrameShape& frame = stacked[i];
            if (frame.use != WindowUse::Watch) continue;
            tight.places[i] = QPoint(qMax(0, room.width() - frame.size.width()),
                                     qMax(0, qMin(top, room.height() - frame.size.height())));
            fixed[i] = true;
            top += frame.titleBar.height();
        }
        QList<qsizetype> order;
        for (const WindowUse use : {WindowUse::Table, WindowUse::Command})
            for (qsizetype i = 0; i < stacked.size(); ++i)
                if (stacked[i].use == use) order << i;
        tight.Arrange(fixed, order);
        const Cover cover = tight.TotalCover();
        if (!best || Less(cover, leastCover, Priority::Tables)) {
            best.emplace(tight);
            leastCover = cover;
        }
        if (cover.buttonsUnderPickSpot == 0 && cover.tableButtons == 0 &&
            cover.controls[std::size_t(WindowUse::Table)] == 0)
            break;
    }
    FramesLaidOut laidOut{QList<QPoint>(frames.size()), stacking};
    for (qsizetype at = 0; at < stacking.size(); ++at)
        laidOut.places[stacking[at]] = best->places[at];
    return laidOut;
}

QPoint PlaceOnTop(const QList<FrameShape>& others, const QList<QPoint>& places, const FrameShape& frame,
                  QPoint at, QSize room, int step) {
    const QList<FrameShape> frames = QList<FrameShape>(others) << frame;
    Arrangement arrangement(frames, room, qMax(1, step), Priority::Tables);
    arrangement.places = QList<QPoint>(places) << at;
    arrangement.placed = QList<bool>(frames.size(), true);
    // A table keeps its buttons out of the spot kept for the others, the first the tables' buttons
    // are out of.
    for (const QRect& spot : PickSpots(frames, room)) {
        bool spotClear = true;
        for (qsizetype i = 0; i < frames.size(); ++i)
            if (frames[i].use == WindowUse::Table &&
                OverlapArea(spot, frames[i].buttons, arrangement.places[i]) > 0)
                spotClear = false;
        if (!spotClear) continue;
        arrangement.pickSpot = spot;
        break;
    }
    return arrangement.BestPlace(frames.size() - 1);
}

} // namespace torvex106
