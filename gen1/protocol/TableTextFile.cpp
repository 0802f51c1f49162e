/*
 * Writes and reads table text files: a header, then one decimal value per line. The caller's
 * callbacks give each value's width and take the value, so no table type is needed here.
 */
#include "gen1/protocol/TableTextFile.h"

namespace torvex106 {

namespace {
const QByteArray kLineEnd = "\r\n";
} // namespace

QByteArray TableFileBytes(const QString& header, std::span<const std::int32_t> values) {
    QByteArray bytes = header.toLatin1() + kLineEnd;
    for (std::int32_t value : values)
        bytes += QByteArray::number(value) + kLineEnd;
    return bytes;
}

// Values are applied as they are read: a failure at value 5 comes after 0 to 4 were applied. Lines
// beyond count are ignored.
TableFileRead ReadTableFileValues(const QStringList& lines, const QString& header, int count,
                                  const std::function<FileLineWidth(int)>& widthOf,
                                  const std::function<void(int, const QString&, std::int32_t)>& apply) {
    if (lines.isEmpty()) return TableFileRead::Failed;
    if (lines.first() != header) return TableFileRead::WrongHeader;
    for (int i = 0; i < count; ++i) {
        if (i + 1 >= lines.size()) return TableFileRead::Failed;
        const QString& line = lines[i + 1];
        const auto value = ConvertFileLine(line, widthOf(i));
        if (!value) return TableFileRead::Failed;
        apply(i, line, *value);
    }
    return TableFileRead::Complete;
}

} // namespace torvex106
