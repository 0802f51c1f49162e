/*
 * Runs the save and open dialogs for a table file and shows a message box when the file access
 * fails. Both directions start from the same request, built from the table's file kind, and then
 * add their own condition. The caller passes in the values to save, and gets back plain lines that
 * it still has to interpret.
 */
#include "gen1/windows/TableFileDialogs.h"

#include "platform/AtomicFile.h"
#include "platform/TextFileLines.h"

namespace torvex106 {

namespace {

platform::FileDialogRequest Request(const TableFileKind& kind) {
    platform::FileDialogRequest request;
    request.filter = kind.filter;
    request.filterIndex = 1;
    request.defaultExt = kind.defaultExtension;
    return request;
}

// A message and its title are neighbours in the text list: message 1724 takes its title from 1725.
// A new error text needs the same pairing.
void ShowError(Context& context, int text) {
    platform::MsgBox(context.services, context.Text(text), platform::MsgButtons::Ok,
                     platform::MsgIcon::Critical, context.Text(text + 1));
}

constexpr int kFileAccessError = 1724;

} // namespace

void SaveTableFile(Context& context, const TableFileKind& kind, const QString& header,
                   std::span<const std::int32_t> values) {
    platform::FileDialogRequest request = Request(kind);
    request.overwritePrompt = true;
    const std::optional<QString> path = context.services.fileDialogs->ShowSave(request);
    if (!path || path->isEmpty()) return;
    if (!platform::ReplaceFileContents(*path, TableFileBytes(header, values)))
        ShowError(context, kFileAccessError);
}

std::optional<QStringList> OpenTableFile(Context& context, const TableFileKind& kind, int maxLines) {
    platform::FileDialogRequest request = Request(kind);
    request.fileMustExist = true;
    const std::optional<QString> path = context.services.fileDialogs->ShowOpen(request);
    if (!path || path->isEmpty()) return std::nullopt;
    auto lines = platform::ReadTextFileLines(*path, maxLines);
    // The box is shown here, so a caller that gets nothing back need not report it again.
    if (!lines) ShowError(context, kFileAccessError);
    return lines;
}

void ReportTableFileFailure(Context& context, const TableFileKind& kind, TableFileRead result) {
    ShowError(context, result == TableFileRead::WrongHeader ? kind.identificationError : kFileAccessError);
}

} // namespace torvex106
