#pragma once

#include "tools/drivesim/Gen2PointStore.h"
#include "tools/drivesim/SimDrive.h"

namespace drivesim {

// A second-generation driver: answers requests addressed to its axis (or to all, "99") with
// replies framed STX, address, ";", reply, ETX.
class Gen2Drive final : public SimDrive {
public:
    explicit Gen2Drive(int axis);
    std::optional<QByteArray> answer(const QByteArray& request) override;

private:
    // The reply's name and fields for a command, or nothing when the drive does not know it.
    std::optional<QByteArray> reply(const QByteArray& command);

    int axis_;
    Gen2PointStore points_;
};

} // namespace drivesim
