// Arbitrary bytes as the waveform monitor meets them: a wave file (the bytes as they are, and cut
// to a wave file's size so that its settings are checked), and the fields of "T" replies stored
// into the capture and drawn.
#include "gen2/protocol/WaveBlock.h"
#include "gen2/protocol/WaveFile.h"
#include "gen2/windows/WaveDrawing.h"

#include <QtEndian>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex2;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    WaveCapture wave;
    for (const QByteArray& file : {bytes, bytes.leftJustified(kWaveFileSize, '\0', true)}) {
        if (const auto content = DecodeWaveFile(file)) {
            for (std::size_t s = 0; s < content->status.size(); ++s)
                wave.StatusSamples[1][s] = content->status[s];
            (void)ScaleFactor(content->selections.source[0], content->selections.scale[0]);
        }
    }

    std::vector<std::int32_t> fields;
    for (std::size_t i = 0; i + 4 <= size; i += 4)
        fields.push_back(qFromLittleEndian<std::int32_t>(data + i));
    for (std::size_t first = 0; first < fields.size(); first += 49) {
        const auto block = DecodeWaveBlock(std::span(fields).subspan(first));
        if (block) StoreWaveBlock(wave, *block);
    }
    ShiftCaptureHistory(wave, 0);
    const int pick = size > 0 ? data[0] : 0;
    (void)ChannelDrawing(wave, pick & 1, ScaleFactor(pick % 5, pick % 8), pick & 2 ? 1 : 0, pick * 7);
    (void)StatusDrawing(wave, StatusMask(pick % 12), pick & 4 ? 1 : 0);
    (void)WaveCsvContent(wave);
    return 0;
}
