#pragma once

#include "tools/drivesim/Gen2ParameterStore.h"
#include "tools/drivesim/SimDrive.h"

namespace drivesim {

// A second-generation driver: it answers requests addressed to its axis (or to every axis).
class Gen2Drive final : public SimDrive {
public:
    explicit Gen2Drive(int axis);
    std::optional<QByteArray> answer(const QByteArray& request) override;

private:
    bool addressed(const QByteArray& address) const;
    std::optional<QByteArray> answerIdentification(const QByteArray& address,
                                                   const QByteArray& command) const;

    int axis_;
    Gen2ParameterStore parameters_;
};

} // namespace drivesim
