/*
 * Converts a table to and from a text file with a header line followed by one decimal number per
 * line. Reading takes two steps: ReadTableFileLines fetches the raw lines, then
 * ReadTableFileValues checks and delivers them.
 */
#include "gen1/tools/TableTextFile.h"

#include <QFile>

namespace torvex106 {

namespace {
const QByteArray kLineEnd = "\r\n";
constexpr qint64 kLongestLine = 256;
} // namespace

// The values 5 and -3 under the header "H" give "H\r\n5\r\n-3\r\n".
QByteArray TableFileBytes(const QString& header, std::span<const std::int32_t> values) {
    QByteArray bytes = header.toLatin1() + kLineEnd;
    for (std::int32_t value : values)
        bytes += QByteArray::number(value) + kLineEnd;
    return bytes;
}

std::optional<QStringList> ReadTableFileLines(const QString& path, int maxLines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList lines;
    while (lines.size() < maxLines && !file.atEnd()) {
        QByteArray line = file.readLine(kLongestLine);
        if (file.error() != QFileDevice::NoError) return std::nullopt;
        // The line feed goes first because the carriage return stands before it; lines ending in a
        // line feed alone are read too.
        if (line.endsWith('\n')) line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        lines << QString::fromLatin1(line);
    }
    return lines;
}

// Value i stands on line i + 1, so a count of 3 needs four lines. Values are applied one by one:
// if the third fails, the first two have already been delivered.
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
