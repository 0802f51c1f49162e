#pragma once

#include "platform/StringTable.h"

#include <QString>
#include <QStringView>
#include <cstdint>

namespace torvex2 {

// What becomes of parameter n's text when the user leaves its field: a user parameter is clamped
// into its range (decimal or hexadecimal by its kind); a service parameter is taken as typed.
QString LeftPrmFieldText(int n, QStringView text, const platform::StringTable& texts);

// A field's value as a 16-bit number, for noticing whether a preset parameter changed while its
// field had the focus. Values beyond 16 bits saturate, so a stray file value never fails here.
std::int16_t PrmFieldInt16(QStringView text);

// The field that Enter, Down or Up moves to: wrapping over the 80 user fields, or over all 110
// in service mode. Other keys keep the index.
int NextPrmFieldIndex(int index, int keyCode, bool serviceMode);

// The tab page that holds parameter n.
constexpr int PrmPageOf(int n) {
    return n / 10;
}

} // namespace torvex2
