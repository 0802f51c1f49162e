#pragma once

#include <QString>
#include <array>

namespace torvex2 {

// The 110 parameters of a second-generation driver: 0-79 are user parameters, 80-109 service
// parameters shown only in service mode.
constexpr int kUserParamCount = 80;
constexpr int kParamCount = 110;

// The editor keeps no numeric copy of a parameter: its value is the text of its field.
using PrmTexts = std::array<QString, kParamCount>;

// Every field starts with the text "0".
PrmTexts InitialPrmTexts();

// Parameters whose field holds hexadecimal text (upper case, no prefix).
bool IsHexParam(int n);

// String-table ids of a user parameter's texts.
constexpr int PrmHelpTextId(int n) {
    return 200 + n;
}
constexpr int PrmRangeTextId(int n) {
    return 400 + n;
}
constexpr int PrmNameLabelId(int n) {
    return 4310 + n;
}

// The unit shown beside user parameter n ("(Pulse)", "(ms)", ... or empty).
QString PrmUnitLabel(int n);
// The fixed name label of service parameter n (80-109), for example "80：ﾓｰﾀ選択".
QString ServiceParamLabel(int n);

// The three blocks in which parameters travel to and from the driver.
struct PrmBlock {
    int first;
    int count;
};
constexpr PrmBlock PrmBlockOf(int block) {
    return block == 1 ? PrmBlock{40, 40} : block == 2 ? PrmBlock{80, 30} : PrmBlock{0, 40};
}

} // namespace torvex2
