#pragma once

#include "gen1/protocol/CellCheck.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>

namespace torvex106 {

// The text files of the point and command tables: a header line, then one plain decimal value per
// line, every line ended by CR LF, in the ANSI code page.

// The file's bytes: the header, then the values.
QByteArray TableFileBytes(const QString& header, std::span<const std::int32_t> values);

enum class TableFileRead {
    Complete,    // every value was read
    WrongHeader, // the first line is not the header; nothing was read
    Failed,      // a value line is missing, not a number or too large for its field
};

// Reads `count` values after the header, value i converted to `widthOf(i)`, handing each to
// `apply` with its line as read, until one fails. The header is compared exactly, case included.
// A file without even a first line fails.
TableFileRead ReadTableFileValues(const QStringList& lines, const QString& header, int count,
                                  const std::function<FileLineWidth(int)>& widthOf,
                                  const std::function<void(int, const QString&, std::int32_t)>& apply);

} // namespace torvex106
