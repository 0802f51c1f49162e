#pragma once

#include "gen2/protocol/PrmDefinitions.h"

#include <QByteArray>
#include <QByteArrayView>

namespace torvex2 {

// The parameter file: the values of parameters 0 to 109 as signed 32-bit little-endian
// integers, nothing else.
constexpr int kPrmFileSize = kParamCount * 4;

QByteArray EncodePrmFile(const PrmTexts& texts);
// The field texts of a file of exactly kPrmFileSize bytes (the caller checks the size).
PrmTexts DecodePrmFile(QByteArrayView bytes);

} // namespace torvex2
