#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

namespace drivesim {

// The 120 parameters of a first-generation driver, in RAM and in non-volatile memory, with the
// driver's limits, and the requests that move them: "pa" reads all, "PR<n>" one, "PW<n>;<v>"
// writes one to RAM and non-volatile memory, "PT<n>;<v>" to RAM only. A value outside the
// parameter's limits is refused with "ER1", a malformed request with "ER0". Parameter 119 (77
// hexadecimal) is the driver version.
class Gen1ParameterStore {
public:
    static constexpr int kCount = 120;
    static constexpr int kVersion = 110; // 1.10

    explicit Gen1ParameterStore(int axis);

    // The reply text (after the axis digit) to a request text (after the axis digit), or
    // nothing when the request is not one of the parameter requests.
    std::optional<QByteArray> answer(const QByteArray& request);

    // The software reset: RAM takes the non-volatile values again. Returns the axis number that
    // the driver answers to from now on (parameter 0). The baud rate of parameter 43 would apply
    // too; a pseudo-terminal carries no rate, so the simulated line keeps working.
    int reset();

    std::int32_t value(int n) const { return ram_.at(std::size_t(n)); }

private:
    QByteArray allParameters() const;
    QByteArray write(const QByteArray& fields, bool nonVolatile);

    std::array<std::int32_t, kCount> ram_{};
    std::array<std::int32_t, kCount> nonVolatile_{};
};

} // namespace drivesim
