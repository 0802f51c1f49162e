#pragma once

#include "gen1/link/SendCommand.h"
#include "gen1/link/SystemBar.h"
#include "gen1/program/Program.h"
#include "gen1/state/StoredSettings.h"
#include "support/TestDoubles.h"

#include <gtest/gtest.h>
#include <memory>

// The text of a monitor reply of axis `axis` with all fields 0; fields are set with setField.
inline QString MonitorText(int axis = 0) {
    return QString::number(axis, 16).toUpper() + QStringLiteral("ma") + QString(95, u'0');
}

// A whole Torvex106 offscreen on fake serial ports, with scripted message boxes.
//
// The status strip's line creates its two serial controls through the serial factory in this
// order: fake backend 0 is the "USB" connection's, fake backend 1 the "RS232C" connection's.
// `sent()` and `reply()` use the one the settings choose.
class Torvex106Fixture : public ::testing::Test {
protected:
    static constexpr std::size_t kUsbBackend = 0;
    static constexpr std::size_t kRs232cBackend = 1;

    void TearDown() override { env.boxes.verifyAllAnswered(); }

    // A value in the settings store before the program starts.
    void store(const QString& section, const QString& key, const QString& value) {
        env.settings->SaveSetting(torvex106::kSettingsApp, section, key, value);
    }
    QString stored(const QString& section, const QString& key) const {
        return env.settings->GetSetting(torvex106::kSettingsApp, section, key);
    }

    // Builds and starts a program; a test may start a second one after resetting the first.
    void start() {
        firstBackend_ = env.serial.count();
        seen_ = 0;
        program = std::make_unique<torvex106::Program>(env.services());
        program->Start();
    }

    // Starts on-line on axis 0 with the real-time monitor as given and the link up, as after the
    // first monitor reply; what went out before does not count for sent().
    void startWithLinkUp(bool rtMon) {
        store("COMSetting", "RtMon", rtMon ? "True" : "False");
        start();
        m().link.Linked = true;
        clearSent();
    }

    torvex106::Module& m() { return program->module(); }
    const torvex106::Forms& f() { return program->forms(); }
    torvex106::Context& context() { return program->context(); }
    torvex106::Exchange& exchange() { return program->exchange(); }
    torvex106::SystemBar& bar() { return *f().systemBar; }

    std::size_t activeBackend() { return m().settings.Rs232cMode ? kRs232cBackend : kUsbBackend; }
    // The fake device behind kRs232cBackend or kUsbBackend of the running program.
    platform::FakeSerialRecord& record(std::size_t which) {
        return *env.serial.records().at(firstBackend_ + which);
    }
    platform::FakeSerialBackend& backend(std::size_t which) {
        return env.serial.backend(firstBackend_ + which);
    }
    platform::FakeSerialRecord& port() { return record(activeBackend()); }

    // The frames written since the last call of sent() or clearSent(), whole, STX and EOT included.
    QList<QByteArray> sentFrames() {
        const QList<QByteArray>& writes = port().writes;
        QList<QByteArray> frames = writes.mid(seen_);
        seen_ = writes.size();
        return frames;
    }
    // The same as texts without STX and EOT.
    QStringList sent() {
        QStringList texts;
        for (const QByteArray& frame : sentFrames())
            texts << QString::fromLatin1(frame.mid(1, frame.size() - 2));
        return texts;
    }
    void clearSent() { seen_ = port().writes.size(); }

    // The program sends `text` as a window would, through the one entry point, so that a reply can
    // answer it; what went out does not count for sent().
    void ask(const QString& text) {
        torvex106::SendCommand(context(), text);
        clearSent();
    }
    // Bytes from the driver on the active connection; the receive event is raised at once.
    void replyBytes(const QByteArray& bytes) { backend(activeBackend()).inject(bytes); }
    // One reply frame: STX, the text, ETX.
    void reply(const QString& text) { replyBytes("\x02" + text.toLatin1() + "\x03"); }

    // Ticks of the retry timer and the RTS release timer.
    void tick(int n = 1) {
        for (int i = 0; i < n; ++i)
            bar().Timer1_Timer();
    }
    // The link runs for `ticks` ticks, each of its polls answered by the selected drive; what it
    // sent meanwhile.
    QStringList runAnsweringPolls(int ticks) {
        QStringList out;
        for (int t = 0; t < ticks; ++t) {
            tick();
            out << sent();
            if (!out.isEmpty() && out.last().mid(1, 2) == u"ma") reply(MonitorText(m().settings.AxisNumber));
        }
        return out;
    }
    void transmit() { bar().Timer2_Timer(); }

    testing_support::TestServices env;
    std::unique_ptr<torvex106::Program> program;

private:
    std::size_t firstBackend_ = 0;
    qsizetype seen_ = 0;
};

// Writes `value` at the 1-based text position.
inline QString& SetField(QString& text, int position, const QString& value) {
    text.replace(position - 1, value.size(), value);
    return text;
}
