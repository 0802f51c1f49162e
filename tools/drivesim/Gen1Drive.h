#pragma once

#include "tools/drivesim/SimDrive.h"

namespace drivesim {

// A first-generation driver.
class Gen1Drive final : public SimDrive {
public:
    explicit Gen1Drive(int axis);
    std::optional<QByteArray> answer(const QByteArray& request) override;

private:
    int axis_;
};

} // namespace drivesim
