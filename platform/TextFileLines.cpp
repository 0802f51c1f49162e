#include "platform/TextFileLines.h"

#include <QFile>

namespace platform {

std::optional<QStringList> ReadTextFileLines(const QString& path, int maxLines) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    QStringList lines;
    constexpr qint64 kLongestLine = 256;
    while (lines.size() < maxLines && !file.atEnd()) {
        QByteArray line = file.readLine(kLongestLine);
        if (file.error() != QFileDevice::NoError) return std::nullopt;
        if (line.endsWith('\n')) line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        lines << QString::fromLatin1(line);
    }
    return lines;
}

} // namespace platform
