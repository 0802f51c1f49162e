/*
 * Steps a row index by one key press; with 3 rows, Down from 2 gives 0 and Up from 0 gives 2.
 */
#include "shared/RowStep.h"

namespace rowstep {

int StepFieldIndex(int& index, int keyCode, int rowCount)
{
    // Without rows there is nothing to wrap to.
    if (rowCount <= 0) return index;
    if (keyCode == kKeyEnter || keyCode == kKeyDown) {
        index = index + 1 >= rowCount ? 0 : index + 1;
    } else if (keyCode == kKeyUp) {
        index = index - 1 < 0 ? rowCount - 1 : index - 1;
    }
    return index;
}

} // namespace rowstep
