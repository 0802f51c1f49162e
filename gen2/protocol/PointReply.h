#pragma once

#include "gen2/protocol/ModuleRecords.h"
#include "gen2/protocol/PointTable.h"

#include <array>
#include <cstdint>
#include <optional>

namespace torvex2 {

using PointReplyWords = std::array<std::int32_t, kWordsPerPoint>;

// The words of the point a parsed "TBLR2" reply carries: exactly 13 fields, each 1 to 8
// hexadecimal digits (a ";" just before the terminator allowed). A reply with a field missing,
// extra, empty, too long or holding anything but hexadecimal digits is damaged: nothing.
std::optional<PointReplyWords> DecodePointReply(const ReplyBuffer& reply);

} // namespace torvex2
