// The point table's four buttons: the point table file and the transfers with the driver.
#include "gen1/protocol/TableTextFile.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/TableFileDialogs.h"

namespace torvex106 {

namespace {
const TableFileKind kPointTableFile{QStringLiteral("Point Table Data(*.tbl)|*.tbl|All(*.*)|*.*"),
                                    QStringLiteral("tbl"), 1734};
} // namespace

// Saves the records, not the box texts, so what counts is what the column check stored last.
void PointTbl::WriteFile() {
    SaveTableFile(context_, kPointTableFile, kPointTableHeader, PointTableFileValues(context_.module.points));
}

void PointTbl::ReadFile() {
    const auto lines = OpenTableFile(context_, kPointTableFile, kPointTableFileLines);
    // Without lines to read, the table, its flags and its buttons stay untouched.
    if (!lines) return;
    Module& m = context_.module;
    int read = 0;
    // Values are numbered through the file row by row, seven to a point: value 23 is column 2 (23
    // % 7) of point 3 (23 / 7).
    const auto widthOf = [](int i) { return RuleOf(PointColumn(i % kPointColumnCount)).fileWidth; };
    const auto apply = [&](int i, const QString& line, std::int32_t value) {
        const int p = i / kPointColumnCount;
        const auto column = PointColumn(i % kPointColumnCount);
        PointRow& point = m.points.PointRows[std::size_t(p)];
        QLineEdit* box = Box(column, p);
        // The line is shown as read first; the check then replaces it only where it supplies
        // another text.
        box->setText(line);
        const CellCheck check = CheckLoadedCell(line, value, RuleOf(column).limits);
        if (check.text) box->setText(*check.text);
        SetFieldValue(point, column, check.value);
        if (check.changed) MarkPointRowEdited(p);
        if (column == PointColumn::NextStart) MarkPointRowLoaded(p);
        read = i + 1;
    };
    const TableFileRead result =
        ReadTableFileValues(*lines, kPointTableHeader, kPointTableFileValues, widthOf, apply);
    if (result == TableFileRead::Complete) {
        m.PtblXfer.Loaded = true;
        EnableAfterFileRead(context_, Command);
        return;
    }
    // A point cut off in the middle differs from the driver as much as a whole one.
    if (result == TableFileRead::Failed && read % kPointColumnCount != 0)
        MarkPointRowEdited(read / kPointColumnCount);
    ReportTableFileFailure(context_, kPointTableFile, result);
}

void PointTbl::WriteServo() {
    Module& m = context_.module;
    // The transfer starts at the lowest marked row; with none marked, nothing is sent.
    const auto first = FirstMarkedFrom(m.points.PointDirty, 0);
    if (!first) return;
    PointRow& row = m.points.PointRows[std::size_t(*first)];
    // Has to come before the command is built, which takes its data from this same row.
    PackPointMode(row);
    context_.calls.startTableTransfer(
        m.PtblXfer, TransferKind::Write, *first,
        BuildPointRowWriteCommand(row, *first, m.settings.AxisNumber, m.settings.WriteSel[1]));
}

void PointTbl::ReadServo() {
    context_.calls.startTableTransfer(context_.module.PtblXfer, TransferKind::Read, 0,
                                      AxisDigit(context_.module.settings.AxisNumber) + QStringLiteral("ta"));
}

} // namespace torvex106
