#pragma once

#include "gen2/protocol/PointTable.h"

#include <QByteArray>
#include <QString>

namespace torvex2 {

// The point-table file: the 3328 words in index order, each signed 32-bit little-endian, no header.
constexpr qint64 kPointFileSize = qint64(kPointWordCount) * 4;

QByteArray PointFileBytes(std::span<const std::int32_t, kPointWordCount> data);
// Reads the words of a file of exactly kPointFileSize bytes; false (and `data` untouched) otherwise.
bool ReadPointFile(const QString& path, std::span<std::int32_t, kPointWordCount> data);


// The CSV export of the page on screen: a heading line, then "POINTn" and the 17 box texts exactly
// as the boxes hold them, each line ended by CR LF.
QByteArray PointCsvBytes(const PointPageTexts& texts, int page);
// The export's file name: a 4-character extension (".ptc") is replaced by ".csv", else ".csv" is added.
QString PointCsvFileName(const QString& chosen);

} // namespace torvex2
