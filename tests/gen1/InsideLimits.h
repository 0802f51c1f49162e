#pragma once

// The parameters of a drive whose values all lie inside the program's limits, so that the program
// takes its "pa" reply at once.
#include "gen1/protocol/ParameterLimits.h"
#include "support/Torvex106Replies.h"

#include <algorithm>
#include <functional>

// `wanted`, or the limit of parameter n's range nearest to it.
inline std::int32_t InsideParameterLimits(int n, std::int32_t wanted) {
    static const torvex106::ParameterTable limits = [] {
        torvex106::ParameterTable table;
        torvex106::InitParameterLimits(table);
        return table;
    }();
    return std::clamp(wanted, limits.ParamMin[std::size_t(n)], limits.ParamMax[std::size_t(n)]);
}

// A "pa" reply of axis 0 whose parameter n holds `value(n)` brought inside its limits.
inline QString InsideLimitsParametersText(const std::function<std::int32_t(int)>& value) {
    return testing_support::ParametersReplyText(
        [&value](int n) { return InsideParameterLimits(n, value(n)); });
}
