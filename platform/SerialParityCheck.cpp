/*
 * Edits the port's current termios settings rather than building new ones, so speed and framing
 * stay as they were.
 */
#include "platform/SerialParityCheck.h"

#include <termios.h>

namespace platform {

bool CheckParityOnInput(int fd) {
    termios settings{};
    if (::tcgetattr(fd, &settings) != 0) return false;
    settings.c_iflag |= INPCK;
    settings.c_iflag &= ~tcflag_t(IGNPAR | PARMRK | ISTRIP);
    return ::tcsetattr(fd, TCSANOW, &settings) == 0;
}

} // namespace platform
