#include "platform/AtomicFile.h"

#include <QSaveFile>

namespace platform {

bool ReplaceFileContents(const QString& path, const QByteArray& bytes) {
    return ReplaceFileContents(path, bytes, nullptr);
}

bool ReplaceFileContents(const QString& path, const QByteArray& bytes, QString* reason) {
    QSaveFile file(path);
    const auto fail = [&] {
        if (reason) *reason = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail();
    // The buffered bytes reach the disk only on flush, and a flush that runs out of space (or hits a
    // size limit) is not seen by commit(), which would then replace the old file with a cut one.
    // So flush first and give up on any short write.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        fail();
        file.cancelWriting();
        return false;
    }
    return file.commit() || fail();
}

} // namespace platform
