/*
 * Splits bytes into lines within a count and a length limit, for a file read only as far as those
 * limits need.
 */
#include "platform/TextFileLines.h"

#include <QFile>

namespace platform {

QList<QByteArray> TextLines(const QByteArray& bytes, int maxLines) {
    QList<QByteArray> lines;
    qsizetype at = 0;
    while (lines.size() < maxLines && at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0) end = bytes.size();
        QByteArray line = bytes.mid(at, end - at);
        // For a last line without LF this lands past the end, which stops the loop.
        at = end + 1;
        if (line.endsWith('\r')) line.chop(1);
        // Measured after the CR is gone, so 255 characters plus CR LF still pass.
        if (line.size() > kLongestTextLine) break;
        lines << line;
    }
    return lines;
}

// For 10 lines at most 10 * 257 = 2570 bytes are read.
std::optional<QStringList> ReadTextFileLines(const QString& path, int maxLines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Each line that may come back and its CR LF: a longer line ends the lines anyway.
    const QByteArray bytes = file.read(qint64(maxLines) * (kLongestTextLine + 2));
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    QStringList lines;
    for (const QByteArray& line : TextLines(bytes, maxLines))
        lines << QString::fromLatin1(line);
    return lines;
}

} // namespace platform
