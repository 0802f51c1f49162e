#pragma once

#include "gen2/protocol/Framing.h"
#include "gen2/state/Module.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <span>

namespace torvex2 {

// The requests of the program, framed for the selected axis. Nothing here sends or queues: a
// window posts what it built through Windows::postRequest, and the link sends it in its turn.

// STX, axis address, ";", the command, EOT.
QByteArray FrameCommand(const Module& module, QByteArrayView command);

// The builders: each returns its request framed.
QByteArray BuildConditionCommand(const Module& module);
QByteArray BuildStatusCommand(const Module& module);
QByteArray BuildAlarmCommand(const Module& module);
QByteArray BuildFlashCommand(const Module& module);
QByteArray BuildParamReadCommand(const Module& module);
QByteArray BuildParamWriteCommand(const Module& module, std::span<const ParamFieldText> allParams);
QByteArray BuildTableReadCommand(const Module& module);
QByteArray BuildTableWriteCommand(const Module& module);
QByteArray BuildMonitorValuesCommand(const Module& module, const QString& address1, const QString& address2);
QByteArray BuildTriggerCommand(const Module& module, const TriggerSettings& settings);
QByteArray BuildMonitorSelectCommand(const Module& module, int itemIndex);

} // namespace torvex2
