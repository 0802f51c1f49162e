#pragma once

#include <QEvent>
#include <QLineEdit>
#include <algorithm>
#include <array>
#include <functional>
#include <optional>

namespace torvex106 {

// The events of a table window's value field that its handlers take: leaving the field (not by
// leaving the program or opening a menu, after which the user comes back to it) and the
// row-stepping keys Enter, Up and Down, which the handler consumes. Returns whether the event was
// consumed.
bool HandleFieldEvent(QEvent* event, const std::function<void()>& lostFocus,
                      const std::function<void(int keyCode)>& keyDown);

// The same for a row of fields, the handlers taking the field's index; none when `watched` is not
// one of the fields.
template <std::size_t N>
std::optional<bool> HandleFieldEvent(const std::array<QLineEdit*, N>& fields, QObject* watched, QEvent* event,
                                     const std::function<void(int index)>& lostFocus,
                                     const std::function<void(int index, int keyCode)>& keyDown) {
    const auto field = std::find(fields.begin(), fields.end(), watched);
    if (field == fields.end()) return std::nullopt;
    const int index = int(field - fields.begin());
    return HandleFieldEvent(
        event, [&] { lostFocus(index); }, [&](int keyCode) { keyDown(index, keyCode); });
}

} // namespace torvex106
