#pragma once

#include "tools/drivesim/SimDrive.h"

namespace drivesim {

// A second-generation driver.
class Gen2Drive final : public SimDrive {
public:
    explicit Gen2Drive(int axis);
    std::optional<QByteArray> answer(const QByteArray& request) override;

private:
    int axis_;
};

} // namespace drivesim
