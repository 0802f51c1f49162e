#pragma once

class QKeyEvent;

namespace platform {

// The key codes the field and row stepping rules are written in: 13 Enter, 38 Up, 40 Down
// (both Enter keys count as Enter); any other key gives 0.
int RowStepKeyCode(const QKeyEvent& event);

} // namespace platform
