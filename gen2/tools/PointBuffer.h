#pragma once

#include "gen2/tools/PointTable.h"

#include <array>

namespace torvex2 {

// The point table as the program holds it: the words, which pages hold data from the drive or a
// file, and the page the editor shows.
struct PointBuffer {
    PointTableWords PointData{};
    std::array<bool, kPointPageCount> PageLoaded{};
    int CurrentPage = 0;
};

} // namespace torvex2
