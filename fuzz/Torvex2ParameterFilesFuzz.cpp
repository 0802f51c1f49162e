// Arbitrary bytes as Torvex2's parameter readers meet them: the binary parameter file, and the
// first-generation parameter and command files imported into the parameter fields. The first
// byte chooses the reader, so that each seed reaches deep into its own.
#include "gen2/protocol/OldParameterImport.h"
#include "gen2/protocol/PrmBinaryFile.h"
#include "gen2/protocol/PrmPresets.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex2;
    if (size == 0) return 0;
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 3) {
    case 0: {
        // The caller checks the size; what is read writes back to the same bytes.
        const QByteArray file = bytes.leftJustified(kPrmFileSize, '\0', true);
        if (EncodePrmFile(DecodePrmFile(file)) != file) std::abort();
        break;
    }
    case 1: {
        static const PrmPresets presets = [] {
            PrmPresets p;
            InitPrmPresets(p);
            return p;
        }();
        const QList<QByteArray> lines = TextFileLines(bytes);
        if (lines.isEmpty() || !IsOldParameterHeader(lines.first())) break;
        const auto old = ReadOldParameterValues(lines.mid(1));
        if (old) ConvertOldParameters(*old, kDefaultTorqueSelection, presets, InitialPrmTexts());
        break;
    }
    default: {
        const QList<QByteArray> lines = TextFileLines(bytes);
        for (const QByteArray& line : lines)
            ReadOldFileInteger(line);
        ReadCommandFileTorques(lines);
    }
    }
    return 0;
}
