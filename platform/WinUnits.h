#pragma once

#include <QColor>

#include <cstdint>

namespace platform {

constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) { return twips / kTwipsPerPixel; }

// A colour written as a Windows value: 0x00BBGGRR, or a system colour 0x800000nn.
QColor WinColor(std::uint32_t value);

} // namespace platform
