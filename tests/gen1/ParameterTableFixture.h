#pragma once

// A whole Torvex106 for the parameter table's tests, with helpers to type into its fields and to
// answer as the driver.
#include "InsideLimits.h"
#include "Torvex106Fixture.h"
#include "gen1/link/InCOMDialog.h"
#include "gen1/protocol/ParameterLimits.h"
#include "gen1/windows/FieldColors.h"
#include "gen1/windows/PrmTbl.h"
#include "gen1/windows/SprmTbl.h"
#include "platform/WinUnits.h"
#include "support/Torvex106Replies.h"

#include <QFile>
#include <algorithm>
#include <array>

class ParameterTableFixture : public Torvex106Fixture {
protected:
    // On-line on axis 0; the real-time monitor off unless asked for, so that a window's command
    // goes out at once. The first poll has been answered (and, with the monitor on, the version,
    // after which the idle tick's poll is on its way).
    void startOnline(bool realTimeMonitor = false, bool rs232c = false) {
        store("COMSetting", "RtMon", realTimeMonitor ? "True" : "False");
        if (rs232c) store("COMSetting", "USB-RS232C", "True");
        start();
        reply(MonitorText(0));
        if (realTimeMonitor) {
            reply("0PR0000006E");
            tick(2);
        }
        clearSent();
    }
    void startOffline() {
        store("COMSetting", "Online", "False");
        start();
        clearSent();
    }

    torvex106::PrmTbl& prm() { return *f().prmTbl; }
    torvex106::SprmTbl& sprm() { return *f().sprmTbl; }

    // Types `text` into the field of user parameter n and leaves it.
    void type(int n, const QString& text) {
        prm().TxtPrm[n]->setText(text);
        prm().TxtPrm_LostFocus(n);
    }
    QString field(int n) { return prm().TxtPrm[n]->text(); }
    QColor color(int n) { return torvex106::FieldColor(prm().TxtPrm[n]); }
    bool dirty(int n) { return m().params.ParamDirty[n]; }
    std::int32_t value(int n) { return m().params.ParamValue[n]; }
    bool busyShown() { return !f().inComDialog->isHidden(); }

    // A "pa" reply text of axis 0 with these values.
    static QString AllParametersText(const std::array<std::int32_t, 120>& values) {
        return testing_support::ParametersReplyText([&values](int n) { return values[std::size_t(n)]; });
    }
    // The driver's values in these tests: parameter n holds n, or the limit of its range nearest
    // to n.
    static std::array<std::int32_t, 120> DriverValues() {
        std::array<std::int32_t, 120> values{};
        for (int n = 0; n < 120; ++n)
            values[n] = InsideParameterLimits(n, n);
        return values;
    }

    // A file in the test's folder.
    QString filePath(const QString& name) { return env.folder.filePath(name); }
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray ParameterFile(const QByteArray& header, const std::vector<std::int32_t>& values) {
        QByteArray bytes = header + "\r\n";
        for (std::int32_t v : values)
            bytes += QByteArray::number(v) + "\r\n";
        return bytes;
    }

    static QColor Changed() { return platform::WinColor(torvex106::kChangedFieldColor); }
    static QColor FromFile() { return platform::WinColor(torvex106::kFromFileFieldColor); }
    static QColor White() { return platform::WinColor(0xFFFFFF); }
};
