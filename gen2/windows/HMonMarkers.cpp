// The waveform monitor's trigger marker and zero arrows: strip clicks, drags, drops and keys.
#include "gen2/protocol/WaveMarkers.h"
#include "gen2/windows/HMon.h"
#include "platform/WinUnits.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace torvex2 {

namespace wm = wave_markers;

namespace {

// The key handlers compare against Windows virtual-key codes, so Qt's own key values have to pass
// through ArrowKeyCode first.
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// The key code of an arrow key; 0 for any other key.
int ArrowKeyCode(const QKeyEvent& event) {
    // The 0 matches none of the four constants, so the key handlers return on it without changing
    // a position.
    switch (event.key()) {
    case Qt::Key_Left:
        return kKeyLeft;
    case Qt::Key_Up:
        return kKeyUp;
    case Qt::Key_Right:
        return kKeyRight;
    case Qt::Key_Down:
        return kKeyDown;
    default:
        return 0;
    }
}

// The product is formed in floating point and cut to a whole number afterwards, so a fraction of a
// pixel still counts.
int Twips(double pixels) {
    return int(pixels * platform::kTwipsPerPixel);
}

} // namespace

// The stored position is limited first and the marker placed from the result. Callers may
// therefore hand over a position that a key step, a click or a loaded file has put out of range.
// trgViewLeft_ keeps the left edge in twips, because the label itself only knows whole pixels and
// a drag continues from this value.
void HMon::ShowTriggerMarker() {
    wave_.TrgPosition = wm::ClampTriggerPosition(wave_.TrgPosition);
    trgViewLeft_ = wm::TriggerMarkerLeft(wave_.TrgPosition);
    LblTrgView->move(platform::TwipsToPixels(trgViewLeft_), LblTrgView->y());
}

// Taking the focus makes the arrow keys act on this channel and, through the focus handlers,
// colours its strip. The trace is drawn last, once ZeroPos holds its limited value. Opening a wave
// file calls this for channel 0 and then 1, so the focus moves on to channel 1.
void HMon::ShowZeroMarker(int ch) {
    const auto c = std::size_t(ch);
    Picture1[ch]->setFocus();
    wave_.ZeroPos[c] = wm::ClampZeroPosition(wave_.ZeroPos[c]);
    zeroTop_[c] = wm::ZeroArrowTop(ch, wave_.ZeroPos[c]);
    LblZero[ch]->move(LblZero[ch]->x(), platform::TwipsToPixels(zeroTop_[c]));
    DrawChannelTrace(ch);
}

// TxtDummy1 stands in for the strip as the receiver of arrow keys, so a click on the strip hands
// it the focus.
void HMon::LblCursor1_MouseDown(int x) {
    TxtDummy1->setFocus();
    wave_.TrgPosition = wm::TriggerPositionAfterStripClick(wave_.TrgPosition, x);
    ShowTriggerMarker();
}

// A drag moves only the label and trgViewLeft_; TrgPosition stays as it was until the button is
// released. Because x is measured from the label, which moves along, the new left edge must be
// stored at each step. An empty result leaves the marker where it is.
void HMon::LblTrgView_MouseMove(Qt::MouseButtons button, int x) {
    if (!(button & Qt::LeftButton)) return;
    if (const auto left = wm::DraggedMarkerLeft(trgViewLeft_, x)) {
        trgViewLeft_ = *left;
        LblTrgView->move(platform::TwipsToPixels(trgViewLeft_), LblTrgView->y());
    }
}

// The position is worked out from where the drag left the marker, then ShowTriggerMarker puts the
// marker exactly where that position belongs.
void HMon::LblTrgView_MouseUp(Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    wave_.TrgPosition = wm::TriggerPositionAtMarker(trgViewLeft_);
    ShowTriggerMarker();
}

void HMon::TxtDummy1_GotFocus() {
    SetStripOpaque(LblCursor1, true);
}

void HMon::TxtDummy1_KeyDown(int keyCode) {
    if (keyCode == kKeyLeft)
        --wave_.TrgPosition;
    else if (keyCode == kKeyRight)
        ++wave_.TrgPosition;
    else
        return;
    // A step may go one past the end of the range; it is limited here, so holding the key down
    // cannot run the position further out.
    ShowTriggerMarker();
}

void HMon::TxtDummy1_LostFocus() {
    SetStripOpaque(LblCursor1, false);
}

