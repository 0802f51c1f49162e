#pragma once

#include "platform/SerialBackend.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

namespace platform {

// What a fake port has seen; shared with the test that created the backend, so it outlives it.
struct FakeSerialRecord {
    QString openedPath;             // last path opened
    int baud = 0;                   // baud of the last open or setBaud
    int openCount = 0;
    bool open = false;
    QByteArray written;             // every byte written, in order
    QList<QByteArray> writes;       // each write call
    QList<bool> rtsChanges;         // each RTS change, in order
    bool rts = false;
    OpenResult nextOpenResult = OpenResult::Opened; // what the next open returns
    bool refuseWrites = false;      // writes fail while set
};

// A serial device for tests: records every byte written and every RTS change, and delivers injected
// bytes synchronously through onReadyRead.
class FakeSerialBackend final : public SerialBackend {
public:
    explicit FakeSerialBackend(std::shared_ptr<FakeSerialRecord> record = std::make_shared<FakeSerialRecord>());

    OpenResult open(const QString& devicePath, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    bool setBaud(int baud) override;
    bool write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxBytes) override;
    void clearReceived() override;
    bool setRts(bool on) override;

    // Bytes from the device; raises onReadyRead before returning (when the port is open).
    void inject(const QByteArray& bytes);
    // The device vanishes: the port closes and onFailure is raised.
    void vanish();

    const std::shared_ptr<FakeSerialRecord>& record() const { return record_; }

private:
    std::shared_ptr<FakeSerialRecord> record_;
    QByteArray received_;
};

} // namespace platform
