#pragma once

#include "platform/SerialBackend.h"

#include <QString>

namespace platform {

// Why a port did not open, as a port-error box names it. Each program words the reasons in its
// string table, as consecutive texts in this order.
enum class PortFailureReason { NoSuchDevice, PermissionDenied, InUse, DoesNotOpen };

// The reason for an opening that failed with `result`.
PortFailureReason ReasonOf(OpenResult result);

// The port as a box names it, with its device and the reason: "COM3 (/dev/ttyUSB2): no such
// device"; a port number that stands for no device at all is named alone ("COM0: no such device").
QString PortFailurePlace(const QString& portName, const QString& devicePath, const QString& reason);

} // namespace platform
