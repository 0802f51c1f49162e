/*
 * Reads the driver's current settings, adds the low-latency flag and writes the whole structure
 * back, leaving its other fields unchanged.
 */
#include "platform/SerialLowLatency.h"

#include <linux/serial.h>
#include <sys/ioctl.h>

namespace platform {

bool RequestLowLatency(int fd) {
    serial_struct serial{};
    if (ioctl(fd, TIOCGSERIAL, &serial) != 0) return false;
    if (serial.flags & ASYNC_LOW_LATENCY) return true;
    serial.flags |= ASYNC_LOW_LATENCY;
    return ioctl(fd, TIOCSSERIAL, &serial) == 0;
}

} // namespace platform
