#include "platform/WinUnits.h"

#include <QGuiApplication>
#include <QPalette>

namespace platform {

QColor WinColor(std::uint32_t value)
{
    if (value & 0x80000000u) {
        // System colours: the few the windows use, taken from the application palette.
        const QPalette palette = QGuiApplication::palette();
        switch (value & 0xFFu) {
        case 0x05: return palette.color(QPalette::Base);        // window background
        case 0x08: return palette.color(QPalette::Text);        // window text
        case 0x0F: return palette.color(QPalette::Button);      // button face
        case 0x12: return palette.color(QPalette::ButtonText);  // button text
        case 0x0D: return palette.color(QPalette::Highlight);   // highlight
        case 0x0E: return palette.color(QPalette::HighlightedText);
        case 0x11: return palette.color(QPalette::Disabled, QPalette::Text); // grey text
        case 0x02: return palette.color(QPalette::Highlight);                // active title bar
        case 0x03: return palette.color(QPalette::Mid);                      // inactive title bar
        case 0x0C: return palette.color(QPalette::Dark);                     // application workspace
        default: return palette.color(QPalette::Window);
        }
    }
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace platform
