#include "gen1/program/ToolWindowLayout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <algorithm>
#include <array>
#include <compare>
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
    qint64 area = 0;
    for (const QRect& part : parts)
        area += OverlapArea(place, part.translated(at));
    return area;
}

// How much of the frames the frames above hide, in the order it matters to the user.
struct Cover {
    qint64 titleBars = 0;
    // By the use of the frame they belong to, those that stay uncovered longest first.
    std::array<qint64, 3> controls{};
    qint64 fields = 0;
    qint64 area = 0;
    Cover& operator+=(const Cover& other) {
        titleBars += other.titleBars;
        for (std::size_t use = 0; use < controls.size(); ++use)
            controls[use] += other.controls[use];
        fields += other.fields;
        area += other.area;
        return *this;
    }
    auto operator<=>(const Cover&) const = default;
    bool hidesControls() const { return titleBars > 0 || controls != decltype(controls){}; }
};

// What matters first when frames are weighed against each other: that the user can take hold of
// each (title bars first), or that the tables' controls stay uncovered.
enum class Priority { TitleBars, Tables };

bool Less(const Cover& a, const Cover& b, Priority priority) {
    if (priority == Priority::TitleBars) return a < b;
    const auto key = [](const Cover& c) {
        return std::tuple(c.controls[std::size_t(WindowUse::Table)], c.titleBars,
                          c.controls[std::size_t(WindowUse::Command)],
                          c.controls[std::size_t(WindowUse::Watch)], c.fields, c.area);
    };
    return key(a) < key(b);
}

// What `above` at `aboveAt` hides of `below` at `belowAt`.
Cover HiddenBy(const FrameShape& below, QPoint belowAt, const FrameShape& above, QPoint aboveAt) {
    const QRect top(aboveAt, above.size);
    Cover cover{OverlapArea(top, below.titleBar.translated(belowAt)),
                {},
                OverlapArea(top, below.fields, belowAt),
                OverlapArea(top, QRect(belowAt, below.size))};
    cover.controls[std::size_t(below.use)] = OverlapArea(top, below.controls, belowAt);
    return cover;
}

// What frame `index` at `at` hides of the frames already `placed` and they hide of it; counted
// only until it exceeds `bound`, as a sum of covers only grows.
Cover CoverOf(const QList<FrameShape>& frames, const QList<QPoint>& places, const QList<bool>& placed,
              qsizetype index, QPoint at, const std::optional<Cover>& bound = std::nullopt,
              Priority priority = Priority::TitleBars) {
    Cover cover;
    for (qsizetype other = 0; other < frames.size() && !(bound && Less(*bound, cover, priority)); ++other) {
        if (!placed[other]) continue;
        if (other < index) cover += HiddenBy(frames[other], places[other], frames[index], at);
        if (other > index) cover += HiddenBy(frames[index], at, frames[other], places[other]);
    }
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

// Where frame `index` hides the least of the frames already `placed` and they of it: its present
// place unless another is better, and the first place that hides nothing.
QPoint BestPlace(const QList<FrameShape>& frames, const QList<QPoint>& places, const QList<bool>& placed,
                 qsizetype index, QSize room, int step, Priority priority = Priority::TitleBars) {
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
    Cover least = CoverOf(frames, places, placed, index, best);
    for (const int y : Starts(size.height(), room.height(), step, down)) {
        for (const int x : xs) {
            if (least == Cover{}) return best;
            const Cover cover = CoverOf(frames, places, placed, index, QPoint(x, y), least, priority);
            if (Less(cover, least, priority)) {
                least = cover;
                best = QPoint(x, y);
            }
        }
    }
    return best;
}

bool InsideRoom(const FrameShape& frame, QPoint at, QSize room) {
    return QRect(QPoint(), room).contains(QRect(at, frame.size));
}

// Whether any frame hides any part of another, or with `controlsOnly` a title bar or control.
bool Overlapping(const QList<FrameShape>& frames, const QList<QPoint>& places, bool controlsOnly = false) {
    const QList<bool> all(frames.size(), true);
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const Cover cover = CoverOf(frames, places, all, i, places[i]);
        if (controlsOnly ? cover.hidesControls() : cover != Cover{}) return true;
    }
    return false;
}

