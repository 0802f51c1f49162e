#pragma once

#include "gen2/protocol/Framing.h"
#include "gen2/state/Module.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>

namespace torvex2 {

// How a window sends: it writes its request into the module's mailbox, framed, and the link,
// which sits above the windows, sends what waits there.

// Pending := STX, axis address, ";", Pending, EOT.
void FrameCommand(Module& module);
// Writes a bare command text into the mailbox, replacing what waited there, and frames it.
void PutRequest(Module& module, QByteArrayView command);

// The builders: each writes its request into the mailbox and frames it; none sends anything.
void BuildConditionCommand(Module& module);
void BuildStatusCommand(Module& module);
void BuildAlarmCommand(Module& module);
void BuildFlashCommand(Module& module);
void BuildParamReadCommand(Module& module);
void BuildParamWriteCommand(Module& module, std::span<const ParamFieldText> allParams);
void BuildTableReadCommand(Module& module);
void BuildTableWriteCommand(Module& module);
void BuildMonitorValuesCommand(Module& module, const QString& address1, const QString& address2);
void BuildTriggerCommand(Module& module, const TriggerSettings& settings);
void BuildMonitorSelectCommand(Module& module, int itemIndex);

} // namespace torvex2
