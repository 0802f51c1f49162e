#pragma once

#include <QByteArray>
#include <QString>

namespace torvex2 {

// The service code as the program knows it: a salt and the SHA-256 of the salt followed by the
// code. The code itself is never kept, neither in the source nor in the binary.
struct ServiceCodeHash {
    QByteArray salt;
    QByteArray sha256; // 32 bytes
};

// The hash the build was configured with.
ServiceCodeHash BuildServiceCode();

// The hash of `code` under `salt`.
ServiceCodeHash HashServiceCode(const QString& code, const QByteArray& salt);

// True when `typed` is the code exactly (same characters, same case, same length). The digests
// are compared in constant time.
bool ServiceCodeMatches(const QString& typed, const ServiceCodeHash& code);

} // namespace torvex2
