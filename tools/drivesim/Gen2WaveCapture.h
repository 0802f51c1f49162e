#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace drivesim {

// The waveform capture of a second-generation driver. A "T" request carries the capture settings
// and, in bit 7 of its mode, the run bit. With the run bit set the driver arms, waits for its
// trigger (a delay here) and then answers each further "T" with the next of 16 blocks of 16
// samples; a cleared run bit cancels. Otherwise it answers block 0 (nothing to report).
// Console commands: "trigger MS" sets the trigger delay; "lose block N" makes the reply carrying
// block N of every capture go missing, as on a bad line (the drive goes on with the next block;
// "lose block 0" ends that).
class Gen2WaveCapture {
public:
    static constexpr int kSamples = 256;
    static constexpr int kBlocks = 16;

    // The reply text for "T" with its ";"-separated arguments (the command word first); nothing
    // when the reply is lost.
    std::optional<QByteArray> answer(const QList<QByteArray>& parts);
    bool command(const QString& line);

private:
    struct Sample {
        std::int16_t status = 0;
        std::int16_t ch1 = 0;
        std::int16_t ch2 = 0;
    };
    struct Settings {
        int timeScale = 0;
        int position = 15;
        int statusBit = 0;
        int source1 = 10;
        int source2 = 13;
    };
    enum class State { Idle, Armed, Sending };

    void record(const Settings& settings);
    QByteArray block(int number) const;

    State state_ = State::Idle;
    Settings settings_;
    QElapsedTimer armed_;
    int triggerDelayMs_ = 800;
    int nextBlock_ = 1;
    int lostBlock_ = 0; // 0: none
    std::array<Sample, kSamples> samples_{};
};

} // namespace drivesim
