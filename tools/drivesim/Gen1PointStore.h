#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

namespace drivesim {

// The point table and command table of a first-generation driver, with the driver's limits.
// Answers "ta", "TRp", "TWp;mode;position;velocity;accel;wait" (and "TT", RAM only), "ca",
// "VRi", "CRi", "QRi" and their writes "VWi;v", "CWi;v", "QWi;v" (and the T forms, RAM only).
// A value outside the limits is refused with "ER1".
class Gen1PointStore {
public:
    static constexpr int kPoints = 64;

    struct Point {
        std::int32_t mode = 0; // bits 0-2 position/torque, 3 incremental, 4-5 next start
        std::int32_t position = 0;
        std::int32_t velocity = 0; // command-table entry
        std::int32_t accel = 0;    // command-table entry
        std::int32_t wait = 0;
    };
    struct Tables {
        std::array<Point, kPoints> points{};
        std::array<std::int32_t, 10> velocity{};
        std::array<std::int32_t, 11> accel{};
        std::array<std::int32_t, 8> torque{};
    };

    Gen1PointStore();

    // The reply text after the axis digit for a table command (the text after the axis digit),
    // or nothing when the command is not one of this store's.
    std::optional<QByteArray> answer(const QByteArray& command);

    const Tables& ram() const { return ram_; }
    const Tables& nonVolatile() const { return nonVolatile_; }

private:
    std::optional<QByteArray> write(const QByteArray& code, const QList<QByteArray>& fields);

    Tables ram_;
    Tables nonVolatile_;
};

} // namespace drivesim
