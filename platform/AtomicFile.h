#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Replaces the whole file with `bytes`. When anything fails (no folder, no space, no permission)
// it returns false and the old file stays exactly as it was.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes);
// The same; on failure `reason` tells why, in the system's words.
bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString* reason);

} // namespace platform
