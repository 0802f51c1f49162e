/*
 * Plays a serial device in memory: writes and RTS changes go into the shared record, while
 * injected bytes wait in a private buffer until they are read. The record also steers the device,
 * since its open flag is the port's state and its settings decide whether an open or a write
 * succeeds.
 */
#include "platform/FakeSerialBackend.h"

namespace platform {

FakeSerialBackend::FakeSerialBackend(std::shared_ptr<FakeSerialRecord> record) : record_(std::move(record)) {}

OpenResult FakeSerialBackend::open(const QString& devicePath, const LineSettings& settings)
{
    if (devicePath.isEmpty()) return OpenResult::InvalidPort; // a port number that names no device
    const OpenResult result = record_->nextOpenResult;
    // A refused open leaves the record as it was, so openCount counts successful opens only.
    if (result != OpenResult::Opened) return result;
    record_->open = true;
    record_->openedPath = devicePath;
    record_->baud = settings.baud;
    ++record_->openCount;
    received_.clear();
    return result;
}

void FakeSerialBackend::close() { record_->open = false; }

bool FakeSerialBackend::isOpen() const { return record_->open; }

bool FakeSerialBackend::setBaud(int baud)
{
    record_->baud = baud;
    return true;
}

bool FakeSerialBackend::write(const QByteArray& bytes)
{
    if (!record_->open || record_->refuseWrites) return false;
    record_->written += bytes;
    record_->writes.append(bytes);
    return true;
}

qint64 FakeSerialBackend::bytesAvailable() const { return record_->open ? received_.size() : 0; }

QByteArray FakeSerialBackend::read(qint64 maxBytes)
{
    const QByteArray taken = received_.left(maxBytes);
    received_.remove(0, taken.size());
    return taken;
}

void FakeSerialBackend::clearReceived() { received_.clear(); }

bool FakeSerialBackend::setRts(bool on)
{
    if (!record_->open) return false;
    // The first setting is recorded even when it equals the initial false; after that only changes
    // are: off, off, on gives off, on.
    if (record_->rts != on || record_->rtsChanges.isEmpty()) record_->rtsChanges.append(on);
    record_->rts = on;
    return true;
}

void FakeSerialBackend::inject(const QByteArray& bytes)
{
    if (!record_->open) return;
    received_ += bytes;
    if (onReadyRead) onReadyRead();
}

void FakeSerialBackend::vanish()
{
    if (!record_->open) return;
    // The port is closed and emptied before the callback, so a handler already sees the final
    // state.
    record_->open = false;
    received_.clear();
    if (onFailure) onFailure();
}

} // namespace platform
