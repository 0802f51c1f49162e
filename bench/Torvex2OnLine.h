#pragma once

#include "bench/BlockingWait.h"
#include "bench/RealPortServices.h"
#include "gen2/windows/Tbl_Writ.h"
#include "tests/support/Torvex2Rig.h"

#include <QByteArrayList>
#include <QTemporaryDir>
#include <cstdio>

namespace bench {

// Torvex2 on real ports, on-line to the simulated drive by a cp.dat in a program folder of its
// own, every box printed (or answered by `boxes` when given): how each Torvex2 benchmark starts.
class Torvex2OnLine {
    QTemporaryDir programFolder_;
    PrintedMessageBoxes printedBoxes_;
    platform::MessageBoxes& boxes_;

public:
    explicit Torvex2OnLine(const testing_support::Torvex2Connection& connection,
                           platform::MessageBoxes* boxes = nullptr)
        : boxes_(boxes ? *boxes : printedBoxes_), rig(connection) {}

    // Starts the drive, gives it `driveCommands` ("trigger 0", say), then starts the program and
    // waits until it has identified the drive. False, with what failed printed, when it did not.
    bool start(const QByteArrayList& driveCommands = {}) {
        const char* failed = startOrFailure(driveCommands);
        if (failed) std::fprintf(stderr, "Torvex2 against the simulated drive: %s\n", failed);
        return !failed;
    }
    torvex2::Program& program() { return *rig.program; }

    // Clicks "read" of the point table and waits until the transfer ended; false after the limit.
    bool readAllPoints(int limitMs) {
        program().windows().tblWrit->CmdRW[0]->click();
        return WaitUntil([&] { return program().module().Transfer.XferMode == 0; }, limitMs);
    }

    // Declared after the folder and the boxes: the program ends before them.
    testing_support::Torvex2Rig rig;

private:
    const char* startOrFailure(const QByteArrayList& driveCommands) {
        if (!rig.driveReady()) return "the simulated drive did not start";
        for (const QByteArray& command : driveCommands)
            rig.drive.send(command);
        if (!rig.writeCommSettings(programFolder_.path())) return "cannot write cp.dat";
        platform::Services services = RealPortServices(boxes_);
        services.programFolder = programFolder_.path();
        rig.startProgram(services);
        return rig.waitUntilIdentified() ? nullptr : "the drive was not identified";
    }
};

} // namespace bench
