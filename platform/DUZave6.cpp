/*
 * Puts a send spool and a receive spool in front of a serial backend. Bytes to send collect until
 * SendStart hands them over in one write; received bytes are pulled from the backend before OnComm
 * is raised, and the handler takes them with ReceiveGetByte. A successful open and a close empty
 * both spools, so nothing queued passes from one connection to the next.
 */
#include "platform/DUZave6.h"

#include <utility>

namespace platform {

DUZave6::DUZave6(std::unique_ptr<SerialBackend> backend, PortKind kind, QObject* parent)
    : QObject(parent), backend_(std::move(backend)), kind_(kind)
{
    backend_->onReadyRead = [this] {
        pullReceived();
        deliver();
    };
    backend_->onFailure = [this] {
        receiveSpool_.clear();
        CommError = kErrorPortLost;
        emit OnComm();
    };
}

DUZave6::~DUZave6()
{
    // The callbacks capture this, so they are detached before the close; otherwise an event raised
    // during it would reach a half-destroyed object.
    backend_->onReadyRead = nullptr;
    backend_->onFailure = nullptr;
    backend_->close();
}

void DUZave6::setRTSEnable(int on)
{
    rtsEnable_ = on ? 1 : 0;
    if (backend_->isOpen()) backend_->setRts(rtsEnable_ != 0);
}

int DUZave6::PortOpen()
{
    if (backend_->isOpen()) return 1;
    lastOpenResult_ = backend_->open(DevicePath(), LineSettings{BaudRate});
    if (lastOpenResult_ != OpenResult::Opened) return 0;
    sendSpool_.clear();
    receiveSpool_.clear();
    // An RTS state set while the port was closed was only remembered; it reaches the line here.
    backend_->setRts(rtsEnable_ != 0);
    return 1;
}

QString DUZave6::DevicePath() const {
    return ResolveComPort(PortNumber, kind_);
}

int DUZave6::PortClose()
{
    backend_->close();
    sendSpool_.clear();
    receiveSpool_.clear();
    return 1;
}

bool DUZave6::IsOpen() const { return backend_->isOpen(); }

int DUZave6::SendSpoolClear()
{
    if (!backend_->isOpen()) return 0;
    sendSpool_.clear();
    return 1;
}

int DUZave6::SendPutByte(const QByteArray& bytes, int count)
{
    if (!backend_->isOpen() || count < 0 || count > bytes.size()) return 0;
    sendSpool_ += bytes.left(count);
    return 1;
}

int DUZave6::SendStart()
{
    if (!backend_->isOpen()) return 0;
    // The spool is emptied before the write, so bytes of a failed write do not go out again with
    // the next SendStart.
    const QByteArray bytes = std::exchange(sendSpool_, QByteArray());
    return backend_->write(bytes) ? 1 : 0;
}

int DUZave6::ReceiveGetByte(QByteArray& out, int count)
{
    pullReceived();
    // A count of 10 with 4 bytes waiting moves 4; a negative count moves none.
    const int moved = qMin<int>(qMax(0, count), int(receiveSpool_.size()));
    out += receiveSpool_.left(moved);
    receiveSpool_.remove(0, moved);
    return moved;
}

int DUZave6::ReceiveSpoolClear()
{
    receiveSpool_.clear();
    backend_->clearReceived();
    return 1;
}

void DUZave6::pullReceived()
{
    const qint64 waiting = backend_->bytesAvailable();
    if (waiting > 0) receiveSpool_ += backend_->read(waiting);
}

void DUZave6::deliver()
{
    if (delivering_) return; // see MSComm::deliver
    delivering_ = true;
    const int threshold = qMax(1, ReceiveReqSize);
    while (backend_->isOpen() && receiveSpool_.size() >= threshold) {
        const qsizetype before = receiveSpool_.size();
        emit OnComm();
        pullReceived();
        // Unless the spool has shrunk the loop stops, or a handler that takes nothing would keep
        // it spinning.
        if (receiveSpool_.size() >= before) break;
    }
    delivering_ = false;
}

} // namespace platform
