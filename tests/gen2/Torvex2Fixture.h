#pragma once

// A whole Torvex2 built offscreen on test services, with the serial link on fake devices.
//
// Fake serial devices, in the order the status bar's line creates them (env.serial.backend(n),
// env.serial.records()[n]):
//   0  the "USB" connection's control
//   1  the "RS232C" connection's control
//
// Nothing runs on its own: tick(n) runs the supervisor's 100 ms tick n times, transmit() runs
// the deferred send when it is armed, reply(text) delivers bytes from the driver (the receive
// events run before it returns). The link raises its boxes after the event that found the cause,
// so both then show what was posted. Message boxes are answered from env.boxes; an unexpected box
// fails the test.
#include "gen2/link/Link.h"
#include "gen2/link/PortInp.h"
#include "gen2/link/TitleBar.h"
#include "gen2/program/Program.h"
#include "gen2/state/Requests.h"
#include "support/TestDoubles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

// A request frame as the program sends it to axis address `address` ("00" for axis 0).
inline QByteArray Frame(const QByteArray& command, const QByteArray& address = "00") {
    return "\x02" + address + ";" + command + "\x04";
}

// The fields of a whole identification reply: motor 2, ROM 2.24, its terminals' functions.
inline const QByteArray kWholeCnd = "2;E0;5;6;8;9;1;0;0;0;0;0;0;0;1;2;3;4;5";

// A whole reply, with nothing to report, to the poll or identification of `commandWord`.
inline QByteArray WholePollReply(const QByteArray& commandWord) {
    if (commandWord == "CND") return "CND;" + kWholeCnd;
    if (commandWord == "S") return "S;0;0;0;0";
    if (commandWord == "ALM") return "ALM;0;0;0;0;0;0;0;0;0";
    if (commandWord == "VV") return "VV" + QByteArray(";0").repeated(20);
    if (commandWord == "MON") return "MON;0;0";
    return commandWord + ";0";
}

// A reply frame as a drive at axis 0 answers.
inline QByteArray Reply(const QByteArray& text) {
    return "\x02"
           "00;" +
           text + "\x03";
}

class Torvex2Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!cpDat().isEmpty()) writeProgramFile(QStringLiteral("cp.dat"), cpDat());
        start();
    }

    void TearDown() override { env.boxes.verifyAllAnswered(); }

    // The cp.dat the program finds at start; empty: none.
    virtual QByteArray cpDat() const { return {}; }

    void start() {
        program = std::make_unique<torvex2::Program>(env.services());
        program->Start();
    }

    void writeProgramFile(const QString& name, const QByteArray& bytes) {
        QFile file(QDir(env.programFolder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray readProgramFile(const QString& name) const {
        QFile file(QDir(env.programFolder()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    torvex2::Module& module() { return program->module(); }
    torvex2::Windows& windows() { return program->windows(); }
    torvex2::TitleBar& titleBar() { return *program->windows().titleBar; }
    torvex2::Link& link() { return *program->windows().link; }

    std::size_t activeDevice() const { return program->module().Port.Rs232cMode ? 1 : 0; }

    // Every frame written to the active connection's device, in order.
    QList<QByteArray> sent() const { return env.serial.records().at(activeDevice())->writes; }
    QByteArray lastSent() const { return sent().isEmpty() ? QByteArray() : sent().back(); }
    void clearSent() {
        for (const auto& record : env.serial.records())
            record->writes.clear();
    }

    void tick(int n = 1) {
        for (int i = 0; i < n; ++i) {
            titleBar().TimerDateTime_Timer();
            showPostedBoxes();
        }
    }

    // Runs what the link posted for after the current event (its boxes).
    static void showPostedBoxes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

    // Runs the deferred send if it is armed; true when it was.
    bool transmit() {
        if (!titleBar().DelayTimer.isActive()) return false;
        titleBar().DelayTimer_Timer();
        return true;
    }

    void reply(const QByteArray& bytes) {
        env.serial.backend(activeDevice()).inject(bytes);
        showPostedBoxes();
    }

    // The reply in flight arrives; the next request goes out and is returned.
    QByteArray answer(const QByteArray& replyBytes) {
        reply(replyBytes);
        transmit();
        return lastSent();
    }

    // Posts `command` as a window's command and sends it when a send is armed, before the poll
    // that waited; the next reply answers it.
    void ask(const QByteArray& command) {
        post(command);
        transmit();
    }
    // Posts `command` as a window's command; `dropped` hears when it will not go.
    void post(const QByteArray& command, torvex2::RequestDropped dropped = {}) {
        link().Post(platform::RequestKind::Command, torvex2::FrameCommand(module(), command),
                    std::move(dropped));
    }
    // What the link would put on the line now.
    QByteArray nextToSend() { return link().NextToSend(); }

    // Opens the port, sends the identification request and answers it; the status poll is then
    // armed.
    void identify(const QByteArray& cndFields = kWholeCnd) {
        tick();
        transmit();
        reply("\x02"
              "00;CND;" +
              cndFields + "\x03");
    }

    testing_support::TestServices env;
    std::unique_ptr<torvex2::Program> program;
};
