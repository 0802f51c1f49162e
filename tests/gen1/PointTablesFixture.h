#pragma once

// Torvex106 linked to a driver on axis 0 with the real-time monitor off, so that the table
// windows send at once, and the replies and files of the point and command tables.
#include "Torvex106Fixture.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/TableCells.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

class PointTablesFixture : public Torvex106Fixture {
protected:
    void startLinked() {
        store("COMSetting", "RtMon", "False");
        start();
        reply(MonitorText(0));
        reply("0PR0000006E");
        clearSent();
    }

    torvex106::PointTbl& points() { return *f().pointTbl; }
    torvex106::ComTbl& com() { return *f().comTbl; }
    bool busyShown() { return f().inComDialog->isVisible(); }
    bool unlocked() { return points().Command[3]->isEnabled(); }

    // Types `text` into a box and leaves it.
    void type(QLineEdit* box, const QString& text) {
        box->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    }
    // A row-stepping key pressed in a box.
    void press(QLineEdit* box, int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &event);
    }

    QString path(const QString& name) const { return folder_.filePath(name); }
    // A table file: the header and the value lines, each ended by CR LF.
    static QByteArray tableFile(const QString& header, const QStringList& valueLines) {
        return (QStringList{header} + valueLines).join("\r\n").toLatin1() + "\r\n";
    }
    // "Read File" of a table window on a file holding `bytes`.
    void readFile(torvex106::TableWindow& window, const QByteArray& bytes) {
        writeFile(path("in.table"), bytes);
        env.dialogs.answer(path("in.table"));
        window.Command_Click(1);
    }
    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

private:
    QTemporaryDir folder_;
};

// One point row as the driver sends it: 23 characters.
inline QString PointRowReplyText(int mode, std::int32_t position, int velocity, int accel, int wait) {
    return QStringLiteral("%1;%2;%3;%4;%5;")
        .arg(mode & 0xFFFF, 4, 16, QChar(u'0'))
        .arg(std::uint32_t(position), 8, 16, QChar(u'0'))
        .arg(velocity, 1, 16)
        .arg(accel, 1, 16)
        .arg(wait & 0xFFFF, 4, 16, QChar(u'0'))
        .toUpper();
}

// "ta" of axis 0: point p with mode p mod 64, position 1000 x (p - 32), velocity p mod 10,
// acceleration (p + 1) mod 10 and wait 100 x p.
inline QString AllPointsReplyText() {
    QString text = QStringLiteral("0ta");
    for (int p = 0; p < torvex106::kPointCount; ++p)
        text += PointRowReplyText(p, 1000 * (p - 32), p % 10, (p + 1) % 10, 100 * p);
    return text;
}

// "ca" of axis 0: velocities 100 x (i + 1), acceleration times 10 x (i + 1), torque entry 0 0xBEEF
// (never read) and torques 1000 x i.
inline QString AllComTableReplyText() {
    QString text = QStringLiteral("0ca");
    const auto field = [&](int value, int digits) {
        text += QStringLiteral("%1;").arg(value, digits, 16, QChar(u'0')).toUpper();
    };
    for (int i = 0; i < 10; ++i)
        field(100 * (i + 1), 4);
    for (int i = 0; i < 10; ++i)
        field(10 * (i + 1), 8);
    for (int i = 0; i < 8; ++i)
        field(i == 0 ? 0xBEEF : 1000 * i, 4);
    return text;
}
