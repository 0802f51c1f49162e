/*
 * Moves the parameter texts between the editor and files, with the file dialogs and messages this
 * needs. Open repeats openOnce until a file is accepted, fails or the user cancels; openOnce
 * either decodes the binary format or hands a first-generation text file to
 * convertOldParameterFile. Save and ExportCsv each encode the texts and replace one file. All of
 * them pick paths through chooseFile, which shares the last used folder between the dialogs. The
 * caller's texts are replaced only once a complete new set exists.
 */
#include "gen2/windows/PrmFileCommands.h"

#include "gen2/protocol/OldParameterImport.h"
#include "gen2/protocol/PrmBinaryFile.h"
#include "gen2/protocol/PrmCsvExport.h"
#include "gen2/windows/WindowHelpers.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <QFileInfo>

namespace torvex2 {

namespace {

const QString kParameterFilter = QStringLiteral("Parameter File (*.prm)|*.prm");
const QString kCsvFilter = QStringLiteral("CSV Parameter File (*.csv)|*.csv");
const QString kCommandFilter = QStringLiteral("Commands (*.sct)|*.sct");
constexpr int kNotParameterFileId = 4390;
constexpr int kFileNotFoundId = 4391;
constexpr int kErrorTitleId = 4392;
constexpr int kSaveFailedId = 4393;
constexpr int kConvertTitleId = 4400;
constexpr int kConvertQuestionId = 4401;
constexpr int kNotCommandFileId = 4402;
constexpr int kConvertFailedId = 4403;

enum class ReadStatus { Ok, Missing, Unreadable };
struct FileBytes {
    ReadStatus status;
    QByteArray bytes;
};

// A parameter file is 440 bytes and a first-generation text file a few kilobytes; of anything
// larger only the beginning matters, so a huge file or a device never stalls the window.
constexpr qint64 kMostBytesLookedAt = 1024 * 1024;

// A file that exists but cannot be opened, or breaks off while being read, counts as unreadable
// and yields no bytes, so callers need not deal with half a read.
FileBytes readFileStart(const QString& path) {
    QFile file(path);
    if (!file.exists()) return {ReadStatus::Missing, {}};
    if (!file.open(QIODevice::ReadOnly)) return {ReadStatus::Unreadable, {}};
    // A longer file comes back cut to 1,048,576 bytes, which cannot be mistaken for the parameter
    // file size tested in openOnce.
    QByteArray bytes = file.read(kMostBytesLookedAt);
    if (file.error() != QFileDevice::NoError) return {ReadStatus::Unreadable, {}};
    return {ReadStatus::Ok, bytes};
}

} // namespace

PrmFileCommands::PrmFileCommands(const platform::Services& services, const platform::StringTable& strings,
                                 const PrmPresets& presets, QString startFolder)
    : services_(services), strings_(strings), presets_(presets), folder_(std::move(startFolder)) {}

PrmFileCommands::OpenResult PrmFileCommands::Open(PrmTexts& texts) {
    OpenResult result;
    // Only a file of neither format leads to another round. result keeps enableWrite across
    // rounds, so a wrong file followed by Cancel returns changed false and enableWrite true.
    for (;;) {
        const OpenStep step = openOnce(texts);
        if (step == OpenStep::NotParameterFile) {
            // The dialog comes up again; the attempt already counts as a file taken in.
            result.enableWrite = true;
            continue;
        }
        if (step == OpenStep::Cancelled || step == OpenStep::Failed) return result;
        // Unchanged ends here as well: an abandoned import replaces no text but still enables
        // writing.
        return {step == OpenStep::Changed, true};
    }
}

PrmFileCommands::OpenStep PrmFileCommands::openOnce(PrmTexts& texts) {
    const auto path = chooseFile(false, kParameterFilter);
    if (!path) return OpenStep::Cancelled;
    const FileBytes file = readFileStart(*path);
    if (file.status == ReadStatus::Missing) showMissingFile();
    if (file.status != ReadStatus::Ok) return OpenStep::Failed;
    // The size alone marks the current format; a file of any other size is tried as
    // first-generation text and judged by its first line.
    if (file.bytes.size() == kPrmFileSize) {
        texts = DecodePrmFile(file.bytes);
        return OpenStep::Changed;
    }
    const QList<QByteArray> lines = TextFileLines(file.bytes);
    // An empty list has no first line, so it must be ruled out before first() is called.
    if (lines.isEmpty() || !IsOldParameterHeader(lines.first())) {
        platform::MsgBox(services_, *path + u'\r' + strings_.Text(kNotParameterFileId),
                         platform::MsgButtons::Ok, platform::MsgIcon::Critical, kFileErrorTitle);
        return OpenStep::NotParameterFile;
    }
    return convertOldParameterFile(*path, lines, texts) ? OpenStep::Changed : OpenStep::Unchanged;
}

bool PrmFileCommands::convertOldParameterFile(const QString& path, const QList<QByteArray>& lines,
                                              PrmTexts& texts) {
    // Every value is checked before anything is asked or changed: an import either takes the
    // whole file or leaves the fields as they were.
    const auto old = ReadOldParameterValues(lines);
    if (!old) {
        showFileError(path, kConvertFailedId);
        return false;
    }
    // These torques stay in use when the user answers the question with Cancel, or picks a command
    // file with the wrong header.
    TorqueSelection torques = kDefaultTorqueSelection;
    const auto answer =
        platform::MsgBox(services_, strings_.Text(kConvertQuestionId), platform::MsgButtons::OkCancel,
                         platform::MsgIcon::Exclamation, strings_.Text(kConvertTitleId));
    if (answer == platform::MsgAnswer::Ok) {
        const auto commandPath = chooseFile(false, kCommandFilter);
        // Cancel means something else here than in the question before: having agreed to name a
        // command file, the user abandons the whole import by not choosing one.
        if (!commandPath) return false;
        const FileBytes commandFile = readFileStart(*commandPath);
        if (commandFile.status == ReadStatus::Missing) {
            showMissingFile();
            return false;
        }
        // A failed read gets the same status as contents that cannot be parsed, so one branch
        // below reports both.
        const CommandFileTorques read = commandFile.status == ReadStatus::Ok
                                            ? ReadCommandFileTorques(TextFileLines(commandFile.bytes))
                                            : CommandFileTorques{CommandFileStatus::Unreadable, {}};
        // A wrong header is reported but does not end the import, which goes on with the default
        // torques; an unreadable file does end it.
        if (read.status == CommandFileStatus::WrongHeader) {
            showFileError(*commandPath, kNotCommandFileId);
        } else if (read.status == CommandFileStatus::Unreadable) {
            showFileError(*commandPath, kConvertFailedId);
            return false;
        } else {
            torques = read.torques;
        }
    }
    // The conversion can still fail after the questions. Its result is a separate set that
    // replaces texts only on success.
    const auto converted = ConvertOldParameters(*old, torques, presets_, texts);
    if (!converted) {
        showFileError(path, kConvertFailedId);
        return false;
    }
    texts = *converted;
    return true;
}

void PrmFileCommands::Save(const PrmTexts& texts) {
    const auto path = chooseFile(true, kParameterFilter);
    if (!path) return;
    // A failed write is reported by a message alone; the caller gets no result.
    if (!platform::ReplaceFileContents(*path, EncodePrmFile(texts))) showFileError(*path, kSaveFailedId);
}

void PrmFileCommands::ExportCsv(const PrmTexts& texts) {
    const auto chosen = chooseFile(true, kCsvFilter);
    if (!chosen) return;
    // The path from PrmCsvPath, not the one chosen, is both written and named in the error
    // message.
    const QString path = PrmCsvPath(*chosen);
    if (!platform::ReplaceFileContents(path, PrmCsvContent(texts, strings_)))
        showFileError(path, kSaveFailedId);
}

std::optional<QString> PrmFileCommands::chooseFile(bool save, const QString& filter) {
    platform::FileDialogRequest request;
    request.filter = filter;
    request.initialDir = folder_;
    request.overwritePrompt = true;
    auto path = save ? services_.fileDialogs->ShowSave(request) : services_.fileDialogs->ShowOpen(request);
    // An empty path counts as a cancelled dialog, so callers have a single case to test.
    if (!path || path->isEmpty()) return std::nullopt;
    // The folder of any chosen file, command files included, becomes the start of the next dialog,
    // whether that opens or saves; a cancelled dialog leaves it alone.
    folder_ = QFileInfo(*path).absolutePath();
    return path;
}

void PrmFileCommands::showMissingFile() {
    platform::MsgBox(services_, strings_.Text(kFileNotFoundId), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation, strings_.Text(kErrorTitleId));
}

void PrmFileCommands::showFileError(const QString& path, int textId) {
    platform::MsgBox(services_, path + QStringLiteral("\r\n") + strings_.Text(textId),
                     platform::MsgButtons::Ok, platform::MsgIcon::Critical, kFileErrorTitle);
}

} // namespace torvex2
