/*
 * Judges a reply as a whole, using the values refused earlier for its items.
 */
#include "platform/ValuesOutsideLimits.h"

#include <algorithm>

namespace platform {

// If item 7 brings 900 outside its limits, the reply is refused; 900 again is admitted, while 901
// replaces it and counts as another ask.
bool ValuesOutsideLimits::Admit(std::span<const ReadValue> values) {
    const auto repeated = [this](const ReadValue& read) {
        const auto refused = refused_.find(read.item);
        return refused != refused_.end() && refused->second == read.value;
    };
    const bool admitted =
        std::ranges::all_of(values, [&](const ReadValue& read) { return read.inside || repeated(read); });
    for (const ReadValue& read : values) {
        if (admitted || read.inside) {
            refused_.erase(read.item);
        } else if (!repeated(read)) {
            refused_[read.item] = read.value;
            ++askedAgain_;
        }
    }
    return admitted;
}

} // namespace platform
