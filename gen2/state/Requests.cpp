#include "gen2/state/Requests.h"

#include <utility>

namespace torvex2 {

namespace {
QByteArray Framed(const Module& module, QByteArrayView command) {
    const QByteArray address = AxisAddress(module.Port.AxisIndex, module.Port.AxisAddressing != 0);
    QByteArray frame;
    frame.reserve(address.size() + command.size() + 3);
    frame.append(Stx).append(address).append(';').append(command).append(Eot);
    return frame;
}
} // namespace

void FrameCommand(Module& module) {
    module.Mailbox.Pending = Framed(module, module.Mailbox.Pending);
}

void PutRequest(Module& module, QByteArrayView command) {
    module.Mailbox.Pending = Framed(module, command);
}

void BuildConditionCommand(Module& module) {
    PutRequest(module, "CND");
}
void BuildStatusCommand(Module& module) {
    PutRequest(module, "S");
}
void BuildAlarmCommand(Module& module) {
    PutRequest(module, "ALM");
}
void BuildFlashCommand(Module& module) {
    PutRequest(module, "FLASH");
}
void BuildParamReadCommand(Module& module) {
    PutRequest(module, ParamReadCommand(module.Transfer.XferBlock));
}

void BuildParamWriteCommand(Module& module, std::span<const ParamFieldText> allParams) {
    PutRequest(module, ParamWriteCommand(module.Transfer.XferBlock, allParams));
}

void BuildTableReadCommand(Module& module) {
    PutRequest(module, TableReadCommand(module.Transfer.XferBlock));
}

void BuildTableWriteCommand(Module& module) {
    const int point = module.Transfer.XferBlock;
    const auto& data = module.Points.PointData;
    std::span<const std::int32_t> words;
    if (point >= 0 && point < PointBuffer::kPoints)
        words = std::span<const std::int32_t>(data).subspan(std::size_t(point) * PointBuffer::kWordsPerPoint,
                                                            PointBuffer::kWordsPerPoint);
    PutRequest(module, TableWriteCommand(point, words));
}

void BuildMonitorValuesCommand(Module& module, const QString& address1, const QString& address2) {
    PutRequest(module, MonitorValuesCommand(address1, address2));
}

void BuildTriggerCommand(Module& module, const TriggerSettings& settings) {
    PutRequest(module, TriggerCommand(settings));
}

void BuildMonitorSelectCommand(Module& module, int itemIndex) {
    PutRequest(module, MonitorSelectCommand(itemIndex));
}

} // namespace torvex2
