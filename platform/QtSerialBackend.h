/*
 * Drives a serial line through one QSerialPort, which open() sets up and the other calls check for
 * being open before they touch it. When the device vanishes, handleError() closes the port before
 * it calls onFailure.
 */
#pragma once

#include "platform/SerialBackend.h"

#include <QSerialPort>

namespace platform {

class QtSerialBackend final : public SerialBackend {
public:
    QtSerialBackend();
    ~QtSerialBackend() override;

    OpenResult open(const QString& devicePath, const LineSettings& settings) override;
    void close() override;
    bool isOpen() const override;
    // On a closed port this returns true without keeping the rate.
    bool setBaud(int baud) override;
    bool write(const QByteArray& bytes) override;
    qint64 bytesAvailable() const override;
    QByteArray read(qint64 maxBytes) override;
    void clearReceived() override;
    bool setRts(bool on) override;

    static SerialBackendFactory factory();

private:
    void handleError(QSerialPort::SerialPortError error);

    static constexpr qint64 kReadBlockSize = 4096;
    QSerialPort port_;
};

} // namespace platform
