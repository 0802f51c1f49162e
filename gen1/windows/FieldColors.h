#pragma once

#include "platform/WinUnits.h"

#include <QColor>
#include <QLineEdit>
#include <QPalette>
#include <cstdint>

namespace torvex106 {

// The back colours of the table windows' value fields.
constexpr std::uint32_t kChangedFieldColor = 0x8080FF;    // changed in the window, not yet written
constexpr std::uint32_t kFromFileFieldColor = 0x02C0C0FF; // taken from a file, not yet written
constexpr std::uint32_t kDriverFieldColor = 0xFFFFFF;     // as the driver holds it

// The back colour of a field's editing area.
inline void SetFieldColor(QLineEdit* field, std::uint32_t winColor) {
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, platform::WinColor(winColor));
    field->setPalette(palette);
}
inline QColor FieldColor(const QLineEdit* field) {
    return field->palette().color(QPalette::Base);
}

} // namespace torvex106
