#include "platform/AtomicFile.h"

#include <QSaveFile>

namespace platform {

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    // The buffered bytes reach the disk only on flush, and a flush that runs out of space (or hits a
    // size limit) is not seen by commit(), which would then replace the old file with a cut one.
    // So flush first and give up on any short write.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
