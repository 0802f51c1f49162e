#pragma once

#include "platform/ComPorts.h"
#include "platform/SerialBackend.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>

namespace platform {

// The "USB" connection's serial control: a numbered port with a settings text ("9600,e,8,1"),
// an open state, one output text, input of waiting characters and a receive event.
// Operations that can fail return 0 on success or one of the error numbers below.
class MSComm : public QObject {
    Q_OBJECT
public:
    static constexpr int comEvReceive = 2;
    static constexpr int comEventPortLost = 1010; // the device went away; the port is closed
    static constexpr int comInvalidPropertyValue = 380;
    static constexpr int comInvalidPort = 8002;
    static constexpr int comPortAlreadyOpen = 8005;
    static constexpr int comPortOpenFailed = 8015;
    static constexpr int comPortNotOpen = 8018;

    explicit MSComm(std::unique_ptr<SerialBackend> backend, PortKind kind = PortKind::UsbAdapter,
                    QObject* parent = nullptr);
    ~MSComm() override;

    int CommPort() const { return commPort_; }
    void setCommPort(int port) { commPort_ = port; }
    QString Settings() const { return settings_; }
    // Accepts "baud,parity,data,stop" with optional blanks and either case; only even parity,
    // 8 data bits and 1 stop bit are offered by the drivers. Returns 380 for anything else.
    int setSettings(const QString& text);

    bool PortOpen() const;
    int setPortOpen(bool open);
    // The device the port number stands for, and how the last opening went.
    QString DevicePath() const;
    OpenResult LastOpenResult() const { return lastOpenResult_; }

    int Output(const QByteArray& text);
    // Reads up to InputLen characters (0: all waiting).
    QByteArray Input();
    int InBufferCount() const { return int(inBuffer_.size()); }
    // Drops every received character not yet read.
    void ClearInBuffer();
    int CommEvent() const { return commEvent_; }

    int InputLen = 0;
    int RThreshold = 1;

signals:
    // Raised once per receive threshold reached (with RThreshold 1 and InputLen 1: once per
    // character) and once when the device goes away.
    void OnComm();

private:
    void pullReceived();
    void deliver();

    std::unique_ptr<SerialBackend> backend_;
    PortKind kind_;
    int commPort_ = 1;
    QString settings_ = QStringLiteral("9600,e,8,1");
    int baud_ = 9600;
    int commEvent_ = 0;
    OpenResult lastOpenResult_ = OpenResult::Opened;
    QByteArray inBuffer_;
    bool delivering_ = false;
};

} // namespace platform
