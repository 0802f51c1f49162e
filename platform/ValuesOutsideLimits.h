#pragma once

#include <cstdint>
#include <map>
#include <span>

namespace platform {

// One value a reply brought for an item of the drive (a parameter, a word of a point, a cell),
// and whether it lies inside the program's own limits for that item.
struct ReadValue {
    int item;
    std::int64_t value;
    bool inside;
};

// What both programs do with a value read outside its item's limits. Such a value is far more
// likely a digit damaged on the line than the drive's content, so the reply holding it is asked
// for again; when the drive gives the same value for the item once more, it is what the drive
// holds (set by other means) and is taken as it is, never clamped and never refused for ever.
// Only replies holding such a value cost a second ask.
class ValuesOutsideLimits {
public:
    // Whether a reply holding `values` may be taken: each value outside its limits must repeat the
    // value refused for its item last time. When it may not, every new outside value is
    // remembered for its item and counted as asked again. A taken item is forgotten, so that its
    // next read again needs the drive's word twice.
    bool Admit(std::span<const ReadValue> values);

    // How many values outside their limits were asked for again so far.
    int AskedAgain() const { return askedAgain_; }

private:
    std::map<int, std::int64_t> refused_; // item -> the value refused for it
    int askedAgain_ = 0;
};

} // namespace platform
