// The parameter table's buttons: the parameter file, and the transfers to and from the driver.
#include "gen1/protocol/ParameterCommands.h"
#include "gen1/protocol/ParameterFieldCheck.h"
#include "gen1/windows/FieldColors.h"
#include "gen1/windows/PrmTbl.h"
#include "platform/AtomicFile.h"

#include <QFile>
#include <algorithm>

namespace torvex106 {

namespace {

constexpr int kNotParameterFileId = 1722;
constexpr int kNotParameterFileTitleId = 1723;
constexpr int kFileAccessErrorId = 1724;
constexpr int kFileAccessErrorTitleId = 1725;
constexpr int kRebootListStartId = 1713;

// A parameter file is a few hundred bytes; of anything larger only the beginning matters, so a
// huge file or a device never stalls the window.
constexpr qint64 kMostBytesRead = 64 * 1024;

std::optional<QByteArray> ReadFileStart(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(kMostBytesRead);
    // A read that breaks off may still return some bytes, so the error is checked too. An empty
    // file is no error and gives empty bytes, not nullopt.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

} // namespace

platform::FileDialogRequest PrmTbl::FileRequest(int button) const {
    platform::FileDialogRequest request;
    // The dialog takes the button's caption as its title and so follows the chosen language.
    // Button 0 saves and button 1 opens, which decides the two checks below.
    request.title = Command[button]->text();
    request.filter = QStringLiteral("Parameter(*.prm)|*.prm|All(*.*)|*.*");
    request.filterIndex = 1;
    request.defaultExt = QStringLiteral("prm");
    request.overwritePrompt = button == 0;
    request.fileMustExist = button == 1;
    return request;
}

void PrmTbl::FileBox(int textId, int titleId) {
    platform::MsgBox(context_.services, context_.Text(textId), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical, context_.Text(titleId));
}

void PrmTbl::WriteFile() {
    const auto path = context_.services.fileDialogs->ShowSave(FileRequest(0));
    // No path means that the user cancelled, which ends quietly without an error box.
    if (!path || path->isEmpty()) return;
    if (!platform::ReplaceFileContents(*path, ParameterFileBytes(context_.module.params.ParamValue)))
        FileBox(kFileAccessErrorId, kFileAccessErrorTitleId);
}

void PrmTbl::ReadFile() {
    using Status = ParameterFileContents::Status;
    const auto path = context_.services.fileDialogs->ShowOpen(FileRequest(1));
    if (!path || path->isEmpty()) return;
    const auto bytes = ReadFileStart(*path);
    // An unreadable file goes on as default contents, whose status passes through the same tests
    // as that of a file that was read.
    ParameterFileContents contents = bytes ? ReadParameterFile(*bytes) : ParameterFileContents{};
    if (contents.status == Status::NotIdentified)
        return FileBox(kNotParameterFileId, kNotParameterFileTitleId);
    if (contents.status == Status::NoHeader) return FileBox(kFileAccessErrorId, kFileAccessErrorTitleId);
    Module& m = context_.module;
    m.params.PrmFileHasSystem = contents.hasSystem;
    const bool complete = contents.status == Status::Complete;
    if (m.settings.Online && m.link.Linked) {
        // The driver's values come first; a file that cannot be compared whole starts nothing.
        if (!complete) return FileBox(kFileAccessErrorId, kFileAccessErrorTitleId);
        // The contents wait in file_ and the flag is set before the read starts, so that its end
        // finds both. The read is started here and not through ReadServo, which would drop the
        // comparison again.
        file_ = std::move(contents);
        m.params.PrmCompareAfterRead = true;
        context_.calls.startTableTransfer(m.PrmXfer, TransferKind::Read, 0,
                                          AxisDigit(m.settings.AxisNumber) + QStringLiteral("pa"));
        return;
    }
    // With no drive to compare with, the values are taken at once and all marked. If the file ends
    // early, the values before the end stay in the table and the box reports the error.
    file_ = std::move(contents);
    if (!PrmFileRead(false)) FileBox(kFileAccessErrorId, kFileAccessErrorTitleId);
}

bool PrmTbl::PrmFileRead(bool compare) {
    Module& m = context_.module;
    ParameterTable& table = m.params;
    const ParameterFileContents contents = std::move(file_).value_or(ParameterFileContents{});
    // Moving the contents out leaves the optional engaged, so it has to be emptied separately.
    file_.reset();
    table.PrmCompareAfterRead = false;
    // Surplus values are ignored and missing ones leave their parameters alone. If 60 are expected
    // and 45 were read, parameters 0 to 44 are taken and the function returns false below.
    const int count = std::min(int(contents.values.size()), contents.expected());
    for (int n = 0; n < count; ++n) {
        const auto i = std::size_t(n);
        const std::int32_t old = table.ParamValue[i];
        // Limited before the comparison: with limits 0 to 100, a 150 in the file becomes 100 and
        // counts as equal if the driver also holds 100. The minimum must not exceed the maximum,
        // as std::clamp requires.
        table.ParamValue[i] = std::clamp(contents.values[i], table.ParamMin[i], table.ParamMax[i]);
        const bool marked = !compare || table.ParamValue[i] != old;
        // Flags are only set here. One that was set earlier stays set even if the file's value
        // equals the current one.
        if (marked) table.ParamDirty[i] = true;
        ShowParamValue(n);
        // System parameters are marked and shown as well, but have no field in this window to
        // colour.
        if (marked && n < kUserParameterCount) SetFieldColor(TxtPrm[n], kFromFileFieldColor);
    }
    if (count < contents.expected()) return false;
    m.PrmXfer.Loaded = true;
    EnableAfterFileRead(context_, Command);
    return true;
}

// Contents and flag go together: a flag left behind would make the next read end in a comparison
// with no file to compare.
void PrmTbl::DropComparison() {
    file_.reset();
    context_.module.params.PrmCompareAfterRead = false;
}

void PrmTbl::WriteServo() {
    Module& m = context_.module;
    const auto& dirty = m.params.ParamDirty;
    // Searches upwards, so with parameters 12 and 45 marked the transfer starts at 12. With none
    // marked the function returns before it touches a waiting comparison.
    const auto first = std::find(dirty.begin(), dirty.end(), true);
    if (first == dirty.end()) return;
    const int n = int(first - dirty.begin());
    DropComparison();
    // The list starts afresh with its heading text and the flag is cleared before the transfer
    // starts, so nothing from an earlier write is carried over.
    m.params.RebootList = context_.Text(kRebootListStartId);
    m.params.RebootNeeded = false;
    context_.calls.startTableTransfer(m.PrmXfer, TransferKind::Write, n,
                                      ParameterWriteCommand(m.settings.AxisNumber, m.settings.WriteSel[0], n,
                                                            m.params.ParamValue[std::size_t(n)]));
}

void PrmTbl::ReadServo() {
    Module& m = context_.module;
    // A read asked for by its own button only fetches the driver's values, so a file still waiting
    // from ReadFile must not be merged at its end.
    DropComparison();
    context_.calls.startTableTransfer(m.PrmXfer, TransferKind::Read, 0,
                                      AxisDigit(m.settings.AxisNumber) + QStringLiteral("pa"));
}

} // namespace torvex106
