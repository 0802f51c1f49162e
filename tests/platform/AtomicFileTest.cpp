/*
 * Checks that ReplaceFileContents either swaps in the whole new content or fails and leaves the
 * old file as it was. Each test works in its own temporary folder and reads the result back from
 * disk. A scoped limit on file size provokes the failing write.
 */
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using platform::ReplaceFileContents;

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened distinct from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Limits the size of files this process may write, so that a write fails even for root.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        // By default SIGXFSZ ends the process; ignored, it lets the write return an error instead.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        // Only the soft limit drops, so the destructor may raise it again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

} // namespace

TEST(AtomicFileTest, ReplacesTheWholeFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.prm");
    ASSERT_TRUE(ReplaceFileContents(path, QByteArray(1000, 'x')));
    ASSERT_TRUE(ReplaceFileContents(path, "short"));
    EXPECT_EQ(contents(path), "short");
}

TEST(AtomicFileTest, AFailedWriteLeavesTheOldFileIntact) {
    QTemporaryDir dir;
    const QString path = dir.filePath("table.ptc");
    ASSERT_TRUE(ReplaceFileContents(path, "old"));
    {
        FileSizeLimit limit(4096);
        // 13312 bytes exceed the 4096 allowed.
        EXPECT_FALSE(ReplaceFileContents(path, QByteArray(13312, 'n')));
    }
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"table.ptc"}) << "no temporary file left";

    const QString inMissingFolder = dir.filePath("no/such/folder/a.prm");
    EXPECT_FALSE(ReplaceFileContents(inMissingFolder, "data"));
    EXPECT_FALSE(QFile::exists(inMissingFolder));
}
