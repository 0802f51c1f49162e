/*
 * Counts the owed answers of one name at a time; an owed answer that is heard restarts the quiet
 * count.
 */
#include "platform/LateAnswerLedger.h"

namespace platform {

void LateAnswerLedger::Owe(const QString& name, int answers, int quietTicksLimit) {
    if (answers <= 0) return;
    owed_ = (Owes(name) ? owed_ : 0) + answers;
    name_ = name;
    quietTicks_ = 0;
    quietTicksLimit_ = quietTicksLimit;
}

bool LateAnswerLedger::Heard() {
    if (owed_ == 0) return true;
    quietTicks_ = 0;
    return --owed_ == 0;
}

bool LateAnswerLedger::Tick() {
    // With a limit of 5, the sixth quiet tick gives up.
    if (owed_ == 0 || ++quietTicks_ <= quietTicksLimit_) return false;
    owed_ = 0;
    return true;
}

} // namespace platform
