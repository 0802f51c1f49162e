#pragma once

// The Torvex106 program object on the real serial backend, with the simulated first-generation
// drive on COM1 of a folder of its own.
#include "gen1/link/CommSettings.h"
#include "gen1/program/MDIParent.h"
#include "gen1/program/Program.h"
#include "gen1/state/StoredSettings.h"
#include "platform/QtSerialBackend.h"
#include "support/SimulatedDrive.h"
#include "support/TestDoubles.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

class Torvex106OnSimulatedDrive : public ::testing::Test {
protected:
    static constexpr int kPatienceMs = 20000;

    // Starts the drive, answering as `axis` with further drivesim `driveArguments`, and the program
    // on the "RS232C" (true) or "USB" connection.
    void startProgram(bool rs232c, int axis = 0, const QStringList& driveArguments = {}) {
        drive_ =
            std::make_unique<testing_support::SimulatedDrive>(1, comDir_.path(), 1, axis, driveArguments);
        ASSERT_TRUE(drive_->waitUntilReady());
        env_.settings->SaveSetting(torvex106::kSettingsApp, "COMSetting", "USB-RS232C",
                                   rs232c ? "True" : "False");
        platform::Services services = env_.services();
        services.serialFactory = platform::QtSerialBackend::factory();
        program_ = std::make_unique<torvex106::Program>(services);
        program_->Start();
    }
    void TearDown() override {
        program_.reset();
        drive_.reset();
        env_.boxes.verifyAllAnswered();
    }

    // Opens Comm Settings from the menu and runs Search until it ends with the drive found (its box
    // answered with OK); the dialog then shows what was found.
    void searchUntilFound(int patienceMs) {
        torvex106::CommSettings& dialog = *f().commSettings;
        f().mdiParent->mnuSystemItem[0]->trigger();
        ASSERT_TRUE(dialog.isVisible());
        env_.boxes.expect("COM Setting is Found.", platform::MsgAnswer::Ok);
        dialog.CmdSrch->click();
        ASSERT_TRUE(testing_support::WaitFor([&] { return !m().search.Searching; }, patienceMs))
            << "the search ends";
        ASSERT_TRUE(env_.boxes.allAnswered()) << "and it found the drive";
    }

    // Types `text` into a box and leaves it, as a user does: the edit is taken on leaving.
    void type(QLineEdit* box, const QString& text) {
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }

    torvex106::Module& m() { return program_->module(); }
    torvex106::Exchange& exchange() { return program_->exchange(); }
    const torvex106::Forms& f() { return program_->forms(); }

    testing_support::ComLinkFolder comDir_;
    testing_support::TestServices env_;
    std::unique_ptr<testing_support::SimulatedDrive> drive_;
    std::unique_ptr<torvex106::Program> program_;
};
