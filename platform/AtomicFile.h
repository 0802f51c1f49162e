#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the whole file with `bytes`. When anything fails (no folder, no space, no permission)
// it returns false and the old file stays exactly as it was.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);

} // namespace platform
