#pragma once

#include "platform/FakeSerialBackend.h"
#include "platform/Services.h"

#include <QImage>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace testing_support {

// Answers message boxes from a script. Each expected box names a piece of its text; a box that
// does not match the next expectation, or comes when none is left, fails the test.
class ScriptedMessageBoxes final : public platform::MessageBoxes {
public:
    void expect(QString textPart, platform::MsgAnswer answer);
    platform::MsgAnswer show(const platform::MessageRequest& request) override;

    const QList<platform::MessageRequest>& shown() const { return shown_; }
    bool allAnswered() const { return script_.empty(); }
    // Fails the test for every expectation that no box consumed.
    void verifyAllAnswered();
    // While set, a box that no expectation matches is answered with this instead of failing the
    // test (random replies on a noisy line may raise any box).
    void answerUnexpectedWith(std::optional<platform::MsgAnswer> answer) { unexpectedAnswer_ = answer; }

private:
    struct Expected {
        QString textPart;
        platform::MsgAnswer answer;
    };
    std::deque<Expected> script_;
    QList<platform::MessageRequest> shown_;
    std::optional<platform::MsgAnswer> unexpectedAnswer_;
};

// A user who takes a while over each message box: `whileShown` runs while a box is up, as the
// timers and the line do behind a real one; then `answers` answers it.
class SlowUserBoxes final : public platform::MessageBoxes {
public:
    explicit SlowUserBoxes(platform::MessageBoxes& answers) : answers_(answers) {}
    platform::MsgAnswer show(const platform::MessageRequest& request) override;
    std::function<void()> whileShown;

private:
    platform::MessageBoxes& answers_;
};

// Answers file dialogs from a script: a path, or std::nullopt for Cancel.
class ScriptedFileDialogs final : public platform::FileDialogs {
public:
    void answer(std::optional<QString> path) { script_.push_back(std::move(path)); }
    std::optional<QString> ShowOpen(const platform::FileDialogRequest& request) override;
    std::optional<QString> ShowSave(const platform::FileDialogRequest& request) override;
    const QList<platform::FileDialogRequest>& requests() const { return requests_; }

private:
    std::optional<QString> next(const platform::FileDialogRequest& request);
    std::deque<std::optional<QString>> script_;
    QList<platform::FileDialogRequest> requests_;
};

class RecordingProgramStarter final : public platform::ProgramStarter {
public:
    bool Start(const QString& executableName) override;
    QStringList startable; // names that start; others fail
    QStringList attempts;  // every name tried
};

class RecordingProgramExit final : public platform::ProgramExit {
public:
    void End() override { ++endCount; }
    int endCount = 0;
};

struct PrintRecord {
    QStringList lines;
    QList<QImage> images;
    int documentsEnded = 0;
    int documentsAborted = 0;
    bool installed = true;   // a printer on the system
    QString pdfPath;         // the PDF file the document goes to instead, once chosen
    QString failWith;        // when set, every call fails with this reason
    int failAfterLines = -1; // when 0 or more, the printer fails once it holds this many lines
};

class RecordingPrinter final : public platform::Printer {
public:
    explicit RecordingPrinter(std::shared_ptr<PrintRecord> record) : record_(std::move(record)) {}
    bool PrintLine(const QString& line) override;
    bool PrintImage(const QImage& image) override;
    bool EndDoc() override;
    void Abort() override;
    QString LastError() const override { return record_->failWith; }
    bool HasDestination() const override { return record_->installed || !record_->pdfPath.isEmpty(); }
    void PrintToPdf(const QString& path) override { record_->pdfPath = path; }

private:
    std::shared_ptr<PrintRecord> record_;
};

// Hands out fake serial devices and keeps each one's record and backend in creation order.
class FakeSerialPorts {
public:
    platform::SerialBackendFactory factory();
    const std::vector<std::shared_ptr<platform::FakeSerialRecord>>& records() const { return records_; }
    // The backend of the n-th device created; it lives as long as the control that owns it.
    platform::FakeSerialBackend& backend(std::size_t n) { return *backends_.at(n); }
    std::size_t count() const { return records_.size(); }
    // Called with each new device's index and record before the device is handed out, so a test
    // can prepare a device that a program creates while it starts (a port that will not open).
    std::function<void(std::size_t index, platform::FakeSerialRecord& record)> onCreate;

private:
    std::vector<std::shared_ptr<platform::FakeSerialRecord>> records_;
    std::vector<platform::FakeSerialBackend*> backends_;
};

// Every service a program takes, as test doubles; settings and program folder in a fresh
// temporary folder.
class TestServices {
public:
    TestServices();
    platform::Services services();

    ScriptedMessageBoxes boxes;
    // The boxes the program shows, answered by `boxes`; a test that needs the timers and the line to
    // go on while a box is up sets its `whileShown`.
    SlowUserBoxes slowUser{boxes};
    ScriptedFileDialogs dialogs;
    RecordingProgramStarter starter;
    RecordingProgramExit exit;
    FakeSerialPorts serial;
    std::shared_ptr<PrintRecord> printed = std::make_shared<PrintRecord>();
    QTemporaryDir folder;
    std::unique_ptr<platform::SettingsStore> settings;

    QString programFolder() const;
    QString settingsFolder() const;
};

} // namespace testing_support
