/*
 * Turns a baud index into a rate and a settings text, and works out how long RTS stays raised for
 * a frame.
 */
#include "gen2/protocol/LineTiming.h"

#include <algorithm>

namespace torvex2 {

int BaudRate(int baudIndex) {
    static constexpr int rates[] = {9600, 19200, 38400, 57600, 115200};
    return baudIndex >= 0 && baudIndex < int(std::size(rates)) ? rates[baudIndex] : 9600;
}

QString LineSettingsText(int baudIndex) {
    return QStringLiteral("%1,e,8,1").arg(BaudRate(baudIndex));
}

int RtsWindowMs(std::int32_t rtsTime, qsizetype frameLength, int baud) {
    const std::int64_t configured = rtsTime > 0 ? rtsTime : 20;
    // Adding baud - 1 rounds up: 10 characters at 9600 give 12 ms, not 11.
    const std::int64_t lineTime = (std::int64_t(frameLength) * 11 * 1000 + baud - 1) / std::max(baud, 1);
    return int(std::min<std::int64_t>(std::max(configured, lineTime), 24 * 3600 * 1000));
}

} // namespace torvex2
