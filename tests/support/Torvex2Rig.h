#pragma once

// Torvex2's program object in this process on the real serial backend, on-line to the simulated
// second-generation drive on a pseudo-terminal: what the end-to-end tests and the benchmarks
// share. The includer links the Torvex2 library and defines TORVEX_BIN_DIR (see SimulatedDrive.h).
#include "SimulatedDrive.h"
#include "gen2/program/MDItbl.h"
#include "gen2/program/Program.h"
#include "gen2/protocol/CommSettingsFile.h"
#include "gen2/protocol/PointTable.h"
#include "platform/QtSerialBackend.h"

#include <QDir>
#include <QMdiSubWindow>
#include <memory>
#include <vector>

namespace testing_support {

// Where and how Torvex2 reaches the drive: what cp.dat holds besides "on-line" and the RTS time.
struct Torvex2Connection {
    int port = 1;
    int axis = 0;
    int baudIndex = 4; // 9600, 19200, 38400, 57600, 115200 by index; "RS232C" goes up to 38400
    bool rs232c = false;
};

// Writes the cp.dat in `programFolder` that puts Torvex2 on-line with `connection`, RTS time 20.
// False when it cannot.
inline bool WriteTorvex2CommSettings(const QString& programFolder, const Torvex2Connection& connection) {
    torvex2::PortSettings settings;
    settings.PortNumber = connection.port;
    settings.BaudIndex = connection.baudIndex;
    settings.AxisIndex = connection.axis;
    settings.Rs232cMode = connection.rs232c;
    settings.RtsTime = 20;
    return torvex2::SaveCommSettings(QDir(programFolder).filePath(torvex2::kCommSettingsFileName), settings);
}

// The point table the simulated drive starts with, word by word: moves of (p + 1) x 1000,
// alternately negative, speed 500 + p, each point running on to the next.
inline std::vector<std::int32_t> SimulatedDrivePointTable() {
    std::vector<std::int32_t> words;
    for (int p = 0; p < torvex2::kPointCount; ++p) {
        const std::int32_t move = (p + 1) * 1000 * (p % 2 ? -1 : 1);
        words.insert(words.end(), {move, 500 + p, 100, 10, p + 1, p % 2, -1, -1, -1, 0, 0, 0, -1});
    }
    return words;
}

// The simulated drive answering as `connection.axis` on COM<connection.port> of a folder of its
// own, and the program once started. The program ends before the drive.
class Torvex2Rig {
public:
    // `driveArguments` are further drivesim options ("--baud", "9600", say).
    explicit Torvex2Rig(const Torvex2Connection& connection, const QStringList& driveArguments = {})
        : drive(2, ports.path(), connection.port, connection.axis, driveArguments), connection_(connection) {}

    // Whether the drive has started; the program may start after it.
    bool driveReady() { return drive.waitUntilReady(); }
    // Writes the cp.dat that puts the program on-line to the drive; without it the program starts
    // on its defaults (COM1, on-line, axis 0).
    bool writeCommSettings(const QString& programFolder) const {
        return WriteTorvex2CommSettings(programFolder, connection_);
    }
    // Starts the program with `services` on the real serial backend.
    void startProgram(platform::Services services) {
        services.serialFactory = platform::QtSerialBackend::factory();
        program = std::make_unique<torvex2::Program>(services);
        program->Start();
    }
    bool waitUntilIdentified(int ms = 15000) {
        return WaitFor([this] { return program->module().Drive.Identified; }, ms);
    }
    // Makes the frame of `window` the active sub-window, as a click on it does.
    void activate(const QWidget* window) {
        QMdiArea& area = *program->windows().mdi->mdiArea;
        for (QMdiSubWindow* frame : area.subWindowList())
            if (frame->widget() == window) area.setActiveSubWindow(frame);
    }

    ComLinkFolder ports;
    SimulatedDrive drive;
    std::unique_ptr<torvex2::Program> program;

private:
    Torvex2Connection connection_;
};

} // namespace testing_support
