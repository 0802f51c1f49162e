/*
 * Turns the point table into the bytes of a binary file and back, and one page of grid texts into
 * CSV. PointFileBytes and ReadPointFile share one layout, word n at byte 4 * n, so they must
 * change together. Only ReadPointFile touches the disk; the others return bytes or a name.
 */
#include "gen2/protocol/PointFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace torvex2 {

QByteArray PointFileBytes(std::span<const std::int32_t, kPointWordCount> data) {
    QByteArray bytes(kPointFileSize, Qt::Uninitialized);
    for (int i = 0; i < kPointWordCount; ++i)
        qToLittleEndian<std::int32_t>(data[i], bytes.data() + 4 * i);
    return bytes;
}

bool ReadPointFile(const QString& path, std::span<std::int32_t, kPointWordCount> data) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != kPointFileSize) return false;
    const QByteArray bytes = file.read(kPointFileSize);
    // A read can deliver fewer bytes than the size promised, so the length is checked again before
    // `data` is written.
    if (bytes.size() != kPointFileSize) return false;
    for (int i = 0; i < kPointWordCount; ++i)
        data[i] = qFromLittleEndian<std::int32_t>(bytes.constData() + 4 * i);
    return true;
}

QByteArray PointCsvBytes(const PointPageTexts& texts, int page) {
    QString csv = QStringLiteral("number,abs/inc,move,speed,acc dec,wait,c,brnch,s,ex1 br,ex2 br,ex3 br,"
                                 "loop count,loop brnch,trq,sens,M code,loop clear\r\n");
    for (int row = 0; row < kPointsPerPage; ++row) {
        // Labels carry table-wide numbers: page 1 starts at POINT32.
        csv += PointLabelText(FirstPointOfPage(page) + row);
        for (const QString& text : texts[row])
            csv += QLatin1Char(',') + text;
        csv += QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

QString PointCsvFileName(const QString& chosen) {
    const QString name = QFileInfo(chosen).fileName();
    // At least one character must precede the dot: "ab.ptc" gives "ab.csv", but a bare ".ptc"
    // becomes ".ptc.csv".
    const bool hasFourCharExtension = name.size() > 4 && name.at(name.size() - 4) == QLatin1Char('.');
    return (hasFourCharExtension ? chosen.chopped(4) : chosen) + QStringLiteral(".csv");
}

} // namespace torvex2
