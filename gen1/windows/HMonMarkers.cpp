// The waveform monitor's trigger marker and zero arrows: clicks on their strips, keys while
// their strip has the focus, drags, and the typed and picked values of their lists.
#include "gen1/protocol/WaveGeometry.h"
#include "gen1/windows/Controls.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/TableDocking.h"
#include "platform/WinUnits.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace torvex106 {

namespace {

constexpr int kEnter = 13, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;
constexpr int kLeftButton = 1;
// In the units of TrgPosition, which the list shows only after conversion to a percentage;
// kZeroStep is in the units the zero lists show directly.
constexpr int kTriggerStep = 8;
constexpr int kZeroStep = 5;

// The main Return key and the keypad Enter give the same code. Other keys give 0, which matches
// none of the handlers' tests.
int KeyCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_Left:
        return kLeft;
    case Qt::Key_Up:
        return kUp;
    case Qt::Key_Right:
        return kRight;
    case Qt::Key_Down:
        return kDown;
    default:
        return 0;
    }
}

// Mouse buttons as the handlers count them: 1 left, 2 right, 4 middle.
int Buttons(Qt::MouseButtons buttons) {
    // The result is a sum, so left and right held together give 3. The drag handlers compare with
    // exactly 1 and therefore ignore a move made with a second button down.
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

// The focus moves on to another control; opening the list's own popup or switching to another
// window does not count.
bool LeavesTheList(const QEvent& event) {
    if (event.type() != QEvent::FocusOut) return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent&>(event).reason();
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

double Twips(double pixels) {
    return pixels * platform::kTwipsPerPixel;
}

// Rounds to the nearest pixel for placing only. The marker fields stay in unrounded twips, so
// repeated small drags do not add up rounding errors.
int Pixels(double twips) {
    return int(std::lround(twips / platform::kTwipsPerPixel));
}

} // namespace

// Callers store the new position in the capture record first; this brings the marker and the list
// text into line with it and then calls SendTriggerSettings, so each change made through here ends
// with that call.
void HMon::ShowTriggerPosition() {
    const int position = context_.module.wave.TrgPosition;
    trgViewLeft_ = TriggerMarkerLeft(position);
    LblTrgView->move(Pixels(trgViewLeft_), Pixels(kTriggerStrip.top));
    CmbTrigPos->setEditText(QString::number(TriggerPercent(position)));
    SendTriggerSettings();
}

void HMon::StepTriggerPosition(int step) {
    int& position = context_.module.wave.TrgPosition;
    // The step is added before snapping, so a position left between steps by a drag or a typed
    // value lands on a snapped one again.
    position = SnapTriggerPosition(position + step);
    ShowTriggerPosition();
}

void HMon::LblCursor1_MouseDown(double x) {
    TxtDummy1->setFocus();
    // The mouse position counts from the strip's edge while trgViewLeft_ counts from the window's,
    // hence the added strip offset. A click exactly level with the marker's left edge steps
    // forward.
    StepTriggerPosition(kTriggerStrip.left + x >= trgViewLeft_ ? kTriggerStep : -kTriggerStep);
}

// A drag moves just the marker; the record and the list text wait for the button's release. When
// DraggedMarkerLeft gives no value the marker stays where it is.
void HMon::LblTrgView_MouseMove(int button, double x) {
    if (button != kLeftButton) return;
    if (const auto left = DraggedMarkerLeft(trgViewLeft_, x)) {
        trgViewLeft_ = *left;
        LblTrgView->move(Pixels(trgViewLeft_), LblTrgView->y());
    }
}

void HMon::LblTrgView_MouseUp(int button) {
    if (button != kLeftButton) return;
    // The position is worked out from where the drag left the marker, and ShowTriggerPosition then
    // places the marker anew from that position.
    context_.module.wave.TrgPosition = TriggerPositionFromMarker(trgViewLeft_);
    ShowTriggerPosition();
}

void HMon::TxtDummy1_GotFocus() {
    SetStripHighlighted(LblCursor1, true);
}

void HMon::TxtDummy1_LostFocus() {
    SetStripHighlighted(LblCursor1, false);
}

void HMon::TxtDummy1_KeyDown(int keyCode) {
    if (keyCode == kLeft) StepTriggerPosition(-kTriggerStep);
    if (keyCode == kRight) StepTriggerPosition(kTriggerStep);
}

void HMon::CmbTrigPos_Click(int index) {
    context_.module.wave.TrgPosition = TriggerPositionFromPercent(CmbTrigPos->itemText(index).toInt());
    ShowTriggerPosition();
}

void HMon::CmbTrigPos_LostFocus() {
    const auto position = TypedTriggerPosition(CmbTrigPos->currentText());
    // Text that gives no position is replaced by the stored percentage, and the return skips
    // SendTriggerSettings.
    if (!position) {
        CmbTrigPos->setEditText(QString::number(TriggerPercent(context_.module.wave.TrgPosition)));
        return;
    }
    context_.module.wave.TrgPosition = *position;
    ShowTriggerPosition();
}

// Expects the level to be in the record already. The trace is redrawn along with the arrow, but
// unlike the trigger position no settings are sent from here.
void HMon::ShowZeroLevel(int channel) {
    const int level = context_.module.wave.ZeroLevel[channel];
    zeroTop_[channel] = ZeroArrowTop(channel, level);
    // Centres the arrow across its strip: half of the width left over by the marker goes on each
    // side.
    LblZero[channel]->move(Pixels(kZeroStrips[channel].left + (kZeroStrips[channel].width - kMarkerSize) / 2),
                           Pixels(zeroTop_[channel]));
    ZeroList(channel)->setEditText(QString::number(level));
    DrawAnalogTrace(channel);
}

void HMon::StepZeroLevel(int channel, int step) {
    int& level = context_.module.wave.ZeroLevel[channel];
    level = SnapZeroLevel(level + step);
    ShowZeroLevel(channel);
}

void HMon::LblCursor2_MouseDown(int index, double y) {
    Picture1[index]->setFocus();
    // Window positions grow downwards while levels grow upwards, so a click at or below the
    // arrow's top lowers the level by 5 and one above it raises it by 5.
    StepZeroLevel(index, kZeroStrips[index].top + y >= zeroTop_[index] ? -kZeroStep : kZeroStep);
}

void HMon::LblZero_MouseMove(int index, int button, double y) {
    if (button != kLeftButton) return;
    if (const auto top = DraggedArrowTop(index, zeroTop_[index], y)) {
        zeroTop_[index] = *top;
        LblZero[index]->move(LblZero[index]->x(), Pixels(zeroTop_[index]));
    }
}

void HMon::LblZero_MouseUp(int index, int button) {
    if (button != kLeftButton) return;
    // The channel goes along because each one has its own strip, and with it its own relation
    // between height and level.
    context_.module.wave.ZeroLevel[index] = ZeroLevelFromArrow(index, zeroTop_[index]);
    ShowZeroLevel(index);
}

// The logic picture has no zero level.
void HMon::Picture1_GotFocus(int index) {
    if (index < 2) SetStripHighlighted(LblCursor2[index], true);
}

void HMon::Picture1_LostFocus(int index) {
    if (index < 2) SetStripHighlighted(LblCursor2[index], false);
}

void HMon::Picture1_KeyDown(int index, int keyCode) {
    // Index 2 is the logic picture; zeroTop_ and LblZero have entries for 0 and 1 only.
    if (index >= 2) return;
    if (keyCode == kUp) StepZeroLevel(index, kZeroStep);
    if (keyCode == kDown) StepZeroLevel(index, -kZeroStep);
}

void HMon::CmbZero_Click(int channel, int index) {
    context_.module.wave.ZeroLevel[channel] = ZeroList(channel)->itemText(index).toInt();
    ShowZeroLevel(channel);
}

void HMon::CmbZero_LostFocus(int channel) {
    int& level = context_.module.wave.ZeroLevel[channel];
    const auto typed = TypedZeroLevel(ZeroList(channel)->currentText());
    if (!typed) {
        ZeroList(channel)->setEditText(QString::number(level));
        return;
    }
    level = *typed;
    ShowZeroLevel(channel);
}

// Turns Qt events on the watched controls into handler calls, converting pixels to twips and Qt
// keys and buttons to the handlers' codes. Returning true ends the event here; returning false
// lets the control process it as well.
bool HMon::eventFilter(QObject* watched, QEvent* event) {
    // A capture waiting for its trigger needs the user (who may cancel it): the window comes
    // forward whole, wherever it was.
    if (watched == PictYomitorichu && event->type() == QEvent::ShowToParent) ShowToolWindowInView(this);
    if (IsMouseEventOnDisabled(watched, *event)) return QWidget::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    // Both casts give null for other kinds of event. A press event is a QMouseEvent, so the
    // branches that test pressed may use mouse without a check of their own.
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    const auto* key = dynamic_cast<QKeyEvent*>(event);
    const bool pressed = type == QEvent::MouseButtonPress;
    const bool keyDown = type == QEvent::KeyPress && key;
    // The typed lists take their text on Enter and when they lose the focus.
    for (int channel = -1; channel < 2; ++channel) {
        // Here -1 stands for the trigger list, 0 and 1 for the velocity and torque zero lists.
        QComboBox* list = channel < 0 ? CmbTrigPos : ZeroList(channel);
        if (watched != list) continue;
        // Enter takes the text without moving the focus, so leaving the list afterwards runs the
        // same handler again.
        if (LeavesTheList(*event) || (keyDown && KeyCode(*key) == kEnter))
            channel < 0 ? CmbTrigPos_LostFocus() : CmbZero_LostFocus(channel);
        return false;
    }
    if (watched == LblCursor1 && pressed) {
        LblCursor1_MouseDown(Twips(mouse->position().x()));
        return true;
    }
    if (watched == LblTrgView && mouse) {
        if (type == QEvent::MouseMove)
            LblTrgView_MouseMove(Buttons(mouse->buttons()), Twips(mouse->position().x()));
        // A release must use button(), the one that changed: buttons() holds those still down and
        // no longer includes it. A move has no changed button, so it uses buttons().
        if (type == QEvent::MouseButtonRelease) LblTrgView_MouseUp(Buttons(mouse->button()));
        return true;
    }
    if (watched == TxtDummy1) {
        if (type == QEvent::FocusIn) TxtDummy1_GotFocus();
        if (type == QEvent::FocusOut) TxtDummy1_LostFocus();
        if (keyDown) {
            TxtDummy1_KeyDown(KeyCode(*key));
            // Keys stop here, so typing never puts text into this line edit, which exists to hold
            // the focus.
            return true;
        }
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched == LblCursor2[i] && pressed) {
            LblCursor2_MouseDown(i, Twips(mouse->position().y()));
            return true;
        }
        if (watched == LblZero[i] && mouse) {
            if (type == QEvent::MouseMove)
                LblZero_MouseMove(i, Buttons(mouse->buttons()), Twips(mouse->position().y()));
            if (type == QEvent::MouseButtonRelease) LblZero_MouseUp(i, Buttons(mouse->button()));
            return true;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != Picture1[i]) continue;
        if (type == QEvent::FocusIn) Picture1_GotFocus(i);
        if (type == QEvent::FocusOut) Picture1_LostFocus(i);
        // Unlike the trigger strip's keys, these still reach the picture afterwards.
        if (keyDown) Picture1_KeyDown(i, KeyCode(*key));
        return false;
    }
    if (pressed && watched == ImgEdge) ImgEdge_Click();
    if (pressed && watched == ImgWave) ImgWave_Click();
    return QWidget::eventFilter(watched, event);
}

} // namespace torvex106
