/*
 * Opens a pseudo-terminal pair and moves bytes through its master side. open() fills master_,
 * slavePath_ and slaveKeeper_, close() resets them, and renew() runs the two in turn. The master
 * is non-blocking, so write() and read() do their waiting in poll(), and readUntil() is built from
 * repeated short reads.
 */
#include "tools/pty/PseudoTerminal.h"

#include <QElapsedTimer>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace pty {

PseudoTerminal::PseudoTerminal() {
    open();
}

void PseudoTerminal::open() {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (master_ < 0) return;
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        ::close(master_);
        master_ = -1;
        return;
    }
    slavePath_ = QString::fromLocal8Bit(::ptsname(master_));
    slaveKeeper_ = ::open(slavePath_.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (slaveKeeper_ >= 0) {
        // A new terminal starts with echo and line editing on, which would send replies back to
        // the master and hold input until a newline.
        termios raw{};
        if (::tcgetattr(slaveKeeper_, &raw) == 0) {
            ::cfmakeraw(&raw);
            ::tcsetattr(slaveKeeper_, TCSANOW, &raw);
        }
    }
}

PseudoTerminal::~PseudoTerminal() {
    close();
}

void PseudoTerminal::close() {
    if (slaveKeeper_ >= 0) ::close(slaveKeeper_);
    if (master_ >= 0) ::close(master_);
    // Reset so that an open() failing in renew() leaves no stale descriptor for the destructor to
    // close again.
    slaveKeeper_ = master_ = -1;
    slavePath_.clear();
}

void PseudoTerminal::renew() {
    close();
    open();
}

bool PseudoTerminal::linkAs(const QString& linkPath) const {
    // symlink() fails if the path already exists.
    QFile::remove(linkPath);
    return ::symlink(slavePath_.toLocal8Bit().constData(), linkPath.toLocal8Bit().constData()) == 0;
}

int PseudoTerminal::lineBaud() const {
    // Asked on the device side, a pseudo-terminal reports the settings of its terminal side.
    termios settings{};
    if (::tcgetattr(master_, &settings) != 0) return 0;
    switch (::cfgetospeed(&settings)) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    default:
        return 0;
    }
}

bool PseudoTerminal::write(const QByteArray& bytes) const {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master_, bytes.constData() + done, size_t(bytes.size() - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // With the buffer full, waits up to 100 ms for room and tries again; there is no
            // overall limit, so this can block while nobody reads.
            pollfd p{master_, POLLOUT, 0};
            ::poll(&p, 1, 100);
        } else {
            return false;
        }
    }
    return true;
}

QByteArray PseudoTerminal::read(int timeoutMs) const {
    QByteArray out;
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, timeoutMs) <= 0 || !(p.revents & POLLIN)) return out;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        // An emptied queue gives -1 here; an error ends the loop the same way, keeping the bytes
        // already read.
        if (n <= 0) break;
        out.append(buffer, n);
    }
    return out;
}

QByteArray PseudoTerminal::readUntil(const std::function<bool(const QByteArray&)>& done,
                                     int timeoutMs) const {
    QByteArray out;
    QElapsedTimer clock;
    clock.start();
    while (!done(out)) {
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) break;
        // With 120 ms left this waits at most 50 ms before done() is asked again; a timeoutMs of 0
        // reads nothing.
        out += read(int(qMin<qint64>(left, 50)));
    }
    return out;
}

} // namespace pty
