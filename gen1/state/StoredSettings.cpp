/*
 * Loads and saves the program's settings as texts in a key and value store, grouped in three
 * sections. Reading goes through a small helper bound to one section, which turns a stored text
 * into a checked value or gives a fallback, so one bad entry does not spoil the others. Writing
 * checks no ranges; a value outside them is replaced by its default at the next read. Section and
 * key names must stay the same in the read and write functions, or a saved choice is lost.
 */
#include "gen1/state/StoredSettings.h"

#include "platform/NumberText.h"

#include <optional>

namespace torvex106 {

namespace {

const QString kComSetting = QStringLiteral("COMSetting");
const QString kLanguage = QStringLiteral("Language");
const QString kWaveMon = QStringLiteral("WaveMonSettings");

// Keeps a reference to the store, so the store must outlive it; the functions below create one for
// the length of a single call.
class Reader {
public:
    Reader(const platform::SettingsStore& store, const QString& section) : store_(store), section_(section) {}

    std::optional<QString> text(const QString& key) const {
        // A value that is absent reads as a null text, one stored empty as an empty text.
        const QString value = store_.GetSetting(kSettingsApp, section_, key);
        if (value.isNull()) return std::nullopt;
        return value;
    }

    // "True", "False" (any case) or a number, non-zero meaning True.
    bool boolean(const QString& key, bool fallback) const {
        const auto value = text(key);
        if (!value) return fallback;
        // Blanks around the text and its case do not matter. Of the numbers, 0 reads as False and
        // -1 as True; a text that is neither a number nor one of the two words takes the fallback.
        const QString t = value->trimmed();
        if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
        if (t.compare(u"False", Qt::CaseInsensitive) == 0) return false;
        if (platform::IsNumeric(t)) return platform::ParseLeadingNumber(t) != 0;
        return fallback;
    }

