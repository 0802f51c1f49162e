// Arbitrary bytes as a parameter text file and as the text of a whole-table parameter reply: the
// readers take what they can, never read past the input and never take a line that is too long.
#include "gen1/link/ParameterReplies.h"
#include "gen1/protocol/ParameterFile.h"
#include "platform/TextFileLines.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex106;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ParameterFileContents file = ReadParameterFile(bytes);
    if (int(file.values.size()) > file.expected()) __builtin_trap();
    // No value comes from a line longer than 255 characters or from a line after one.
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line.size() - (line.endsWith('\r') ? 1 : 0) <= platform::kLongestTextLine) continue;
        if (qsizetype(file.values.size()) > std::max<qsizetype>(i - 1, 0)) __builtin_trap();
        break;
    }
    DecodeAllParameters(QString::fromLatin1(bytes));
    return 0;
}
