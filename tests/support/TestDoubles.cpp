/*
 * Stands in for the user, the printer, the serial ports and the program starter, recording what a
 * program asks of them. Message boxes and file dialogs take their answers from the front of queues
 * filled beforehand, so the order of the script matters. The services point into the TestServices
 * object, which must outlive the program that uses them.
 */
#include "support/TestDoubles.h"

#include <QDir>
#include <gtest/gtest.h>

namespace testing_support {

using platform::MsgAnswer;

void ScriptedMessageBoxes::expect(QString textPart, MsgAnswer answer) {
    script_.push_back({std::move(textPart), answer});
}

MsgAnswer ScriptedMessageBoxes::show(const platform::MessageRequest& request) {
    shown_.append(request);
    // A mismatch consumes nothing: with "A" then "B" scripted, a box saying "B" fails and "A"
    // stays in front.
    if (script_.empty() || !request.text.contains(script_.front().textPart)) {
        if (unexpectedAnswer_) return *unexpectedAnswer_;
        ADD_FAILURE() << "unexpected message box \"" << request.title.toStdString()
                      << "\": " << request.text.toStdString()
                      << (script_.empty() ? std::string(" (none expected)")
                                          : " (expected one containing \"" +
                                                script_.front().textPart.toStdString() + "\")");
        // ADD_FAILURE does not stop the test, so the caller still gets an answer its buttons
        // allow.
        switch (request.buttons) {
        case platform::MsgButtons::Ok:
            return MsgAnswer::Ok;
        case platform::MsgButtons::YesNo:
            return MsgAnswer::No;
        default:
            return MsgAnswer::Cancel;
        }
    }
    const MsgAnswer answer = script_.front().answer;
    script_.pop_front();
    return answer;
}

void ScriptedMessageBoxes::verifyAllAnswered() {
    for (const auto& expected : script_)
        ADD_FAILURE() << "expected message box never shown: " << expected.textPart.toStdString();
    // Cleared so that a second call does not report the same boxes again.
    script_.clear();
}

MsgAnswer SlowUserBoxes::show(const platform::MessageRequest& request) {
    // Runs before the script is consulted, so a box raised in here takes the front expectation
    // first.
    if (whileShown) whileShown();
    return answers_.show(request);
}

std::optional<QString> ScriptedFileDialogs::next(const platform::FileDialogRequest& request) {
    requests_.append(request);
    if (script_.empty()) {
        ADD_FAILURE() << "unexpected file dialog: " << request.title.toStdString();
        return std::nullopt;
    }
    const std::optional<QString> answer = script_.front();
    script_.pop_front();
    return answer;
}

std::optional<QString> ScriptedFileDialogs::ShowOpen(const platform::FileDialogRequest& request) {
    return next(request);
}
std::optional<QString> ScriptedFileDialogs::ShowSave(const platform::FileDialogRequest& request) {
    return next(request);
}

bool RecordingProgramStarter::Start(const QString& executableName) {
    attempts.append(executableName);
    return startable.contains(executableName);
}

bool RecordingPrinter::PrintLine(const QString& line) {
    if (!record_->failWith.isEmpty()) return false;
    // With failAfterLines at 2, two lines are recorded and the third fails; a negative value sets
    // no limit.
    if (record_->failAfterLines >= 0 && record_->lines.size() >= record_->failAfterLines) return false;
    record_->lines.append(line);
    return true;
}

bool RecordingPrinter::PrintImage(const QImage& image) {
    if (!record_->failWith.isEmpty()) return false;
    record_->images.append(image);
    return true;
}

bool RecordingPrinter::EndDoc() {
    if (!record_->failWith.isEmpty()) return false;
    ++record_->documentsEnded;
    return true;
}

void RecordingPrinter::Abort() {
    ++record_->documentsAborted;
}

platform::SerialBackendFactory FakeSerialPorts::factory() {
    return [this] {
        auto record = std::make_shared<platform::FakeSerialRecord>();
        // Runs before the record is stored, so the current size is the new device's index, 0 for
        // the first.
        if (onCreate) onCreate(records_.size(), *record);
        auto backend = std::make_unique<platform::FakeSerialBackend>(record);
        records_.push_back(record);
        // The caller gets ownership; this plain pointer dangles once the backend is destroyed,
        // while the shared record lives on.
        backends_.push_back(backend.get());
        return std::unique_ptr<platform::SerialBackend>(std::move(backend));
    };
}

TestServices::TestServices() {
    QDir(folder.path()).mkpath(QStringLiteral("program"));
    QDir(folder.path()).mkpath(QStringLiteral("settings"));
    settings = std::make_unique<platform::QtSettingsStore>(settingsFolder());
}

QString TestServices::programFolder() const {
    return QDir(folder.path()).filePath(QStringLiteral("program"));
}
QString TestServices::settingsFolder() const {
    return QDir(folder.path()).filePath(QStringLiteral("settings"));
}

platform::Services TestServices::services() {
    platform::Services s;
    s.serialFactory = serial.factory();
    s.messageBoxes = &slowUser;
    s.fileDialogs = &dialogs;
    s.settings = settings.get();
    s.starter = &starter;
    s.exit = &exit;
    // Printers share one record, which stays readable after they are gone; assigning a new
    // `printed` later does not reach this factory.
    s.printerFactory = [record = printed] { return std::make_unique<RecordingPrinter>(record); };
    s.programFolder = programFolder();
    return s;
}

} // namespace testing_support
