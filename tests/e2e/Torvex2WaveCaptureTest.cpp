// A waveform captured from the simulated second-generation drive over a pseudo-terminal, drawn
// and saved, with real timers and the real serial backend.
#include "Torvex2OnSimulatedDrive.h"
#include "gen2/protocol/WaveFile.h"
#include "gen2/windows/HMon.h"

namespace {

using namespace torvex2;

int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// Port 1, axis 0, 115200 bit/s on the "USB" connection; the drive triggers 300 ms after a capture
// is armed.
class Torvex2WaveCaptureTest : public Torvex2OnSimulatedDrive {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(startDrive({}));
        drive().send("trigger 300");
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(rig().waitUntilIdentified(kPatienceMs));
        rig().activate(&hmon());
    }

    HMon& hmon() { return *program().windows().hmon; }
    WaveCapture& wave() { return program().module().Wave; }
};

TEST_F(Torvex2WaveCaptureTest, ACaptureArrivesIsDrawnAndSaved) {
    hmon().CmdRun->click();
    EXPECT_TRUE(hmon().PictYomitorichu->isVisibleTo(&hmon()));
    EXPECT_FALSE(hmon().PictEnable->isEnabled());
    ASSERT_TRUE(testing_support::WaitFor([&] { return wave().CaptureRun == 0; }, 30000)) << "no capture";

    // The request carried the run bit and the monitor's settings; all 16 blocks were shown.
    EXPECT_GE(drive().count("00;T;80;F;0;A;D"), 1);
    EXPECT_EQ(hmon().LblT->text(), QString(32, u'*'));
    EXPECT_EQ(hmon().LblEng->text(), "Triggered...");
    EXPECT_FALSE(hmon().PictYomitorichu->isVisibleTo(&hmon()));
    EXPECT_TRUE(hmon().PictEnable->isEnabled());

    // The simulated move: speed on CH1 reaches its 250 rpm plateau, torque on CH2 moves.
    const auto& current = wave().WaveSamples[1];
    const auto high = std::max_element(current.begin(), current.begin() + 256,
                                       [](const auto& a, const auto& b) { return a[0] < b[0]; });
    EXPECT_GE((*high)[0], 240);
    const QImage ch1 = hmon().Picture1[0]->Image();
    EXPECT_GT(CountColour(ch1, QColor(255, 255, 2).rgb()) + CountColour(ch1, QColor(255, 255, 64).rgb()),
              100);

    if (const QByteArray dir = qgetenv("TORVEX_GRAB_DIR"); !dir.isEmpty())
        hmon().grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("hmon-capture.png"));

    const QString path = QDir(env.programFolder()).filePath("capture.wva");
    env.dialogs.answer(path);
    hmon().CmdFile[1]->click();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto saved = DecodeWaveFile(file.readAll());
    ASSERT_TRUE(saved);
    for (std::size_t s = 0; s < 256; ++s)
        ASSERT_EQ(saved->channel[0][s], current[s][0]) << "sample " << s;
}

TEST_F(Torvex2WaveCaptureTest, ACaptureThatLosesABlockIsNotShownAndCanBeRunAgain) {
    drive().send("lose block 5");
    // The lost reply times out and is asked for again; the drive then sends block 6.
    env.boxes.expect(QStringLiteral("通信に失敗しました"), platform::MsgAnswer::Retry);
    env.boxes.expect(QStringLiteral("波形データの一部を受信できませんでした。"), platform::MsgAnswer::Ok);
    const QImage empty = hmon().Picture1[0]->Image();
    const QString idlePoll = QStringLiteral("00;T;0;F;0;A;D");
    const qsizetype idlePollsBefore = drive().count(idlePoll);
    hmon().CmdRun->click();
    ASSERT_TRUE(testing_support::WaitFor([&] { return env.boxes.shown().size() == 2; }, 30000))
        << "the user is told";
    EXPECT_EQ(wave().CaptureRun, 0);
    EXPECT_TRUE(hmon().PictEnable->isEnabled());
    const auto& current = wave().WaveSamples[1];
    EXPECT_TRUE(std::all_of(current.begin(), current.end(), [](const auto& s) {
        return s[0] == 0 && s[1] == 0;
    })) << "the capture shown (none yet) stays";
    EXPECT_EQ(hmon().Picture1[0]->Image(), empty);
    if (const QByteArray dir = qgetenv("TORVEX_GRAB_DIR"); !dir.isEmpty())
        hmon().grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("hmon-capture-incomplete.png"));
    EXPECT_TRUE(testing_support::WaitFor([&] { return drive().count(idlePoll) > idlePollsBefore; }))
        << "the drive is told to stop";

    drive().send("lose block 0");
    hmon().CmdRun->click();
    ASSERT_TRUE(testing_support::WaitFor([&] { return wave().CaptureRun == 0; }, 30000)) << "no capture";
    EXPECT_NE(hmon().Picture1[0]->Image(), empty);
    EXPECT_EQ(env.boxes.shown().size(), 2);
}

} // namespace
