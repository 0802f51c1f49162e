#pragma once

#include <QByteArray>
#include <QString>

namespace torvex2 {

// Replaces the whole file with `bytes`, or leaves the old file as it was when anything fails.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

} // namespace torvex2