    // A number rounded to an integer (halves to even), accepted within [min, max].
    int integer(const QString& key, int fallback, int min, int max) const {
        const auto value = text(key);
        if (!value || !platform::IsNumeric(*value)) return fallback;
        const auto number = platform::ToInt32(platform::ParseLeadingNumber(*value));
        // A number that does not fit 32 bits is refused like one out of range. Refused values take
        // the fallback, not the nearest limit: a retry time of 5000 becomes 250, not 2000.
        // Rounding comes first, so 16.4 passes a maximum of 16.
        if (!number || *number < min || *number > max) return fallback;
        return *number;
    }

private:
    const platform::SettingsStore& store_;
    QString section_;
};

// Writes the two words that Reader::boolean recognises.
QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace

bool IsDriverBaudRate(int baud) {
    return baud == 9600 || baud == 19200 || baud == 38400 || baud == 57600 || baud == 115200;
}

RegistrySettings ReadRegistrySettings(const platform::SettingsStore& store) {
    const RegistrySettings defaults;
    const Reader com(store, kComSetting);
    RegistrySettings s;
    s.Rs232cMode = com.boolean(QStringLiteral("USB-RS232C"), defaults.Rs232cMode);
    s.PortNumber = com.integer(QStringLiteral("PortNumber"), defaults.PortNumber, 0, 16);
    s.AxisNumber = com.integer(QStringLiteral("AxisNumber"), defaults.AxisNumber, 0, 15);
    // 0 is not a driver rate, so a missing or unreadable entry fails the test below just as a
    // stored 14400 does, and both end at the default.
    const int baud = com.integer(QStringLiteral("BaudRate"), 0, 0, 115200);
    s.BaudRate = IsDriverBaudRate(baud) ? QString::number(baud) : defaults.BaudRate;
    // The language has a section of its own, so it needs its own Reader.
    s.Language = Reader(store, kLanguage).integer(QStringLiteral("Language"), defaults.Language, 0, 1);
    s.Online = com.boolean(QStringLiteral("Online"), defaults.Online);
    s.RtMon = com.boolean(QStringLiteral("RtMon"), defaults.RtMon);
    s.WriteSel[0] = com.boolean(QStringLiteral("PrmWrite"), defaults.WriteSel[0]);
    s.WriteSel[1] = com.boolean(QStringLiteral("PtblWrite"), defaults.WriteSel[1]);
    s.WriteSel[2] = com.boolean(QStringLiteral("ComWrite"), defaults.WriteSel[2]);
    s.PrmCnctSel = com.integer(QStringLiteral("PrmCnctSel"), defaults.PrmCnctSel, 0, 2);
    s.AxisCngCtn = com.boolean(QStringLiteral("AxisCngCtn"), defaults.AxisCngCtn);
    s.PrmCnctCtn = com.boolean(QStringLiteral("PrmCnctCtn"), defaults.PrmCnctCtn);
    return s;
}

// Shares a section with the connection settings but is returned separately, and goes back to
// WriteRegistrySettings as an argument of its own.
int ReadRetryTime(const platform::SettingsStore& store) {
    return Reader(store, kComSetting)
        .integer(QStringLiteral("RetryTime"), kDefaultRetryTime, kMinRetryTime, kMaxRetryTime);
}

WaveMonSettings ReadWaveMonSettings(const platform::SettingsStore& store) {
    const WaveMonSettings d;
    const Reader wave(store, kWaveMon);
    WaveMonSettings w;
    // The upper limits of the scales, Edge, LgcSel and Trig are the last indexes of lists whose
    // lengths WaveFile.cpp also holds, such as 7 for the eight velocity scales. A longer list
    // needs both places changed.
    w.VelScale = wave.integer(QStringLiteral("VelScale"), d.VelScale, 0, 7);
    w.TqScale = wave.integer(QStringLiteral("TqScale"), d.TqScale, 0, 4);
    w.TimeScale = wave.integer(QStringLiteral("TimeScale"), d.TimeScale, 0, 5);
    w.Edge = wave.integer(QStringLiteral("Edge"), d.Edge, 0, 3);
    w.LgcSel = wave.integer(QStringLiteral("LgcSel"), d.LgcSel, 0, 2);
    w.Wave = wave.integer(QStringLiteral("Wave"), d.Wave, 0, 1);
    w.Trig = wave.integer(QStringLiteral("Trig"), d.Trig, 0, 3);
    // The same limits as kTrgPositionMin and kTrgPositionMax in WaveGeometry.h, written here as
    // plain numbers.
    w.TrgPosition = wave.integer(QStringLiteral("TrgPosition"), d.TrgPosition, 51, 205);
    w.Zero0 = wave.integer(QStringLiteral("Zero0"), d.Zero0, 0, 100);
    w.Zero1 = wave.integer(QStringLiteral("Zero1"), d.Zero1, 0, 100);
    return w;
}

void WriteRegistrySettings(platform::SettingsStore& store, const RegistrySettings& s, int retryTime,
                           const WaveMonSettings& w) {
    const auto com = [&](const char* key, const QString& value) {
        store.SaveSetting(kSettingsApp, kComSetting, QString::fromLatin1(key), value);
    };
    const auto wave = [&](const char* key, int value) {
        store.SaveSetting(kSettingsApp, kWaveMon, QString::fromLatin1(key), QString::number(value));
    };
    store.SaveSetting(kSettingsApp, kLanguage, QStringLiteral("Language"), QString::number(s.Language));
    com("USB-RS232C", BoolText(s.Rs232cMode));
    com("PortNumber", QString::number(s.PortNumber));
    com("AxisNumber", QString::number(s.AxisNumber));
    // Already held as text, so it is stored as it stands.
    com("BaudRate", s.BaudRate);
    com("Online", BoolText(s.Online));
    com("RtMon", BoolText(s.RtMon));
    com("PrmWrite", BoolText(s.WriteSel[0]));
    com("PtblWrite", BoolText(s.WriteSel[1]));
    com("ComWrite", BoolText(s.WriteSel[2]));
    com("RetryTime", QString::number(retryTime));
    com("PrmCnctSel", QString::number(s.PrmCnctSel));
    com("AxisCngCtn", BoolText(s.AxisCngCtn));
    com("PrmCnctCtn", BoolText(s.PrmCnctCtn));
    wave("VelScale", w.VelScale);
    wave("TqScale", w.TqScale);
    wave("TimeScale", w.TimeScale);
    wave("Edge", w.Edge);
    wave("LgcSel", w.LgcSel);
    wave("Wave", w.Wave);
    wave("Trig", w.Trig);
    wave("TrgPosition", w.TrgPosition);
    wave("Zero0", w.Zero0);
    wave("Zero1", w.Zero1);
}

} // namespace torvex106
