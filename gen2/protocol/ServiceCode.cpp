/*
 * Hashes a salted code with SHA-256 and checks typed codes against a stored digest.
 */
#include "gen2/protocol/ServiceCode.h"

#include <QCryptographicHash>

namespace torvex2 {

namespace {

// Salt first, then the code as UTF-8: another order or encoding would give a different digest for
// the same code.
QByteArray Digest(const QString& code, const QByteArray& salt) {
    return QCryptographicHash::hash(salt + code.toUtf8(), QCryptographicHash::Sha256);
}

} // namespace

ServiceCodeHash BuildServiceCode() {
    return {QByteArrayLiteral(TORVEX2_SERVICE_CODE_SALT), QByteArray::fromHex(TORVEX2_SERVICE_CODE_SHA256)};
}

ServiceCodeHash HashServiceCode(const QString& code, const QByteArray& salt) {
    return {salt, Digest(code, salt)};
}

bool ServiceCodeMatches(const QString& typed, const ServiceCodeHash& code) {
    const QByteArray digest = Digest(typed, code.salt);
    // The loop indexes both arrays by the digest's length, so a stored hash of another length must
    // be turned away first.
    if (digest.size() != code.sha256.size()) return false;
    // Every byte is compared whatever the earlier ones were, so the time taken tells nothing.
    unsigned char difference = 0;
    for (qsizetype i = 0; i < digest.size(); ++i)
        difference |= static_cast<unsigned char>(digest[i] ^ code.sha256[i]);
    return difference == 0;
}

} // namespace torvex2
