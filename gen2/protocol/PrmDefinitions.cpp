/*
 * Holds the fixed facts about the parameters: their starting text, which ones are hexadecimal, and
 * their units and service names. The label functions return an empty string for a number outside
 * their own range, so callers may pass any parameter number.
 */
#include "gen2/protocol/PrmDefinitions.h"

namespace torvex2 {

PrmTexts InitialPrmTexts() {
    PrmTexts texts;
    texts.fill(QStringLiteral("0"));
    return texts;
}

// Decides how a field is read, shown, clamped and exported elsewhere, so a change here also
// changes the value PrmTextValue gives for the same text. The numbers listed are those whose unit
// in PrmUnitLabel is "(Bit)".
bool IsHexParam(int n) {
    switch (n) {
    case 43:
    case 45:
    case 60:
    case 61:
    case 63:
    case 65:
    case 66:
    case 68:
        return true;
    default:
        return false;
    }
}

QString PrmUnitLabel(int n) {
    // clang-format off
    static constexpr const char* kUnits[kUserParamCount] = {
        "", "", "(Pulse)", "(Pulse)", "", "", "(Pulse)", "(Pulse)", "(mA)", "(ms)", // 0-9
        "", "", "", "", "", "", "", "(Encoder Pulse)", "(Encoder Pulse)", "(rpm)", // 10-19
        "", "(rpm)", "(ms)", "(Pulse)", "(Pulse)", "(Pulse)", "(Pulse)", "", "", "(rpm)", // 20-29
        "(rpm)", "(ms)", "(Pulse)", "(%)", "(rpm)", "(rpm)", "(ms)", "(ms)", "", "(ms)", // 30-39
        "(ms)", "(ms)", "(ms)", "(Bit)", "(ms)", "(Bit)", "", "(ms)", "", "(V)", // 40-49
        "(rpm)", "(Encoder Pulse)", "(ms)", "(ms)", "", "(rpm)", "", "(Pulse)", "", "(Encoder Pulse)", // 50-59
        "(Bit)", "(Bit)", "", "(Bit)", "", "(Bit)", "(Bit)", "", "(Bit)", "", // 60-69
        "(%)", "(%)", "(%)", "(%)", "(%)", "(%)", "(%)", "", "", "", // 70-79
    };
    // clang-format on
    if (n < 0 || n >= kUserParamCount) return {};
    // Latin-1 is enough because the units are plain ASCII; the Japanese service names need UTF-8.
    return QString::fromLatin1(kUnits[n]);
}

QString ServiceParamLabel(int n) {
    static constexpr const char* kNames[20] = {
        "ﾓｰﾀ選択",
        "ｵｰﾌﾟﾝﾙｰﾌﾟ時電流比例ｹﾞｲﾝ",
        "通常時電流比例ｹﾞｲﾝ",
        "電流比例ｹﾞｲﾝ定数",
        "電流積分ｹﾞｲﾝ",
        "電流微分ｹﾞｲﾝ",
        "初期化時d軸電流",
        "位置決め時d軸電流",
        "A相電流検出下駄定数",
        "B相電流検出下駄定数",
        "A相電流検出傾き",
        "B相電流検出傾き",
        "補償動作ｲﾈｰﾌﾞﾙﾋﾞｯﾄ",
        "位置決めｳｪｲﾄ時間",
        "電子ｻｰﾏﾙ熱時定数",
        "電子ｻｰﾏﾙ動作ﾚﾍﾞﾙ",
        "ｻｰﾐｽﾀ温度検出閾値",
        "波形ﾓﾆﾀ速度ﾄﾘｶﾞﾚﾍﾞﾙ",
        "波形ﾓﾆﾀﾄﾙｸﾄﾘｶﾞﾚﾍﾞﾙ",
        "ｴﾝｺｰﾀﾞ座標補償ﾃﾞｰﾀ",
    };
    if (n < kUserParamCount || n >= kParamCount) return {};
    // The table names 80 to 99 only. The test keeps the index below 20, and 100 to 109 get just
    // the number and the colon, as in "100：".
    const QString name = n < 100 ? QString::fromUtf8(kNames[n - kUserParamCount]) : QString();
    return QString::number(n) + QStringLiteral("：") + name;
}

} // namespace torvex2
