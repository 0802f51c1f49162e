// The command table's four buttons: the command table file and the transfers with the driver.
#include "gen1/protocol/TableTextFile.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/TableCells.h"
#include "gen1/windows/TableFileDialogs.h"

namespace torvex106 {

namespace {
const TableFileKind kComTableFile{QStringLiteral("Commands(*.sct)|*.sct|All(*.*)|*.*"), QStringLiteral("sct"),
                                  1736};
} // namespace

// Saves the stored table, not the boxes, so typed text counts only once TextCom_LostFocus has
// taken it over.
void ComTbl::WriteFile() {
    SaveTableFile(context_, kComTableFile, kComTableHeader, ComTableFileValues(context_.module.com));
}

void ComTbl::ReadFile() {
    const auto lines = OpenTableFile(context_, kComTableFile, kComTableFileLines);
    if (!lines) return;
    Module& m = context_.module;
    const auto widthOf = [](int i) { return ComCellRuleOf(ComFileCells()[std::size_t(i)]).fileWidth; };
    // Takes over one value, where i is its place in the file and ComFileCells gives the cell for
    // it. The file's text and colour are set first, so that the check can put its own text and the
    // edited colour over them. The cell is marked whether or not the check changed the value, so
    // that WriteServo finds it.
    const auto apply = [&](int i, const QString& line, std::int32_t value) {
        const int cell = ComFileCells()[std::size_t(i)];
        QLineEdit* box = TextCom[cell];
        box->setText(line);
        SetCellColor(box, LoadedCellColor());
        const CellCheck check = CheckLoadedCell(line, value, ComCellRuleOf(cell).limits);
        if (check.text) box->setText(*check.text);
        SetComCellValue(m.com, cell, check.value);
        if (check.changed) SetCellColor(box, EditedCellColor());
        m.com.ComDirty[std::size_t(cell)] = true;
    };
    const int count = int(ComFileCells().size());
    const TableFileRead result = ReadTableFileValues(*lines, kComTableHeader, count, widthOf, apply);
    if (result != TableFileRead::Complete) return ReportTableFileFailure(context_, kComTableFile, result);
    // Set before the buttons are enabled, because "Write File" and "Write Servo" stay off while
    // the table counts as not loaded.
    m.ComXfer.Loaded = true;
    EnableAfterFileRead(context_, Command);
}

// Builds the command for the first marked cell only; with no cell marked, no transfer starts.
void ComTbl::WriteServo() {
    Module& m = context_.module;
    const auto first = FirstMarkedFrom(m.com.ComDirty, 0);
    if (!first) return;
    context_.calls.startTableTransfer(
        m.ComXfer, TransferKind::Write, *first,
        BuildComCellWriteCommand(m.com, *first, m.settings.AxisNumber, m.settings.WriteSel[2]));
}

void ComTbl::ReadServo() {
    context_.calls.startTableTransfer(context_.module.ComXfer, TransferKind::Read, 0,
                                      AxisDigit(context_.module.settings.AxisNumber) + QStringLiteral("ca"));
}

} // namespace torvex106
