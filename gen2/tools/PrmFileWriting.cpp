/*
 * Writes through QSaveFile's temporary file, so the target is replaced only when commit succeeds
 * after a complete write.
 */
#include "gen2/tools/PrmFileWriting.h"

#include <QSaveFile>

namespace torvex2 {

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace torvex2
