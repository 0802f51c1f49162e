#include "gen1/program/ToolWindowLayout.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTabBar>
#include <algorithm>
#include <compare>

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
    qint64 controls = 0;
    qint64 fields = 0;
    qint64 area = 0;
    Cover& operator+=(const Cover& other) {
        titleBars += other.titleBars;
        controls += other.controls;
        fields += other.fields;
        area += other.area;
        return *this;
    }
    auto operator<=>(const Cover&) const = default;
    bool hidesControls() const { return titleBars > 0 || controls > 0; }
};

// What `above` at `aboveAt` hides of `below` at `belowAt`.
Cover HiddenBy(const FrameShape& below, QPoint belowAt, const FrameShape& above, QPoint aboveAt) {
    const QRect top(aboveAt, above.size);
    return {OverlapArea(top, below.titleBar.translated(belowAt)), OverlapArea(top, below.controls, belowAt),
            OverlapArea(top, below.fields, belowAt), OverlapArea(top, QRect(belowAt, below.size))};
}

// What frame `index` at `at` hides of the first `count` frames and they hide of it; counted only
// until it exceeds `bound`, as a sum of covers only grows.
Cover CoverOf(const QList<FrameShape>& frames, const QList<QPoint>& places, qsizetype count, qsizetype index,
              QPoint at, const std::optional<Cover>& bound = std::nullopt) {
    Cover cover;
    for (qsizetype other = 0; other < count && !(bound && *bound < cover); ++other) {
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

// Where frame `index` hides the least of the first `count` frames and they of it: its present place
// unless another is better, and the first place that hides nothing.
QPoint BestPlace(const QList<FrameShape>& frames, const QList<QPoint>& places, qsizetype count,
                 qsizetype index, QSize room, int step) {
    const QSize size = frames[index].size;
    QList<std::pair<int, int>> across;
    QList<std::pair<int, int>> down;
    for (qsizetype other = 0; other < count; ++other) {
        if (other == index) continue;
        across << std::pair(places[other].x(), places[other].x() + frames[other].size.width());
        down << std::pair(places[other].y(), places[other].y() + frames[other].size.height());
    }
    const QList<int> xs = Starts(size.width(), room.width(), step, across);
    QPoint best = places[index];
    Cover least = CoverOf(frames, places, count, index, best);
    for (const int y : Starts(size.height(), room.height(), step, down)) {
        for (const int x : xs) {
            if (least == Cover{}) return best;
            const Cover cover = CoverOf(frames, places, count, index, QPoint(x, y), least);
            if (cover < least) {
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

} // namespace

FrameShape ShapeOf(const QMdiSubWindow& frame) {
    FrameShape shape{frame.size(), {}, {}, {}, std::nullopt};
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
    // Each frame in the order shown takes its own place, or its best place beside those before it.
    QList<QPoint> places;
    QList<bool> ownPlaced;
    for (qsizetype i = 0; i < frames.size(); ++i) {
        const FrameShape& frame = frames[i];
        places << frame.ownPlace.value_or(QPoint());
        ownPlaced << (frame.ownPlace && InsideRoom(frame, places[i], room) &&
                      !CoverOf(frames, places, i, i, places[i]).hidesControls());
        if (!ownPlaced[i]) {
            places[i] = QPoint();
            places[i] = BestPlace(frames, places, i, i, room, step);
        }
    }
    // Where frames still overlap, each not in its own place moves in turn to its best place among
    // all the others.
    const auto overlap = [&] {
        for (qsizetype i = 0; i < frames.size(); ++i)
            if (CoverOf(frames, places, i, i, places[i]) != Cover{}) return true;
        return false;
    };
    for (int round = 0; round < kRounds && overlap(); ++round) {
        bool moved = false;
        for (qsizetype i = 0; i < frames.size(); ++i) {
            if (ownPlaced[i]) continue;
            const QPoint best = BestPlace(frames, places, frames.size(), i, room, step);
            moved = moved || best != places[i];
            places[i] = best;
        }
        if (!moved) break;
    }
    return places;
}

} // namespace torvex106
