/*
 * Turns a failed open into the reason a port-error box gives, and builds the text that names port,
 * device and reason.
 */
#include "platform/PortFailure.h"

namespace platform {

PortFailureReason ReasonOf(OpenResult result) {
    switch (result) {
    case OpenResult::InvalidPort:
        return PortFailureReason::NoSuchDevice;
    case OpenResult::PermissionDenied:
        return PortFailureReason::PermissionDenied;
    case OpenResult::InUse:
        return PortFailureReason::InUse;
    case OpenResult::Opened:
    case OpenResult::OtherError:
        break;
    }
    // Opened, which is no failure, also ends here, as would a value outside the enum.
    return PortFailureReason::DoesNotOpen;
}

QString PortFailurePlace(const QString& portName, const QString& devicePath, const QString& reason) {
    const QString where =
        devicePath.isEmpty() ? portName : QStringLiteral("%1 (%2)").arg(portName, devicePath);
    return where + QStringLiteral(": ") + reason;
}

} // namespace platform
