#pragma once

#include <QString>
#include <cstdint>

namespace torvex2 {

// Baud rate of a baud index: 9600, 19200, 38400, 57600, 115200; any other index 9600.
int BaudRate(int baudIndex);

// Line settings text of the "USB" control, for example "9600,e,8,1".
QString LineSettingsText(int baudIndex);

// How long RTS stays raised after a transmission starts: the RTS time (20 ms when it is 0 or
// less), but never shorter than the frame takes on the line (11 bits a character), so that RTS
// never cuts a frame.
int RtsWindowMs(std::int32_t rtsTime, qsizetype frameLength, int baud);

} // namespace torvex2
