#include "gen1/link/ParameterReplies.h"

namespace torvex106 {

void HandleParameterTableReply(Context&, const QString&, const QString&) {}

} // namespace torvex106
