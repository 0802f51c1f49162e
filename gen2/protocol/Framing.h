#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <span>

namespace torvex2 {

inline constexpr char Stx = 0x02;
inline constexpr char Etx = 0x03;
inline constexpr char Eot = 0x04;

inline constexpr int kAxisItemCount = 16;
// Text of the axis list item at `index`: "0" to "14", then "9A" (item 15).
QString AxisItemText(int index);
// The two address characters of a request for the axis list item `axisIndex`; "99" when axis
// addressing is off.
QByteArray AxisAddress(int axisIndex, bool axisAddressing);

// One parameter field as the editor holds it: its text and whether it is hexadecimal.
struct ParamFieldText {
    QString text;
    bool hex = false;
};

// The waveform capture settings the trigger request carries (list indices of the monitor).
struct TriggerSettings {
    int timeScaleIndex = 0;
    int captureRun = 0;
    int edgeIndex = 0;
    int triggerSourceIndex = 0;
    int trgPosition = 0;
    int statusIndex = 0;
    int source1Index = 0;
    int source2Index = 0;
};

// Command texts, without frame.
QByteArray ParamReadCommand(int block);
// Block 0: parameters 0-39, 1: 40-79, 2: 80-109, taken from `allParams` (indexed by parameter).
QByteArray ParamWriteCommand(int block, std::span<const ParamFieldText> allParams);
QByteArray TableReadCommand(int point);
QByteArray TableWriteCommand(int point, std::span<const std::int32_t> words);
QByteArray MonitorValuesCommand(const QString& address1, const QString& address2);
QByteArray TriggerCommand(const TriggerSettings& settings);
QByteArray MonitorSelectCommand(int itemIndex);

} // namespace torvex2
