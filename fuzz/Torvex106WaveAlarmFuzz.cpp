// Arbitrary bytes as a Torvex106 wave file and as waveform, alarm and error replies: the wave
// file reader, the "wd" and "AD" decoders and the error text, alone (fast).
#include "gen1/protocol/DriverErrors.h"
#include "gen1/protocol/WaveAlarmDecoders.h"
#include "gen1/protocol/WaveFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex106;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto read = ReadWaveFile(bytes);
    if (const auto* contents = std::get_if<WaveFileContents>(&read)) {
        // What was read writes back as a file that reads the same.
        WaveMonCapture wave;
        wave.WaveData[1] = contents->samples;
        wave.LogicData[1] = contents->logic;
        const auto again = ReadWaveFile(WriteWaveFile(contents->settings, wave));
        const auto* same = std::get_if<WaveFileContents>(&again);
        if (!same || same->samples != contents->samples || same->logic != contents->logic) std::abort();
    }
    const QString frame = QString::fromLatin1(bytes);
    if (const auto wave = DecodeWaveData(frame)) {
        for (std::int16_t logic : wave->logic)
            if (logic < 0 || logic > 9) std::abort();
    }
    if (const auto alarms = DecodeAlarmData(frame)) {
        if (alarms->presentBits < 0 || alarms->presentBits > 0xFF) std::abort();
        for (int digit : alarms->history)
            if (digit < 0 || digit > 9) std::abort();
    }
    const RefusalCircumstances at{true, true, frame.left(8), std::uint32_t(size)};
    DriverErrorText(frame.mid(3, 1), at, [](int n) { return QString::number(n); });
    return 0;
}
