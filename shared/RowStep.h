#pragma once

namespace rowstep {

constexpr int kKeyEnter = 13;
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

// Moves a row index in a table of `rowCount` rows: Enter and Down step forward (wrapping to the
// first row), Up steps back (wrapping to the last); any other key leaves it. The new index is
// written back into `index` and returned.
int StepFieldIndex(int& index, int keyCode, int rowCount);

} // namespace rowstep
