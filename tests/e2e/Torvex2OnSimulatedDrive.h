#pragma once

// The Torvex2 program object on the real serial backend, with the simulated second-generation
// drive on COM1 of a folder of its own.
#include "support/TestDoubles.h"
#include "support/Torvex2Rig.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

class Torvex2OnSimulatedDrive : public ::testing::Test {
protected:
    static constexpr int kPatienceMs = 15000;

    // Starts the drive, then the program on-line to it by cp.dat, and waits until the program has
    // identified the drive.
    void start(const testing_support::Torvex2Connection& connection) {
        ASSERT_NO_FATAL_FAILURE(startDrive(connection));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        ASSERT_TRUE(rig_->waitUntilIdentified(kPatienceMs)) << "no identification";
    }
    // The steps of start() apart, for a test that sets up the drive before the program starts.
    void startDrive(const testing_support::Torvex2Connection& connection) {
        rig_.emplace(connection);
        ASSERT_TRUE(rig_->driveReady());
    }
    void startProgram() {
        ASSERT_TRUE(rig_->writeCommSettings(env.programFolder()));
        rig_->startProgram(env.services());
    }
    void TearDown() override {
        rig_.reset();
        env.boxes.verifyAllAnswered();
    }

    testing_support::Torvex2Rig& rig() { return *rig_; }
    testing_support::SimulatedDrive& drive() { return rig_->drive; }
    torvex2::Program& program() { return *rig_->program; }

    testing_support::TestServices env;

private:
    std::optional<testing_support::Torvex2Rig> rig_;
};
