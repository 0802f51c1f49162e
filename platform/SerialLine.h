#pragma once

#include "platform/DUZave6.h"
#include "platform/MSComm.h"
#include "platform/SerialBackend.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace platform {

// Where a line goes: the connection ("RS232C", whose RTS the program switches around each frame for
// an RS-485 line, or "USB", an adapter that needs no switching), the port number of "COMn" and the
// baud rate. Parity (even), data bits (8) and stop bits (1) are the drivers' and never change.
struct LinePort {
    bool rs232c = false;
    int number = 1;
    int baud = 9600;
};

// The serial line both programs talk over. It owns the two serial controls, the "USB" one (MSComm)
// and the "RS232C" one (DUZave6), and does with them what every link does the same way: set both
// up with the line settings (input parity checking on, so a byte that fails parity reads as NUL),
// open the chosen connection's port, put a frame on the wire inside an RTS window, hand over what
// arrives, tell its owner once when an open port is lost, open it again when its device is back, and
// close. What a frame holds, when to
// send it and how long the RTS window lasts are the owner's: each program keeps its own timers.
//
// Everything runs on the user-interface thread; the signals are raised from the controls' events.
class SerialLine final : public QObject {
    Q_OBJECT
public:
    // Creates the "USB" control and then the "RS232C" control through `factory` (tests count on the
    // order). `txTimeOutMs` is the "RS232C" control's transmit time-out.
    SerialLine(const SerialBackendFactory& factory, int txTimeOutMs, QObject* parent = nullptr);
    ~SerialLine() override;

    // Sets both controls to `port` without opening either: the next Open, or a search that asks
    // for the port in use, finds it there. False when the baud rate is no rate at all.
    bool Configure(const LinePort& port);
    // Closes both ports, sets both controls to `port` and opens the chosen connection's port.
    OpenResult Open(const LinePort& port);
    // Opens the port configured last again.
    OpenResult Reopen() { return Open(port_); }
    // A port lost while open waits for its device: the owner's timer calls this on its ticks and
    // the port opens again, with the same settings, as soon as the device is back. True when it
    // opened just now. Opening, closing or setting the line to another port ends the wait.
    bool ReopenWhenBack();
    // A lost port waits for its device.
    bool AwaitingDevice() const { return awaitingDevice_; }
    // Closes both ports. Not a loss: nothing is reported.
    void Close();
    // Whether the chosen connection's port is open.
    bool IsOpen() const;

    // What the line was last set to, the device the port number stands for on that connection, and
    // how the last opening went.
    const LinePort& Port() const { return port_; }
    QString DevicePath() const;
    OpenResult LastOpenResult() const { return lastOpenResult_; }

    // Puts a frame on the wire. On "RS232C", RTS rises before the first byte and stays up until
    // EndRtsWindow. False when the port did not take the frame (closed, refused): nothing went out
    // and RTS is down again, so the owner may simply try again later.
    bool Send(const QByteArray& frame);
    // Ends the RTS window: on "RS232C" whatever the control still holds to send is dropped and RTS
    // falls; on "USB" nothing happens.
    void EndRtsWindow();

    // What the receive event that raised Received brought: every waiting byte on "RS232C"; on
    // "USB" one character (its control delivers one character per event), or every waiting
    // character once the owner reads the "USB" control whole.
    QByteArray TakeReceived();
    // The "USB" control hands over every waiting character per event instead of one: an owner that
    // collects character by character anyway is woken once per chunk that arrives, not once per
    // character. An owner that acts on a received chunk only while ReceiveEpoch stays unchanged
    // drops, as the one-character reads would, what was left when the port closed or was cleared.
    void ReadUsbWhole(bool whole) { usb_.InputLen = whole ? 0 : 1; }
    // Moves whenever received bytes not yet taken are dropped: the port opens or closes, or
    // DiscardReceived.
    quint64 ReceiveEpoch() const { return receiveEpoch_; }
    // Drops every received byte not yet taken, on both controls.
    void DiscardReceived();
    // Drops what arrived behind a complete frame: the "RS232C" control's receive spool is
    // cleared; the "USB" control keeps its characters, which the next frame's STX sorts out.
    void DropBytesBehindFrame();

    // The controls themselves, for what only a test looks at.
    MSComm& UsbControl() { return usb_; }
    DUZave6& Rs232cControl() { return rs232c_; }

signals:
    // Bytes wait on the open port; TakeReceived hands them over.
    void Received();
    // The "RS232C" control reported a read error; its receive spool has been cleared (`cleared`
    // tells whether that worked). Bytes of the exchange in flight may be lost.
    void ReadError(bool cleared);
    // The open port went away (a USB adapter unplugged or re-enumerated) and is closed. Raised once
    // per opening, whichever control saw it first.
    void PortLost();

private:
    void OnUsbEvent();
    void OnRs232cEvent();
    void ReportLost();

    MSComm usb_;
    DUZave6 rs232c_;
    LinePort port_;
    OpenResult lastOpenResult_ = OpenResult::Opened;
    bool lostReported_ = true; // nothing to lose before the first opening
    bool awaitingDevice_ = false;
    quint64 receiveEpoch_ = 0;
};

} // namespace platform
