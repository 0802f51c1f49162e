#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace testing_support {

// One sample of a first-generation capture as the "wd" reply carries it.
struct WaveSample {
    int velocity;
    int torque;
    int logic; // 0 or 1
};

// The text of a "pa" reply of axis 0 ("0pa" and the 120 parameters), parameter n holding `value(n)`.
QString ParametersReplyText(const std::function<std::int32_t(int)>& value);

// The text of a "wd" reply of axis 0 ("0wd" and the 250 samples), sample i being `sample(i)`.
QString WaveDataText(const std::function<WaveSample(int)>& sample);

} // namespace testing_support
