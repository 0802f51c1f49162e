#pragma once

#include "gen1/state/Module.h"
#include "platform/SettingsStore.h"

namespace torvex106 {

inline const QString kSettingsApp = QStringLiteral("Orvanta Electronics Torvex");

constexpr int kDefaultRetryTime = 250;
constexpr int kMinRetryTime = 200;
constexpr int kMaxRetryTime = 2000;

// The waveform monitor's stored choices: the chosen index of seven lists, the trigger position
// and the two zero levels.
struct WaveMonSettings {
    int VelScale = 2;
    int TqScale = 1;
    int TimeScale = 2;
    int Edge = 0;
    int LgcSel = 0;
    int Wave = 0;
    int Trig = 0;
    int TrgPosition = 128;
    int Zero0 = 50;
    int Zero1 = 50;

    bool operator==(const WaveMonSettings&) const = default;
};

// Every key is checked as it is read: one that is missing, does not convert or lies outside its
// range takes its own default; the others keep their stored values.
RegistrySettings ReadRegistrySettings(const platform::SettingsStore& store);
// The retry timer's interval, 200 to 2000 ms.
int ReadRetryTime(const platform::SettingsStore& store);
WaveMonSettings ReadWaveMonSettings(const platform::SettingsStore& store);

// Writes every key: Booleans as "True"/"False", numbers as decimal text.
void WriteRegistrySettings(platform::SettingsStore& store, const RegistrySettings& settings, int retryTime,
                           const WaveMonSettings& wave);

// The five baud rates of the drivers.
bool IsDriverBaudRate(int baud);

} // namespace torvex106
