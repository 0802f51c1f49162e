#pragma once

#include "platform/ComPorts.h"
#include "platform/SerialBackend.h"

#include <QByteArray>
#include <QObject>

#include <memory>

namespace platform {

// The "RS232C" connection's serial control, with RTS switched by the program. Methods return
// nonzero on success and 0 on failure. Bytes to send are put into a send spool and go out on
// SendStart; received bytes wait in a receive spool.
class DUZave6 : public QObject {
    Q_OBJECT
public:
    static constexpr int kErrorReceive = 1;    // a read failed
    static constexpr int kErrorPortLost = 2;   // the device went away; the port is closed

    explicit DUZave6(std::unique_ptr<SerialBackend> backend, PortKind kind = PortKind::Serial,
                     QObject* parent = nullptr);
    ~DUZave6() override;

    // Line properties; applied when the port opens (BaudRate also on an open port).
    int PortNumber = 1;
    int BaudRate = 9600;
    int DataLen = 8;
    int StopBitLen = 0;  // 0: one stop bit
    int ParityBit = 2;   // 2: even
    int HandShaking = 2; // 2: RTS switched by the program
    int ReceiveReqSize = 1;
    int TxTimeOut = 500;
    int CommError = 0;

    int RTSEnable() const { return rtsEnable_; }
    void setRTSEnable(int on);

    int PortOpen();
    int PortClose();
    bool IsOpen() const;
    // The device PortNumber stands for, and how the last opening went.
    QString DevicePath() const;
    OpenResult LastOpenResult() const { return lastOpenResult_; }

    int SendSpoolClear();
    int SendPutByte(const QByteArray& bytes, int count);
    int SendSpoolSize() const { return int(sendSpool_.size()); }
    int SendStart();

    int ReceiveSpoolSize() const { return int(receiveSpool_.size()); }
    // Moves up to `count` waiting bytes into `out`; returns the number moved.
    int ReceiveGetByte(QByteArray& out, int count);
    int ReceiveSpoolClear();

signals:
    void OnComm();

private:
    void pullReceived();
    void deliver();

    std::unique_ptr<SerialBackend> backend_;
    PortKind kind_;
    int rtsEnable_ = 0;
    OpenResult lastOpenResult_ = OpenResult::Opened;
    QByteArray sendSpool_;
    QByteArray receiveSpool_;
    bool delivering_ = false;
};

} // namespace platform
