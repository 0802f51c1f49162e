#include "gen2/link/TransferReplies.h"

namespace torvex2 {

// The parameter transfers are started by the parameter editor; until it exists no parameter
// transfer runs, and a stray reply of these names changes nothing. The point-table chains are in
// PointTransferReplies.cpp.
void TransferReplies::OnParamReadReply() {}
void TransferReplies::OnParamWriteReply() {}

} // namespace torvex2
