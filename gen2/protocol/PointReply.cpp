/*
 * Turns a reply into the words of one point, in field order, or into nothing.
 */
#include "gen2/protocol/PointReply.h"

#include "gen2/protocol/ReplyParsing.h"

#include <algorithm>

namespace torvex2 {

std::optional<PointReplyWords> DecodePointReply(const ReplyBuffer& reply) {
    const auto fields = WholeFields(reply);
    // The count must match before the copy, since more than 13 fields would run past the end of
    // `words`.
    if (!fields || fields->size() != std::size_t(kWordsPerPoint)) return std::nullopt;
    PointReplyWords words{};
    std::copy(fields->begin(), fields->end(), words.begin());
    return words;
}

} // namespace torvex2