void HMon::LblCursor2_MouseDown(int index, int y) {
    const auto c = std::size_t(index);
    Picture1[index]->setFocus();
    wave_.ZeroPos[c] = wm::ZeroPositionAfterStripClick(index, wave_.ZeroPos[c], y);
    ShowZeroMarker(index);
}

// As with the trigger marker, ZeroPos and the trace wait for the release; only the arrow follows
// the mouse.
void HMon::LblZero_MouseMove(int index, Qt::MouseButtons button, int y) {
    if (!(button & Qt::LeftButton)) return;
    const auto c = std::size_t(index);
    if (const auto top = wm::DraggedArrowTop(index, zeroTop_[c], y)) {
        zeroTop_[c] = *top;
        LblZero[index]->move(LblZero[index]->x(), platform::TwipsToPixels(zeroTop_[c]));
    }
}

void HMon::LblZero_MouseUp(int index, Qt::MouseButton button) {
    if (button != Qt::LeftButton) return;
    const auto c = std::size_t(index);
    wave_.ZeroPos[c] = wm::ZeroPositionAtArrow(index, zeroTop_[c]);
    ShowZeroMarker(index);
}

// There are three pictures but only two zero strips, so index 2 must not reach LblCursor2.
void HMon::Picture1_GotFocus(int index) {
    if (index < 2) SetStripOpaque(LblCursor2[index], true);
}

void HMon::Picture1_KeyDown(int index, int keyCode) {
    if (index >= 2) return;
    const auto c = std::size_t(index);
    if (keyCode == kKeyUp)
        --wave_.ZeroPos[c];
    else if (keyCode == kKeyDown)
        ++wave_.ZeroPos[c];
    else
        return;
    ShowZeroMarker(index);
}

void HMon::Picture1_LostFocus(int index) {
    if (index < 2) SetStripOpaque(LblCursor2[index], false);
}

// The colour is fetched each time the strip turns opaque. Turning it off leaves the palette alone,
// since a background that is not filled does not show it.
void HMon::SetStripOpaque(QLabel* strip, bool opaque) {
    strip->setAutoFillBackground(opaque);
    if (opaque) {
        QPalette palette = strip->palette();
        palette.setColor(QPalette::Window, platform::WinColor(0x8000000D));
        strip->setPalette(palette);
    }
    strip->update();
}

// Returning true keeps an event from the watched widget, false lets the widget handle it too. The
// cast leaves mouse null for other events, so it is used only after the event type has shown a
// mouse event.
bool HMon::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
    const auto* key = type == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;

    if (watched == CmdFile[1] && type == QEvent::MouseButtonRelease) {
        // CmdFile_MouseUp compares the modifiers for equality, so a keypad bit would spoil the
        // match. The false lets the button finish its normal click.
        CmdFile_MouseUp(1, mouse->button(), mouse->modifiers() & ~Qt::KeypadModifier);
        return false;
    }
    if (watched == LblCursor1 && type == QEvent::MouseButtonPress) {
        LblCursor1_MouseDown(Twips(mouse->position().x()));
        return true;
    }
    if (watched == LblTrgView) {
        if (type == QEvent::MouseMove) LblTrgView_MouseMove(mouse->buttons(), Twips(mouse->position().x()));
        if (type == QEvent::MouseButtonRelease) LblTrgView_MouseUp(mouse->button());
        return mouse != nullptr;
    }
    if (watched == TxtDummy1) {
        if (type == QEvent::FocusIn) TxtDummy1_GotFocus();
        if (type == QEvent::FocusOut) TxtDummy1_LostFocus();
        // Each key press ends here, Tab included, so the keyboard does not move the focus away.
        if (key) {
            TxtDummy1_KeyDown(ArrowKeyCode(*key));
            return true;
        }
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched == LblCursor2[i] && type == QEvent::MouseButtonPress) {
            LblCursor2_MouseDown(i, Twips(mouse->position().y()));
            return true;
        }
        if (watched == LblZero[i]) {
            if (type == QEvent::MouseMove)
                LblZero_MouseMove(i, mouse->buttons(), Twips(mouse->position().y()));
            if (type == QEvent::MouseButtonRelease) LblZero_MouseUp(i, mouse->button());
            return mouse != nullptr;
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (watched != Picture1[i]) continue;
        if (type == QEvent::FocusIn) Picture1_GotFocus(i);
        if (type == QEvent::FocusOut) Picture1_LostFocus(i);
        if (key) {
            Picture1_KeyDown(i, ArrowKeyCode(*key));
            return true;
        }
        return false;
    }
    return ToolWindow::eventFilter(watched, event);
}

} // namespace torvex2
