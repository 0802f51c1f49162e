#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

namespace pty {

// The device side of a pseudo-terminal: what a driver on the far end of a serial line sees.
// The terminal side (slavePath) is what a program opens as its serial port; a link named COMn in a
// folder of links lets the programs find it by port number.
class PseudoTerminal {
public:
    PseudoTerminal();
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool isValid() const { return master_ >= 0; }
    QString slavePath() const { return slavePath_; }
    int masterFd() const { return master_; }

    // The device goes away and a new one comes: a program holding the old terminal side finds it
    // hung up, and the new one has a terminal side of its own (link it again).
    void renew();

    // Creates (or replaces) a symbolic link at linkPath that points at the terminal side.
    bool linkAs(const QString& linkPath) const;

    // The baud rate the terminal side is set to (a pseudo-terminal keeps the rate a program sets,
    // though it sends at any speed); 0 for a rate outside the usual serial ones.
    int lineBaud() const;

    bool write(const QByteArray& bytes) const;
    // Reads what is waiting, waiting up to timeoutMs for the first byte.
    QByteArray read(int timeoutMs) const;
    // Reads until `done` accepts the bytes collected so far or timeoutMs pass; returns them.
    QByteArray readUntil(const std::function<bool(const QByteArray&)>& done, int timeoutMs) const;

private:
    void open();
    void close();

    int master_ = -1;
    int slaveKeeper_ = -1; // keeps the terminal side alive (and raw) while no program holds it
    QString slavePath_;
};

} // namespace pty
