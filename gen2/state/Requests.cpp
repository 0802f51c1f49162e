/*
 * Builds the request frames for the selected axis. Each builder obtains its command text and
 * passes it to FrameCommand, which alone adds the address and delimiters. Transfer builders take
 * their block or point number from the module's XferBlock at the moment of the call, so it must be
 * set first; the module itself is not changed.
 */
#include "gen2/state/Requests.h"

namespace torvex2 {

QByteArray FrameCommand(const Module& module, QByteArrayView command) {
    const QByteArray address = AxisAddress(module.Port.AxisIndex, module.Port.AxisAddressing != 0);
    QByteArray frame;
    // The 3 covers STX, the semicolon and EOT.
    frame.reserve(address.size() + command.size() + 3);
    frame.append(Stx).append(address).append(';').append(command).append(Eot);
    return frame;
}

QByteArray BuildConditionCommand(const Module& module) {
    return FrameCommand(module, "CND");
}
QByteArray BuildStatusCommand(const Module& module) {
    return FrameCommand(module, "S");
}
QByteArray BuildAlarmCommand(const Module& module) {
    return FrameCommand(module, "ALM");
}
QByteArray BuildFlashCommand(const Module& module) {
    return FrameCommand(module, "FLASH");
}
QByteArray BuildParamReadCommand(const Module& module) {
    return FrameCommand(module, ParamReadCommand(module.Transfer.XferBlock));
}

QByteArray BuildParamWriteCommand(const Module& module, std::span<const ParamFieldText> allParams) {
    // The whole field list goes along with the block number; no slice is cut here, unlike in the
    // table write.
    return FrameCommand(module, ParamWriteCommand(module.Transfer.XferBlock, allParams));
}

QByteArray BuildTableReadCommand(const Module& module) {
    return FrameCommand(module, TableReadCommand(module.Transfer.XferBlock));
}

QByteArray BuildTableWriteCommand(const Module& module) {
    const int point = module.Transfer.XferBlock;
    const auto& data = module.Points.PointData;
    std::span<const std::int32_t> words;
    // A point outside the buffer leaves the span empty, because subspan beyond the end of the data
    // would be undefined behaviour. For a valid point the slice starts after the words of all
    // lower points.
    if (point >= 0 && point < PointBuffer::kPoints)
        words = std::span<const std::int32_t>(data).subspan(std::size_t(point) * PointBuffer::kWordsPerPoint,
                                                            PointBuffer::kWordsPerPoint);
    return FrameCommand(module, TableWriteCommand(point, words));
}

QByteArray BuildMonitorValuesCommand(const Module& module, const QString& address1, const QString& address2) {
    return FrameCommand(module, MonitorValuesCommand(address1, address2));
}

QByteArray BuildTriggerCommand(const Module& module, const TriggerSettings& settings) {
    return FrameCommand(module, TriggerCommand(settings));
}

QByteArray BuildMonitorSelectCommand(const Module& module, int itemIndex) {
    return FrameCommand(module, MonitorSelectCommand(itemIndex));
}

} // namespace torvex2
