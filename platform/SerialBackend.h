#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// Line settings every driver of both generations speaks: even parity, 8 data bits, 1 stop bit.
struct LineSettings {
    int baud = 9600;
};

enum class OpenResult {
    Opened,
    InvalidPort,      // no such device
    InUse,            // held by another program
    PermissionDenied, // the user may not use the device
    OtherError,
};

// One serial device. Implementations: QtSerialBackend (real ports, USB adapters, pseudo-terminals)
// and FakeSerialBackend (tests). Received bytes are announced through `onReadyRead`; a device that
// vanishes (USB unplugged) is announced through `onFailure` after the backend has closed itself.
class SerialBackend {
public:
    virtual ~SerialBackend() = default;

    virtual OpenResult open(const QString& devicePath, const LineSettings& settings) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Changes the baud rate of an open port; the next open uses it in any case.
    virtual bool setBaud(int baud) = 0;

    // Hands bytes to the device. False when the port is closed or the device refused them.
    virtual bool write(const QByteArray& bytes) = 0;
    virtual qint64 bytesAvailable() const = 0;
    virtual QByteArray read(qint64 maxBytes) = 0;
    virtual void clearReceived() = 0;
    // False only when the device reports a real error; a device without modem lines is not one.
    virtual bool setRts(bool on) = 0;

    std::function<void()> onReadyRead;
    std::function<void()> onFailure;
};

using SerialBackendFactory = std::function<std::unique_ptr<SerialBackend>()>;

} // namespace platform
