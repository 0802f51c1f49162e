// Arbitrary bytes as Torvex2's own stored files: a point-table file (.ptc) cut to its size, and
// cp.dat. The first byte chooses the file.
#include "gen2/protocol/CommSettingsFile.h"
#include "gen2/protocol/PointFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex2;
    if (size == 0) return 0;
    static QTemporaryDir folder;
    QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    const bool points = data[0] % 2 == 0;
    if (points) bytes = bytes.leftJustified(kPointFileSize, '\0', true);
    const QString path = folder.filePath(QStringLiteral("file"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(bytes);
    }
    if (points) {
        std::array<std::int32_t, kPointWordCount> words{};
        // What is read writes back to the same bytes.
        if (!ReadPointFile(path, words) || PointFileBytes(words) != bytes) std::abort();
    } else {
        PortSettings settings;
        if (LoadCommSettings(path, settings) && (settings.AxisIndex < 0 || settings.AxisIndex > 15))
            std::abort();
    }
    return 0;
}
