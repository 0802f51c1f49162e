// Arbitrary bytes as a parameter text file and as the text of a whole-table parameter reply: the
// readers take what they can and never read past the input.
#include "gen1/link/ParameterReplies.h"
#include "gen1/protocol/ParameterFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex106;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const ParameterFileContents file = ReadParameterFile(bytes);
    if (int(file.values.size()) > file.expected()) __builtin_trap();
    DecodeAllParameters(QString::fromLatin1(bytes));
    return 0;
}
