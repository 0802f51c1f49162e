/*
 * Converts the parameter texts to the fixed-size binary file and back, parameter n at byte 4 * n
 * in both directions.
 */
#include "gen2/protocol/PrmBinaryFile.h"

#include "gen2/protocol/PrmValues.h"

#include <QtEndian>

namespace torvex2 {

QByteArray EncodePrmFile(const PrmTexts& texts) {
    QByteArray bytes(kPrmFileSize, '\0');
    for (int n = 0; n < kParamCount; ++n)
        qToLittleEndian<qint32>(PrmTextValue(n, texts[n]), bytes.data() + 4 * n);
    return bytes;
}

PrmTexts DecodePrmFile(QByteArrayView bytes) {
    PrmTexts texts = InitialPrmTexts();
    // The size test stops at the last whole value: 10 bytes would fill parameters 0 and 1 and
    // leave the others at "0".
    for (int n = 0; n < kParamCount && 4 * (n + 1) <= bytes.size(); ++n)
        texts[n] = PrmValueText(n, qFromLittleEndian<qint32>(bytes.data() + 4 * n));
    return texts;
}

} // namespace torvex2
