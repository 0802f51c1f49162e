#include "gen1/link/PointTableReplies.h"

namespace torvex106 {

void HandlePointTableReply(Context&, const QString&, const QString&) {}

} // namespace torvex106
