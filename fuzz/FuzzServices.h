#pragma once

// Services for driving a whole program from fuzz input: fake serial devices, message boxes and
// file dialogs answered from the input itself, settings in a temporary folder.
#include "platform/FakeSerialBackend.h"
#include "platform/Services.h"

#include <QTemporaryDir>
#include <cstdint>
#include <vector>

namespace fuzz {

// The bytes of one fuzz input, taken one at a time; an exhausted source reads 0.
class ByteSource {
public:
    void reset(const std::uint8_t* data, std::size_t size) {
        data_ = data;
        size_ = size;
        at_ = 0;
    }
    bool empty() const { return at_ >= size_; }
    std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
    QByteArray take(std::size_t n) {
        n = std::min(n, size_ - at_);
        QByteArray bytes(reinterpret_cast<const char*>(data_ + at_), qsizetype(n));
        at_ += n;
        return bytes;
    }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t at_ = 0;
};

class InputAnsweredBoxes final : public platform::MessageBoxes {
public:
    explicit InputAnsweredBoxes(ByteSource& source) : source_(source) {}
    platform::MsgAnswer show(const platform::MessageRequest& request) override {
        const bool yes = source_.next() & 1;
        switch (request.buttons) {
        case platform::MsgButtons::Ok:
            return platform::MsgAnswer::Ok;
        case platform::MsgButtons::OkCancel:
            return yes ? platform::MsgAnswer::Ok : platform::MsgAnswer::Cancel;
        case platform::MsgButtons::YesNo:
            return yes ? platform::MsgAnswer::Yes : platform::MsgAnswer::No;
        case platform::MsgButtons::RetryCancel:
            return yes ? platform::MsgAnswer::Retry : platform::MsgAnswer::Cancel;
        }
        return platform::MsgAnswer::Cancel;
    }

private:
    ByteSource& source_;
};

class CancelledDialogs final : public platform::FileDialogs {
public:
    std::optional<QString> ShowOpen(const platform::FileDialogRequest&) override { return std::nullopt; }
    std::optional<QString> ShowSave(const platform::FileDialogRequest&) override { return std::nullopt; }
};

class NoPrograms final : public platform::ProgramStarter {
public:
    bool Start(const QString&) override { return false; }
};

class NoExit final : public platform::ProgramExit {
public:
    void End() override {}
};

// Owns every service and the fake devices the program creates, in creation order.
class FuzzServices {
public:
    FuzzServices() : boxes_(source), settings_(folder_.path()) {}

    platform::Services services() {
        platform::Services s;
        s.serialFactory = [this] {
            auto backend = std::make_unique<platform::FakeSerialBackend>();
            devices.push_back(backend.get());
            return std::unique_ptr<platform::SerialBackend>(std::move(backend));
        };
        s.messageBoxes = &boxes_;
        s.fileDialogs = &dialogs_;
        s.settings = &settings_;
        s.starter = &starter_;
        s.exit = &exit_;
        s.printerFactory = [] { return std::unique_ptr<platform::Printer>(); };
        s.programFolder = folder_.path();
        return s;
    }

    // Delivers the rest of the input to whichever device is open, in chunks whose sizes the input
    // chooses, calling `between` after each chunk (timer ticks).
    template <typename Between> void deliverRest(Between&& between) {
        while (!source.empty()) {
            const std::size_t chunk = 1 + source.next() % 64;
            const QByteArray bytes = source.take(chunk);
            for (platform::FakeSerialBackend* device : devices)
                if (device->isOpen()) device->inject(bytes);
            between(source.next());
        }
    }

    // The action byte after a chunk on which every device goes away, as an unplugged adapter does.
    static constexpr std::uint8_t kPortLost = 0x80;
    void vanishOn(std::uint8_t action) {
        if (action == kPortLost)
            for (platform::FakeSerialBackend* device : devices)
                device->vanish();
    }

    ByteSource source;
    std::vector<platform::FakeSerialBackend*> devices;

private:
    QTemporaryDir folder_;
    InputAnsweredBoxes boxes_;
    CancelledDialogs dialogs_;
    platform::QtSettingsStore settings_;
    NoPrograms starter_;
    NoExit exit_;
};

// The application object every program needs, made once, offscreen.
void EnsureApplication();

// The services of the whole run, made once with the application.
inline FuzzServices& OneEnvironment() {
    static FuzzServices& env = *[] {
        EnsureApplication();
        return new FuzzServices;
    }();
    return env;
}

// A whole program on those services, started once for the whole run (a start per input would
// spend the run on start-ups); each input drives it on from where the last one left it.
template <typename Program> Program& OneStartedProgram() {
    static Program& program = *[] {
        auto* started = new Program(OneEnvironment().services());
        started->Start();
        return started;
    }();
    return program;
}

} // namespace fuzz
