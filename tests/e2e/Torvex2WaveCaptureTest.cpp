// A waveform captured from the simulated second-generation drive over a pseudo-terminal, drawn
// and saved, with real timers and the real serial backend.
#include "gen2/shell/MDItbl.h"
#include "gen2/shell/Program.h"
#include "gen2/tools/HMon.h"
#include "gen2/tools/WaveFile.h"
#include "platform/QtSerialBackend.h"
#include "support/SimulatedDrive.h"
#include "support/TestDoubles.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace torvex2;

// Port 1, on-line, 115200 bit/s, axis 0, "USB", RTS time 20.
const QByteArray kCpDat = " 1 \r\n 0 \r\n 4 \r\n 0 \r\nFalse\r\n 20 \r\n";

int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

class Torvex2WaveCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("TORVEX_COM_DIR", ports.path().toLocal8Bit());
        drive = std::make_unique<testing_support::SimulatedDrive>(2, ports.path(), 1, 0);
        ASSERT_TRUE(drive->waitUntilReady());
        drive->send("trigger 300");
        QFile settings(QDir(env.programFolder()).filePath("cp.dat"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(kCpDat);
        settings.close();
        platform::Services services = env.services();
        services.serialFactory = platform::QtSerialBackend::factory();
        program = std::make_unique<Program>(services);
        program->Start();
        ASSERT_TRUE(testing_support::WaitFor([&] { return program->module().Drive.Identified; }));
        QMdiArea& area = *program->windows().mdi->mdiArea;
        for (QMdiSubWindow* frame : area.subWindowList())
            if (frame->widget() == &hmon()) area.setActiveSubWindow(frame);
    }

    void TearDown() override {
        program.reset();
        drive.reset();
        qunsetenv("TORVEX_COM_DIR");
        env.boxes.verifyAllAnswered();
    }

    HMon& hmon() { return *program->windows().hmon; }
    WaveCapture& wave() { return program->module().Wave; }

    QTemporaryDir ports;
    std::unique_ptr<testing_support::SimulatedDrive> drive;
    testing_support::TestServices env;
    std::unique_ptr<Program> program;
};

TEST_F(Torvex2WaveCaptureTest, ACaptureArrivesIsDrawnAndSaved) {
    hmon().CmdRun->click();
    EXPECT_TRUE(hmon().PictYomitorichu->isVisibleTo(&hmon()));
    EXPECT_FALSE(hmon().PictEnable->isEnabled());
    ASSERT_TRUE(testing_support::WaitFor([&] { return wave().CaptureRun == 0; }, 30000)) << "no capture";

    // The request carried the run bit and the monitor's settings; all 16 blocks were shown.
    EXPECT_GE(drive->count("00;T;80;F;0;A;D"), 1);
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

} // namespace
