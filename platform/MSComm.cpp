/*
 * Wraps a serial backend in numeric result codes and a single OnComm signal. Arriving bytes are
 * pulled into the input buffer, and OnComm is raised while the buffer holds enough of them and the
 * handler keeps taking some through Input. A lost port raises the same signal, so commEvent_ is
 * set beforehand to tell the two cases apart.
 */
#include "platform/MSComm.h"

#include <QRegularExpression>
#include <utility>

namespace platform {

MSComm::MSComm(std::unique_ptr<SerialBackend> backend, PortKind kind, QObject* parent)
    : QObject(parent), backend_(std::move(backend)), kind_(kind) {
    backend_->onReadyRead = [this] {
        pullReceived();
        deliver();
    };
    backend_->onFailure = [this] {
        inBuffer_.clear();
        commEvent_ = comEventPortLost;
        emit OnComm();
    };
}

MSComm::~MSComm() {
    // Detached first, because both callbacks capture this and the close below must not call into
    // an object being destroyed.
    backend_->onReadyRead = nullptr;
    backend_->onFailure = nullptr;
    backend_->close();
}

int MSComm::setSettings(const QString& text) {
    // Accepts a text such as "9600,E,8,1", with spaces or a small e allowed; another parity, data
    // length or stop bit count is refused before anything is stored.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+)\\s*,\\s*[eE]\\s*,\\s*8\\s*,\\s*1\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return comInvalidPropertyValue;
    bool ok = false;
    const int baud = match.captured(1).toInt(&ok);
    // The pattern lets through any number of digits, so a value too large for an int is caught
    // here, as is zero.
    if (!ok || baud <= 0) return comInvalidPropertyValue;
    settings_ = text;
    baud_ = baud;
    // On a closed port the new rate just waits in baud_ for the next open.
    if (backend_->isOpen() && !backend_->setBaud(baud)) return comInvalidPropertyValue;
    return 0;
}

bool MSComm::PortOpen() const {
    return backend_->isOpen();
}

QString MSComm::DevicePath() const {
    return ResolveComPort(commPort_, kind_);
}

int MSComm::setPortOpen(bool open) {
    if (!open) {
        backend_->close();
        inBuffer_.clear();
        return 0;
    }
    if (backend_->isOpen()) return comPortAlreadyOpen;
    lastOpenResult_ = backend_->open(DevicePath(), LineSettings{baud_});
    switch (lastOpenResult_) {
    case OpenResult::Opened:
        inBuffer_.clear();
        return 0;
    case OpenResult::InvalidPort:
        return comInvalidPort;
    case OpenResult::InUse:
    case OpenResult::PermissionDenied: // the control knows no number of its own for it
        return comPortAlreadyOpen;
    case OpenResult::OtherError:
        break;
    }
    return comPortOpenFailed;
}

int MSComm::Output(const QByteArray& text) {
    if (!backend_->isOpen()) return comPortNotOpen;
    return backend_->write(text) ? 0 : comPortNotOpen;
}

QByteArray MSComm::Input() {
    pullReceived();
    // An InputLen of 0 or less asks for everything, and the exchange empties the buffer in the
    // same step. With 10 bytes waiting, an InputLen of 4 goes on below, returning 4 and leaving 6.
    if (InputLen <= 0 || InputLen >= inBuffer_.size()) return std::exchange(inBuffer_, QByteArray());
    const qsizetype count = InputLen > 0 ? qMin<qsizetype>(InputLen, inBuffer_.size()) : inBuffer_.size();
    const QByteArray taken = inBuffer_.left(count);
    inBuffer_.remove(0, count);
    return taken;
}

void MSComm::ClearInBuffer() {
    inBuffer_.clear();
    // Bytes still held by the backend have to go too, or the next pull would bring them in.
    backend_->clearReceived();
}

void MSComm::pullReceived() {
    const qint64 waiting = backend_->bytesAvailable();
    if (waiting > 0) inBuffer_ += backend_->read(waiting);
}

void MSComm::deliver() {
    // A handler may open a modal box whose event loop brings more bytes; they are delivered by the
    // loop below once the handler returns, never by a nested call.
    if (delivering_) return;
    delivering_ = true;
    // At least 1, since a threshold of 0 would raise OnComm for an empty buffer.
    const int threshold = qMax(1, RThreshold);
    // The port is tested on each pass because a handler may close it.
    while (backend_->isOpen() && inBuffer_.size() >= threshold) {
        const qsizetype before = inBuffer_.size();
        commEvent_ = comEvReceive;
        emit OnComm();
        pullReceived();
        if (inBuffer_.size() >= before) break; // the handler read nothing: wait for more bytes
    }
    delivering_ = false;
}

} // namespace platform
