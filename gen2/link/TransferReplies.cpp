#include "gen2/link/TransferReplies.h"

namespace torvex2 {

// The transfers themselves are started by the parameter and point-table editors; until those
// exist no transfer runs, and a stray reply of these names changes nothing.
void TransferReplies::OnTableReadReply() {}
void TransferReplies::OnTableWriteReply() {}
void TransferReplies::HideProgressWindow() {}

} // namespace torvex2
