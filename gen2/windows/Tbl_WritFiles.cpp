// The point-table editor's file buttons: save and load the point-table file, import a
// first-generation point table with its command table, and the hidden CSV export.
#include "gen2/protocol/OldPointImport.h"
#include "gen2/protocol/PointFiles.h"
#include "gen2/windows/Tbl_Writ.h"
#include "gen2/windows/WindowHelpers.h"
#include "platform/AtomicFile.h"

#include <QFileInfo>

namespace torvex2 {

namespace {
using platform::MsgButtons;
using platform::MsgIcon;

} // namespace

// Every file dialog of the editor goes through here, so each one starts in dialogInitialDir_; only
// the filter and the proposed name differ.
platform::FileDialogRequest Tbl_Writ::dialogRequest(const QString& filter, const QString& fileName) const {
    platform::FileDialogRequest request;
    request.filter = filter;
    request.fileName = fileName;
    request.initialDir = dialogInitialDir_;
    request.overwritePrompt = true; // the flags every file dialog of the editor carries
    return request;
}

// Runs after a file has supplied the points. The readInPart_ marks must be cleared before
// showReadState looks at them, because it enables the save button CmdFile[1] and drops the
// incomplete note from the caption only when no mark is left.
void Tbl_Writ::setWriteButtonsEnabled() {
    CmdRW[1]->setEnabled(true);
    CmdRW[3]->setEnabled(true);
    readInPart_.fill(false);
    showReadState();
}

// Index 1 saves; any other index opens. Cancelling a dialog leaves the table and dialogFileName_
// as they were.
void Tbl_Writ::CmdFile_Click(int Index) {
    if (Index == 1) {
        const auto path = services_.fileDialogs->ShowSave(
            dialogRequest(QStringLiteral("PointTable File(*.ptc)|*.ptc"), QString()));
        if (!path) return;
        dialogFileName_ = *path;
        // The shown page is stored before PointWords hands the buffer to the writer; otherwise
        // what was typed on screen would be missing from the file.
        StorePagePoints(buffer_.CurrentPage);
        if (!platform::ReplaceFileContents(*path, PointFileBytes(PointWords(buffer_))))
            platform::MsgBox(services_, *path + QLatin1Char('\r') + text(4040), MsgButtons::Ok,
                             MsgIcon::Critical, text(4006));
        return;
    }
    const QString filter = QStringLiteral("PointTable File (*.ptc;*.tbl)|*.ptc;*.tbl");
    // A file that is neither kind is refused and the dialog comes up again.
    for (;;) {
        // dialogFileName_ already holds the refused file on a second pass, so the dialog proposes
        // that name again.
        const auto path = services_.fileDialogs->ShowOpen(dialogRequest(filter, dialogFileName_));
        if (!path) return;
        dialogFileName_ = *path;
        const QFileInfo info(*path);
        if (!info.exists()) {
            platform::MsgBox(services_, text(4005), MsgButtons::Ok, MsgIcon::Exclamation, text(4006));
            return;
        }
        // The size alone marks a point-table file. It is tested first, so a file of exactly this
        // size is never read as first-generation text.
        if (info.size() == kPointFileSize) {
            loadPointFile(*path);
            return;
        }
        // When no lines come back the click ends here, without a message and without another
        // dialog.
        const auto lines = ReadTextFileLines(*path, kOldPointTableLines);
        if (!lines) return;
        if (!lines->isEmpty() && lines->first() == kOldPointTableHeader) {
            ConvertOldPointFile(*lines);
            return;
        }
        platform::MsgBox(services_, *path + QLatin1Char('\r') + text(4004), MsgButtons::Ok, MsgIcon::Critical,
                         kFileErrorTitle);
    }
}

// A failed read returns before the page flags and buttons are touched. After a good one every page
// counts as loaded, since the file covers the whole table.
void Tbl_Writ::loadPointFile(const QString& path) {
    if (!ReadPointFile(path, PointWords(buffer_))) return;
    ShowPointPage();
    buffer_.PageLoaded.fill(true);
    setWriteButtonsEnabled();
}

// CmdFile_Click has already matched the first line with the point-table header, so mid(1) below
// skips it. The command table is asked for separately because the points are converted together
// with it.
void Tbl_Writ::ConvertOldPointFile(const QStringList& pointFileLines) {
    platform::MsgBox(services_, text(4411), MsgButtons::Ok, MsgIcon::Exclamation, text(4410));
    const auto path = services_.fileDialogs->ShowOpen(
        dialogRequest(QStringLiteral("Commands (*.sct)|*.sct"), dialogFileName_));
    if (!path) return;
    dialogFileName_ = *path;
    if (!QFileInfo::exists(*path)) {
        platform::MsgBox(services_, text(4391), MsgButtons::Ok, MsgIcon::Exclamation, text(4392));
        return;
    }
    const auto commandLines = ReadTextFileLines(*path, kOldCommandTableLines);
    // Only a file that was read but is empty or has another header is refused here; a failed read
    // falls through to the 4041 message below.
    if (commandLines && (commandLines->isEmpty() || commandLines->first() != kOldCommandTableHeader)) {
        platform::MsgBox(services_, *path + QStringLiteral("\r\n") + text(4402), MsgButtons::Ok,
                         MsgIcon::Critical, kFileErrorTitle);
        return;
    }
    // Both files are checked whole before a single point changes.
    const auto commands = commandLines ? ParseOldCommandTable(commandLines->mid(1)) : std::nullopt;
    const auto points = ParseOldPointTable(pointFileLines.mid(1));
    if (!commands || !points) {
        platform::MsgBox(services_, text(4041), MsgButtons::Ok, MsgIcon::Exclamation, text(4006));
        CmdFile[0]->setFocus();
        return;
    }
    // The first change to buffer_, reached only with both tables parsed; each earlier return
    // leaves the points as they were.
    ApplyOldPointTable(*points, *commands, PointWords(buffer_));
    ShowPointPage();
    setWriteButtonsEnabled();
}

// The export hides behind the save button: a right click with Shift, Ctrl and Alt all held. The
// keypad flag is masked out first; the comparison is exact, so Shift and Ctrl without Alt do
// nothing.
void Tbl_Writ::CmdFile_MouseUp(int Index, Qt::MouseButton Button, Qt::KeyboardModifiers Shift) {
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (Index != 1 || Button != Qt::RightButton || (Shift & ~Qt::KeypadModifier) != all) return;
    const auto path = services_.fileDialogs->ShowSave(
        dialogRequest(QStringLiteral("CSV PointTable File (*.csv)|*.csv"), dialogFileName_));
    if (!path) return;
    dialogFileName_ = *path;
    // The page on screen as its boxes hold it, without storing it first; a failure stays silent.
    platform::ReplaceFileContents(PointCsvFileName(*path), PointCsvBytes(GridTexts(), buffer_.CurrentPage));
}

} // namespace torvex2
