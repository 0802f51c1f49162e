// Arbitrary bytes as Torvex106's point and command table readers meet them: as a table file
// (.tbl and .sct) read through the file-line reader into both tables with their cell rules, and
// as the text of the whole-table and one-item replies.
#include "gen1/protocol/ComTableRules.h"
#include "gen1/protocol/PointRowRules.h"
#include "gen1/protocol/PointTableReplyFields.h"
#include "gen1/protocol/TableTextFile.h"
#include "platform/TextFileLines.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

using namespace torvex106;

// Stores one table file's values into the rows. The reader hands over a running index i across the
// whole file, and both lambdas split it the same way, so the width used to read a cell and the
// limits used to check it belong to the same column.
void ReadIntoPoints(const QStringList& lines, PointRowTable& table) {
    const auto widthOf = [](int i) { return RuleOf(PointColumn(i % kPointColumnCount)).fileWidth; };
    ReadTableFileValues(
        lines, kPointTableHeader, kPointTableFileValues, widthOf,
        [&](int i, const QString& line, std::int32_t value) {
            const auto column = PointColumn(i % kPointColumnCount);
            // Values run row by row: index kPointColumnCount + 2 is column 2 of row 1.
            PointRow& row = table.PointRows[std::size_t(i / kPointColumnCount)];
            SetFieldValue(row, column, CheckLoadedCell(line, value, RuleOf(column).limits).value);
            // The typed-cell rule takes the value back out of the row, so it judges what the
            // loaded-cell rule left there, not the raw number from the file.
            SetFieldValue(row, column,
                          CheckTypedCell(line, FieldValue(row, column), RuleOf(column).limits).value);
            PackPointMode(row);
        });
}

// Here the index goes through ComFileCells(), which alone sets the file order; width, limits and
// target cell must all use that lookup to stay in step.
void ReadIntoComTable(const QStringList& lines, ComTable& table) {
    const auto cellOf = [](int i) { return ComFileCells()[std::size_t(i)]; };
    ReadTableFileValues(
        lines, kComTableHeader, int(ComFileCells().size()),
        [&](int i) { return ComCellRuleOf(cellOf(i)).fileWidth; },
        [&](int i, const QString& line, std::int32_t value) {
            const ComCellRule rule = ComCellRuleOf(cellOf(i));
            SetComCellValue(table, cellOf(i), CheckLoadedCell(line, value, rule.limits).value);
            SetComCellValue(table, cellOf(i),
                            CheckTypedCell(line, ComCellValue(table, cellOf(i)), rule.limits).value);
        });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = folder.filePath(QStringLiteral("table"));
    {
        // Opening with WriteOnly truncates, so nothing of a longer earlier input remains under the
        // reused name. The block's end closes the file, which flushes the bytes before they are
        // read back.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    const auto lines = platform::ReadTextFileLines(path, kPointTableFileLines);
    if (lines) {
        for (const QString& line : *lines)
            if (line.size() > platform::kLongestTextLine) __builtin_trap();
        // As they are, and behind each header so that the values are reached.
        PointRowTable points;
        ReadIntoPoints(*lines, points);
        // Both passes fill the same table, so cells this one does not reach keep what the first
        // stored.
        ReadIntoPoints(QStringList{kPointTableHeader} + *lines, points);
        ComTable com;
        ReadIntoComTable(*lines, com);
        ReadIntoComTable(QStringList{kComTableHeader} + *lines, com);
        // The commands are built from whatever the reads left in the tables; their results are
        // dropped, as only a crash counts here.
        for (int p = 0; p < kPointCount; ++p)
            BuildPointRowWriteCommand(points.PointRows[std::size_t(p)], p, 0, true);
        for (int cell = 0; cell < kComCellCount; ++cell)
            BuildComCellWriteCommand(com, cell, 0, false);
    }
    // Latin-1 gives one character per byte, so reply positions equal input offsets. This part runs
    // even when no lines could be read.
    const QString reply = QString::fromLatin1(bytes);
    DecodeAllPoints(reply);
    DecodeAllComTable(reply);
    DecodePointRow(reply, 4);
    return 0;
}