// Where the frames go inside `room` when those given a `fixed` place keep it: each other frame in
// turn, in `order`, takes its own place where that hides nothing of the frames placed before it, or
// else its best place among them; then, where frames still overlap, each frame not in a place of
// its own moves in turn to its best place among all the others.
QList<QPoint> Arrange(const QList<FrameShape>& frames, QSize room, int step,
                      const QList<std::optional<QPoint>>& fixed, const QList<qsizetype>& order) {
    QList<QPoint> places;
    QList<bool> placed;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        places << fixed[i].value_or(QPoint());
        placed << fixed[i].has_value();
    }
    QList<bool> stays = placed;
    for (const qsizetype i : order) {
        if (placed[i]) continue;
        const FrameShape& frame = frames[i];
        places[i] = frame.ownPlace.value_or(QPoint());
        stays[i] = frame.ownPlace && InsideRoom(frame, places[i], room) &&
                   !CoverOf(frames, places, placed, i, places[i]).hidesControls();
        if (!stays[i]) {
            places[i] = QPoint();
            places[i] = BestPlace(frames, places, placed, i, room, step);
        }
        placed[i] = true;
    }
    for (int round = 0; round < kRounds && Overlapping(frames, places); ++round) {
        bool moved = false;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            if (stays[i]) continue;
            const QPoint best = BestPlace(frames, places, placed, i, room, step);
            moved = moved || best != places[i];
            places[i] = best;
        }
        if (!moved) break;
    }
    return places;
}

} // namespace

FrameShape ShapeOf(const QMdiSubWindow& frame) {
    FrameShape shape{frame.size(), {}, {}, {}, std::nullopt, WindowUse::Table};
    const QWidget* window = frame.widget();
    if (!window) return shape;
    const auto rect = [&](const QWidget* part) { return QRect(part->mapTo(&frame, QPoint()), part->size()); };
    // The title bar: what lies above the window inside the frame.
    shape.titleBar = QRect(0, 0, frame.width(), window->y());
    for (const QWidget* part : window->findChildren<QWidget*>()) {
        if (!part->isVisibleTo(&frame)) continue;
        const auto* button = qobject_cast<const QAbstractButton*>(part);
        if ((button && !qobject_cast<const QTabBar*>(part->parentWidget())) ||
            qobject_cast<const QTabBar*>(part))
            shape.controls << rect(part);
        else if (qobject_cast<const QLineEdit*>(part) || qobject_cast<const QComboBox*>(part))
            shape.fields << rect(part);
    }
    return shape;
}

QList<QPoint> LayOutFrames(const QList<FrameShape>& frames, QSize room, int step) {
    step = qMax(1, step);
    QList<qsizetype> order;
    for (qsizetype i = 0; i < frames.size(); ++i)
        order << i;
    const QList<QPoint> sideBySide =
        Arrange(frames, room, step, QList<std::optional<QPoint>>(frames.size()), order);
    if (!Overlapping(frames, sideBySide, true)) return sideBySide;
    // Where the room is short, the windows the user only watches cascade down its right edge, each a
    // title bar below the one before (the last on top, whole), and the others share the rest of the
    // room, placed in the order of their use and not in places of their own.
    QList<std::optional<QPoint>> cascade(frames.size());
    QList<FrameShape> tiled = frames;
    int top = 0;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const FrameShape& frame = frames[i];
        tiled[i].ownPlace.reset();
        if (frame.use != WindowUse::Watch) continue;
        cascade[i] = QPoint(qMax(0, room.width() - frame.size.width()),
                            qMax(0, qMin(top, room.height() - frame.size.height())));
        top += frame.titleBar.height();
    }
    std::stable_sort(order.begin(), order.end(),
                     [&frames](qsizetype a, qsizetype b) { return frames[a].use < frames[b].use; });
    return Arrange(tiled, room, step, cascade, order);
}

QPoint PlaceOnTop(const QList<FrameShape>& others, const QList<QPoint>& places, const FrameShape& frame,
                  QPoint at, QSize room, int step) {
    const QList<FrameShape> frames = QList<FrameShape>(others) << frame;
    const QList<QPoint> where = QList<QPoint>(places) << at;
    return BestPlace(frames, where, QList<bool>(frames.size(), true), frames.size() - 1, room, qMax(1, step),
                     Priority::Tables);
}

} // namespace torvex106
