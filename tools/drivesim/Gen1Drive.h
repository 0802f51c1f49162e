#pragma once

#include "tools/drivesim/Gen1ParameterStore.h"
#include "tools/drivesim/Gen1PointStore.h"
#include "tools/drivesim/SimDrive.h"

#include <array>

namespace drivesim {

// A first-generation driver: answers the monitor poll "ma", the parameter requests "pa", "PR",
// "PW" and "PT" (parameter 77 hexadecimal is the driver version), the alarm data "AD", alarm
// reset "AR" and history clear "HC"; the software reset "RT" (no answer) takes the non-volatile
// parameters, the axis number among them; it keeps the point and command tables (Gen1PointStore);
// any other code is refused with "ER" kind 0. A command to all axes (axis digit F, or a lower-case
// f) is never answered. Console command: "alarm N" raises alarm N (1 to 8), "alarm 0" clears the
// present alarm.
class Gen1Drive final : public SimDrive {
public:
    explicit Gen1Drive(int axis);
    std::optional<QByteArray> answer(const QByteArray& request) override;
    bool command(const QString& line) override;

private:
    QByteArray monitorReply();
    QByteArray alarmReply() const;
    QByteArray frame(const QByteArray& text) const;

    int axis_;
    int alarm_ = 0;                // present alarm, 0 none
    std::array<int, 8> history_{}; // latest first
    std::int32_t position_ = 0;
    Gen1ParameterStore parameters_;
    Gen1PointStore tables_;
};

} // namespace drivesim
