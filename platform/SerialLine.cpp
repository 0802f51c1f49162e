/*
 * Carries frames over one of two serial controls, chosen on each call by port_.rs232c. Open closes
 * both ports, sets up both controls and opens the chosen one; from then on the controls' events
 * pass through OnUsbEvent and OnRs232cEvent and come out as Received, ReadError or PortLost.
 * lostReported_ holds a loss to one report per opening, and awaitingDevice_ lets ReopenWhenBack
 * retry from the owner's timer.
 */
#include "platform/SerialLine.h"

#include <utility>

namespace platform {

SerialLine::SerialLine(const SerialBackendFactory& factory, int txTimeOutMs, QObject* parent)
    : QObject(parent), usb_(factory(), PortKind::UsbAdapter), rs232c_(factory(), PortKind::Serial) {
    rs232c_.TxTimeOut = txTimeOutMs;
    // The "USB" control raises its event as soon as a character waits and hands over one per read
    // unless the owner reads it whole.
    usb_.RThreshold = 1;
    usb_.InputLen = 1;
    connect(&usb_, &MSComm::OnComm, this, &SerialLine::OnUsbEvent);
    connect(&rs232c_, &DUZave6::OnComm, this, &SerialLine::OnRs232cEvent);
}

SerialLine::~SerialLine() = default;

bool SerialLine::Configure(const LinePort& port) {
    // A wait belongs to one exact port: setting the same port again keeps it, while going from
    // 9600 to 19200 baud ends it.
    if (port.rs232c != port_.rs232c || port.number != port_.number || port.baud != port_.baud)
        awaitingDevice_ = false;
    port_ = port;
    rs232c_.PortNumber = port.number;
    rs232c_.BaudRate = port.baud;
    rs232c_.HandShaking = 2; // RTS switched by the program
    rs232c_.DataLen = 8;
    rs232c_.ParityBit = 2;  // even
    rs232c_.StopBitLen = 0; // one stop bit
    rs232c_.ReceiveReqSize = 1;
    rs232c_.CommError = 0;
    rs232c_.setRTSEnable(1);
    usb_.setCommPort(port.number);
    // For 9600 baud the text is "9600,e,8,1"; the "USB" control's verdict on it stands for both
    // controls.
    return usb_.setSettings(QStringLiteral("%1,e,8,1").arg(port.baud)) == 0;
}

OpenResult SerialLine::Open(const LinePort& port) {
    Close();
    ++receiveEpoch_;
    if (!Configure(port)) {
        lastOpenResult_ = OpenResult::OtherError;
    } else if (port.rs232c) {
        rs232c_.PortOpen();
        lastOpenResult_ = rs232c_.LastOpenResult();
    } else {
        usb_.setPortOpen(true);
        lastOpenResult_ = usb_.LastOpenResult();
    }
    // After a failed opening the flag stays true, so a later failure event is not reported as a
    // loss.
    lostReported_ = lastOpenResult_ != OpenResult::Opened;
    return lastOpenResult_;
}

bool SerialLine::ReopenWhenBack() {
    if (!awaitingDevice_) return false;
    if (Open(port_) == OpenResult::Opened) return true;
    // Open went through Close, which ended the wait; it is set again so that the next tick
    // retries.
    awaitingDevice_ = true;
    return false;
}

void SerialLine::Close() {
    ++receiveEpoch_;
    awaitingDevice_ = false;
    // Set before the ports close, so a loss event raised while closing is not reported.
    lostReported_ = true;
    if (usb_.PortOpen()) usb_.setPortOpen(false);
    rs232c_.PortClose();
}

bool SerialLine::IsOpen() const {
    return port_.rs232c ? rs232c_.IsOpen() : usb_.PortOpen();
}

QString SerialLine::DevicePath() const {
    return port_.rs232c ? rs232c_.DevicePath() : usb_.DevicePath();
}

bool SerialLine::Send(const QByteArray& frame) {
    if (!port_.rs232c) return usb_.Output(frame) == 0;
    rs232c_.setRTSEnable(1);
    // These calls report success as non-zero, unlike Output above; the chain stops at the first
    // one that fails.
    if (rs232c_.SendSpoolClear() != 0 && rs232c_.SendPutByte(frame, int(frame.size())) != 0 &&
        rs232c_.SendSpoolSize() != 0 && rs232c_.SendStart() != 0)
        return true;
    // Nothing went out: the bus is not held for it.
    rs232c_.setRTSEnable(0);
    return false;
}

void SerialLine::EndRtsWindow() {
    if (!port_.rs232c) return;
    rs232c_.SendSpoolClear();
    rs232c_.setRTSEnable(0);
}

QByteArray SerialLine::TakeReceived() {
    if (!port_.rs232c) return usb_.Input();
    QByteArray received;
    rs232c_.ReceiveGetByte(received, rs232c_.ReceiveSpoolSize());
    return received;
}

void SerialLine::DiscardReceived() {
    ++receiveEpoch_;
    usb_.ClearInBuffer();
    rs232c_.ReceiveSpoolClear();
}

void SerialLine::DropBytesBehindFrame() {
    if (port_.rs232c) rs232c_.ReceiveSpoolClear();
}

void SerialLine::OnUsbEvent() {
    if (usb_.CommEvent() == MSComm::comEventPortLost) {
        ++receiveEpoch_;
        return ReportLost();
    }
    if (usb_.CommEvent() == MSComm::comEvReceive && !port_.rs232c) emit Received();
}

void SerialLine::OnRs232cEvent() {
    // Reading the error also clears it, so the next event does not take it for a new one.
    const int error = std::exchange(rs232c_.CommError, 0);
    if (error == DUZave6::kErrorPortLost) {
        ++receiveEpoch_;
        rs232c_.ReceiveSpoolClear();
        return ReportLost();
    }
    if (error != 0) {
        emit ReadError(rs232c_.ReceiveSpoolClear() != 0);
        return;
    }
    if (port_.rs232c) emit Received();
}

void SerialLine::ReportLost() {
    if (lostReported_) return;
    // Both flags are set before the signal, so a slot that calls Close ends the wait for good.
    lostReported_ = true;
    awaitingDevice_ = true;
    emit PortLost();
}

} // namespace platform
