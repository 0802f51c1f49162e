#include "platform/MdiFrames.h"

#include <QApplication>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <algorithm>

namespace platform {

namespace {

// A paint engine that draws nothing and keeps the texts drawn with it. A style may elide a title
// further than the room its label has (some keep a margin inside it), so what a title bar shows
// is known only from what it draws.
class TextRecordingEngine final : public QPaintEngine {
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { drawn += item.text(); }
    Type type() const override { return QPaintEngine::User; }

    QString drawn;
};

// A surface with the size and resolution of `widget`, so that fonts measure on it as on screen.
class TextRecorder final : public QPaintDevice {
public:
    explicit TextRecorder(const QWidget& widget) : widget_(widget) {}
    QPaintEngine* paintEngine() const override { return &engine_; }
    const QString& drawn() const { return engine_.drawn; }

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
            return widget_.width();
        case PdmHeight:
            return widget_.height();
        case PdmWidthMM:
            return widget_.widthMM();
        case PdmHeightMM:
            return widget_.heightMM();
        case PdmNumColors:
            return widget_.colorCount();
        case PdmDepth:
            return widget_.depth();
        case PdmDpiX:
            return widget_.logicalDpiX();
        case PdmDpiY:
            return widget_.logicalDpiY();
        case PdmPhysicalDpiX:
            return widget_.physicalDpiX();
        case PdmPhysicalDpiY:
            return widget_.physicalDpiY();
        case PdmDevicePixelRatio:
            return int(widget_.devicePixelRatio());
        case PdmDevicePixelRatioScaled:
            return int(widget_.devicePixelRatio() * devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget& widget_;
    mutable TextRecordingEngine engine_;
};

// The title bar of `frame` as the frame paints it at `width`: the frame elides the title to its
// label's room and hands it to the style, which draws it.
bool TitleShowsWholeAt(const QMdiSubWindow& frame, int width, const QFont& font) {
    QStyle* style = frame.style();
    QStyleOptionTitleBar option;
    option.initFrom(&frame);
    option.subControls = QStyle::SC_All;
    option.titleBarFlags = frame.windowFlags();
    option.titleBarState = int(frame.windowState()) | QStyle::State_Active;
    option.state |= QStyle::State_Active;
    option.icon = frame.windowIcon();
    option.text = frame.windowTitle();
    option.fontMetrics = QFontMetrics(font);
    // The frame insets its title bar by a fixed 4 pixels when it has a border.
    const bool bordered = !(frame.windowFlags() & Qt::FramelessWindowHint) &&
                          !style->styleHint(QStyle::SH_TitleBar_NoBorder, &option, &frame);
    const int inset = bordered ? 4 : 0;
    option.rect = QRect(inset, inset, width - 2 * inset,
                        style->pixelMetric(QStyle::PM_TitleBarHeight, &option, &frame));
    const int room =
        style->subControlRect(QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarLabel, &frame).width();
    option.text = option.fontMetrics.elidedText(option.text, Qt::ElideRight, room);
    TextRecorder recorder(frame);
    {
        QPainter painter(&recorder);
        painter.setFont(font);
        style->drawComplexControl(QStyle::CC_TitleBar, &option, &painter, &frame);
    }
    return recorder.drawn().contains(frame.windowTitle());
}

// The frame paints its title in the title-bar font, or in its own once that is set.
bool TitleShowsWholeAt(const QMdiSubWindow& frame, int width) {
    return TitleShowsWholeAt(frame, width, QApplication::font("QMdiSubWindowTitleBar")) &&
           TitleShowsWholeAt(frame, width, frame.font());
}

int TitleShortfallAt(const QMdiSubWindow& frame, int width) {
    if (frame.windowTitle().isEmpty() || TitleShowsWholeAt(frame, width)) return 0;
    // The least width that shows it, between a width that does not and one that does.
    constexpr int kFarthest = 1 << 14;
    int cut = 0;
    int whole = 1;
    while (!TitleShowsWholeAt(frame, width + whole)) {
        // A style that draws its title by other means than text leaves nothing to measure.
        if (whole >= kFarthest) return 0;
        cut = whole;
        whole *= 2;
    }
    while (whole - cut > 1) {
        const int middle = (cut + whole) / 2;
        (TitleShowsWholeAt(frame, width + middle) ? whole : cut) = middle;
    }
    return whole;
}

} // namespace

int TitleShortfall(const QMdiSubWindow& frame) {
    return TitleShortfallAt(frame, frame.width());
}

QString DrawnTitle(QMdiSubWindow& frame) {
    // The frame alone, without the window it holds: its only text is its title.
    TextRecorder recorder(frame);
    frame.render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return recorder.drawn();
}

namespace {

// The frame at `size`, widened to show its whole title, within `room`.
void ResizeShowingTitle(QMdiSubWindow& frame, QSize size, QSize room) {
    size.rwidth() += TitleShortfallAt(frame, size.width());
    frame.resize(size.boundedTo(room));
}

// The size the frame's window and its contents ask for as their texts stand.
QSize ContentsHint(QMdiSubWindow& frame) {
    frame.ensurePolished();
    // Texts set since the last layout pass reach the cached size hints only when the layouts run
    // again, which waits for the event loop and, for a hidden window, for it to be shown.
    if (QWidget* content = frame.widget()) {
        QList<QWidget*> widgets = content->findChildren<QWidget*>();
        std::reverse(widgets.begin(), widgets.end()); // inner layouts first
        widgets.append(content);
        for (QWidget* widget : widgets)
            if (widget->layout()) widget->layout()->activate();
    }
    return frame.sizeHint();
}

} // namespace

void FitFrameToContents(QMdiSubWindow& frame, QSize room) {
    const QSize hint = ContentsHint(frame);
    ResizeShowingTitle(frame, frame.size().expandedTo(hint), room);
}

void SizeFrameToContents(QMdiSubWindow& frame, QSize room) {
    ResizeShowingTitle(frame, ContentsHint(frame), room);
}

} // namespace platform
