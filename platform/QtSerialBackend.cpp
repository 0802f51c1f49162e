#include "platform/QtSerialBackend.h"

#include "platform/SerialLowLatency.h"
#include "platform/SerialParityCheck.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

namespace platform {

QtSerialBackend::QtSerialBackend() {
    // Replies are a few hundred characters at most and are taken out as soon as they arrive. A
    // bounded read buffer lets the port reuse one block for every read instead of reserving (and
    // freeing) 32 KiB each time a few characters come in; more waiting characters are read on the
    // next pass of the event loop.
    port_.setReadBufferSize(kReadBlockSize);
    QObject::connect(&port_, &QSerialPort::readyRead, [this] {
        if (onReadyRead) onReadyRead();
    });
    QObject::connect(&port_, &QSerialPort::errorOccurred,
                     [this](QSerialPort::SerialPortError error) { handleError(error); });
}

QtSerialBackend::~QtSerialBackend() = default;

OpenResult QtSerialBackend::open(const QString& devicePath, const LineSettings& settings) {
    if (port_.isOpen()) port_.close();
    if (devicePath.isEmpty() || !QFileInfo::exists(devicePath)) return OpenResult::InvalidPort;
    const QString device = QFileInfo(devicePath).canonicalFilePath();
    port_.setPortName(device);
    // Line settings go in before opening: QSerialPort applies them at open, and a pseudo-terminal
    // refuses a parity change once it is open.
    port_.setBaudRate(settings.baud);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::EvenParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    if (port_.open(QIODevice::ReadWrite)) {
        port_.clearError();
        // A port that cannot check parity would pass damaged bytes on as good ones.
        if (!CheckParityOnInput(int(port_.handle()))) {
            port_.close();
            return OpenResult::OtherError;
        }
        RequestLowLatency(int(port_.handle())); // refused by a pseudo-terminal: no matter
        return OpenResult::Opened;
    }
    const auto error = port_.error();
    port_.clearError();
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return OpenResult::InvalidPort;
    case QSerialPort::PermissionError:
        // The port says the same for a device held by another program and one the user may not
        // open; the device's own access rights tell them apart.
        return ::access(QFile::encodeName(device).constData(), R_OK | W_OK) != 0 && errno == EACCES
                   ? OpenResult::PermissionDenied
                   : OpenResult::InUse;
    default:
        return OpenResult::OtherError;
    }
}

void QtSerialBackend::close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialBackend::isOpen() const {
    return port_.isOpen();
}

bool QtSerialBackend::setBaud(int baud) {
    if (!port_.isOpen()) return true;
    return port_.setBaudRate(baud);
}

bool QtSerialBackend::write(const QByteArray& bytes) {
    if (!port_.isOpen()) return false;
    // Frames go to the driver now, not on the next event-loop pass, so that a transmission window
    // timed from here (RTS on an RS-485 line) covers the whole frame; going round the port also
    // spares its write-readiness watch, which it would arm and disarm around every frame, each
    // time waking the event loop for nothing. What the driver cannot take yet (its output queue is
    // full) waits in the port, in order, and goes out as the driver makes room: forcing it out
    // with the port's flush would find the queue full and report the device as lost.
    qsizetype taken = 0;
    if (port_.bytesToWrite() == 0) {
        ssize_t count;
        do {
            count = ::write(int(port_.handle()), bytes.constData(), size_t(bytes.size()));
        } while (count < 0 && errno == EINTR);
        taken = qMax<ssize_t>(count, 0); // a failing device is reported by the port below
    }
    if (taken == bytes.size()) return true;
    const QByteArray rest = bytes.mid(taken);
    return port_.write(rest) == rest.size();
}

qint64 QtSerialBackend::bytesAvailable() const {
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

QByteArray QtSerialBackend::read(qint64 maxBytes) {
    if (!port_.isOpen() || maxBytes <= 0) return {};
    // Copied out rather than taken whole: handing over the port's own block would make it allocate
    // a new one for the next read.
    QByteArray received(qMin(maxBytes, port_.bytesAvailable()), Qt::Uninitialized);
    const qint64 count = port_.read(received.data(), received.size());
    received.resize(qMax<qint64>(0, count));
    return received;
}

void QtSerialBackend::clearReceived() {
    if (!port_.isOpen()) return;
    port_.readAll();
    port_.clear(QSerialPort::Input);
}

bool QtSerialBackend::setRts(bool on) {
    if (!port_.isOpen()) return false;
    if (port_.setRequestToSend(on)) return true;
    // A pseudo-terminal or an adapter without modem lines cannot switch RTS; that is no fault.
    const auto error = port_.error();
    port_.clearError();
    return error == QSerialPort::UnsupportedOperationError || error == QSerialPort::UnknownError;
}

void QtSerialBackend::handleError(QSerialPort::SerialPortError error) {
    // A vanished device (USB unplugged) reports a resource error; the port is useless after it.
    if (error == QSerialPort::ResourceError && port_.isOpen()) {
        port_.clearError();
        port_.close();
        if (onFailure) onFailure();
    }
}

SerialBackendFactory QtSerialBackend::factory() {
    return [] { return std::make_unique<QtSerialBackend>(); };
}

} // namespace platform
