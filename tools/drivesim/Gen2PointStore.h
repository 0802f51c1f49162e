#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>
#include <optional>

namespace drivesim {

// The point table of a second-generation driver: 256 points of 13 words in RAM, saved to its
// EEPROM by flash(). Answers "TBLR2;p" and "TBLW2;p;w0;...;w12;".
class Gen2PointStore {
public:
    static constexpr int kPoints = 256;
    static constexpr int kWords = 13;
    using Point = std::array<std::int32_t, kWords>;

    Gen2PointStore();

    // The reply's name and fields for a point command (the text after the axis field), or nothing
    // when the command is not one of this store's.
    std::optional<QByteArray> answer(const QByteArray& command);

    // The driver's FLASH: the points in RAM are saved to the EEPROM.
    void flash();

    const Point& point(int p) const { return ram_[std::size_t(p)]; }
    // Teaching: point p becomes an absolute move to `position`.
    void teach(int p, std::int32_t position) {
        ram_[std::size_t(p)][0] = position;
        ram_[std::size_t(p)][5] &= ~1;
    }
    int flashCount() const { return flashCount_; }

private:
    std::array<Point, kPoints> ram_{};
    std::array<Point, kPoints> eeprom_{};
    int flashCount_ = 0;
};

} // namespace drivesim
