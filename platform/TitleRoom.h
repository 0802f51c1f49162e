#pragma once

class QWidget;

namespace platform {

// The width a top-level window's frame needs for a window manager to draw its whole title: the
// title in a bold face of the window's font, beside an icon and three buttons as wide as the title
// bar is high, with the bar's padding. A window manager hides a title it cannot show whole, or
// shows only its first letters; the text is the window's own, so it asks for the room itself.
int WidthForTitle(const QWidget& window);

} // namespace platform
