#pragma once

#include <QByteArray>
#include <QList>
#include <array>
#include <cstdint>
#include <optional>

namespace drivesim {

// The 110 parameters of a second-generation driver and the requests that move them: "R;0b"
// reads block b with its sum, "W;0b;..." writes it after checking the sum, "FLASH" saves the
// parameters to the (simulated) EEPROM.
class Gen2ParameterStore {
public:
    static constexpr int kCount = 110;

    explicit Gen2ParameterStore(int axis);

    // The reply to a request whose command text (after the axis and ";") is `command`, or
    // nothing when the command is not one of the parameter commands. `address` is the axis
    // field the reply carries.
    std::optional<QByteArray> answer(const QByteArray& address, const QByteArray& command);

    std::int32_t value(int n) const { return values_.at(std::size_t(n)); }
    void setValue(int n, std::int32_t value) { values_.at(std::size_t(n)) = value; }
    // How often the parameters were saved to EEPROM.
    int flashCount() const { return flashCount_; }

    struct Block {
        int first;
        int count;
    };

private:
    QByteArray readBlock(const Block& range) const;
    bool writeBlock(const Block& range, const QList<QByteArray>& fields);

    std::array<std::int32_t, kCount> values_{};
    int flashCount_ = 0;
};

} // namespace drivesim
