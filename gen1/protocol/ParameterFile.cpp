/*
 * Writes the parameter values as text and reads such a text back. The header found on reading
 * fixes how many values are expected; lines are then converted until that count is reached or one
 * fails. The status is lowered to Short before the loop and raised only after it, so a return from
 * inside the loop already carries the right result.
 */
#include "gen1/protocol/ParameterFile.h"

#include "platform/NumberText.h"
#include "platform/TextFileLines.h"

#include <QList>
#include <optional>

namespace torvex106 {

namespace {

std::optional<std::int32_t> LineValue(const QByteArray& line) {
    const QString text = QString::fromLatin1(line);
    if (!platform::IsNumeric(text)) return std::nullopt;
    return platform::ToInt32(platform::ParseLeadingNumber(text));
}

} // namespace

QByteArray ParameterFileBytes(const std::array<std::int32_t, kParameterCount>& values) {
    QByteArray bytes = kParameterFileHeader.toLatin1() + "\r\n";
    for (std::int32_t value : values)
        bytes += QByteArray::number(value) + "\r\n";
    return bytes;
}

ParameterFileContents ReadParameterFile(const QByteArray& bytes) {
    ParameterFileContents file;
    // The limit leaves room for the header and all 120 values, because which header it is becomes
    // known only afterwards.
    const QList<QByteArray> lines = platform::TextLines(bytes, 1 + kParameterCount);
    if (lines.isEmpty()) return file;
    const QString header = QString::fromLatin1(lines.first());
    if (header != kParameterFileHeader && header != kParameterFileHeaderWithSystem) {
        file.status = ParameterFileContents::Status::NotIdentified;
        return file;
    }
    // Must be set before the loop, whose bound expected() depends on it.
    file.hasSystem = header == kParameterFileHeaderWithSystem;
    file.status = ParameterFileContents::Status::Short;
    for (qsizetype line = 1; line < lines.size() && int(file.values.size()) < file.expected(); ++line) {
        const auto value = LineValue(lines[line]);
        // The values read so far stay in the result: a bad line for parameter 10 leaves parameters
        // 0 to 9.
        if (!value) return file;
        file.values.push_back(*value);
    }
    if (int(file.values.size()) == file.expected()) file.status = ParameterFileContents::Status::Complete;
    return file;
}

} // namespace torvex106
