// The soak of Torvex106: Read Servo and Write Servo of the parameter, point and command tables, run
// one after the other for a while against the simulated drive through a line that damages, loses
// and repeats reply bytes and now and then puts a frame from another axis before an answer, while
// the user clicks Alarm Reset, History Clear and the torque-peak reset at random moments and chooses
// another axis now and then; now and then a capture whose trigger waits was started before the
// transfer (during one, the busy dialog stands in front of the capture's Run). After each
// transfer the table (a read) or the drive (a write) is compared with what it should hold: a read
// that ends short must have told the user and left the table as it was; a write must leave marked
// what it did not write, and tell. Run it by hand with a seed and a duration; it prints its
// figures and every finding, and never asserts.
#include "bench/RealPortServices.h"
#include "bench/SoakDrive.h"
#include "bench/SoakUser.h"
#include "gen1/link/CommSettings.h"
#include "gen1/program/MDIParent.h"
#include "gen1/program/Program.h"
#include "gen1/protocol/PointRowRules.h"
#include "gen1/windows/AlarmMon.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ComTbl.h"
#include "gen1/windows/HMon.h"
#include "gen1/windows/PointTbl.h"
#include "gen1/windows/PrmTbl.h"
#include "platform/SettingsStore.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kDriveAxis = 0;
constexpr int kOtherAxis = 1;
constexpr int kRecoveryMs = 30000;
constexpr int kComHiddenCell = 20;

enum class Table { Parameters, Points, Commands };

struct TableOf {
    QString name;
    const char* dump; // what the drive's dump calls it
};

TableOf Describe(Table table) {
    switch (table) {
    case Table::Parameters:
        return {QStringLiteral("parameters"), "parameters"};
    case Table::Points:
        return {QStringLiteral("points"), "points"};
    case Table::Commands:
        return {QStringLiteral("command table"), "commands"};
    }
    return {};
}

class Torvex106Soak {
public:
    explicit Torvex106Soak(const soak::Options& options)
        : options_(options), random_(options.seed), boxes_(random_), settings_(settingsFolder_.path()),
          drive_(1, ports_.path(), 1, kDriveAxis) {}

    int run() {
        if (!drive_.waitUntilReady()) return fail("the simulated drive did not start");
        for (const QByteArray& command : soak::LineFaultCommands(options_))
            drive_.send(command);
        platform::Services services = bench::RealPortServices(boxes_);
        services.settings = &settings_;
        services.programFolder = programFolder_.path();
        program_ = std::make_unique<torvex106::Program>(services);
        program_->Start();
        if (!bench::WaitUntil([&] { return m().link.RomVersion != 0 && ready(); }, kRecoveryMs))
            return fail("the program did not reach the drive");
        const torvex106::Forms& f = program_->forms();
        const QString axis = QString::number(kDriveAxis);
        user_.emplace(
            random_, drive_,
            std::vector<soak::UserCommand>{
                {"Alarm Reset", [&f] { return soak::Click(f.alarmMon->CommandALM[0]); }, axis + "AR"},
                {"History Clear", [&f] { return soak::Click(f.alarmMon->CommandALM[1]); }, axis + "HC"},
                {"torque-peak reset", [&f] { return soak::Click(f.comConsole->CmdButton[31]); },
                 axis + "QP"}},
            [this](bool away) { chooseAxis(away); });
        QElapsedTimer clock;
        clock.start();
        bool going = true;
        for (int number = 1; going && !clock.hasExpired(qint64(options_.durationS) * 1000); ++number) {
            const auto table = Table(std::uniform_int_distribution<int>(0, 2)(random_));
            const bool write = std::uniform_int_distribution<int>(0, 1)(random_) == 1 &&
                               window(table).Command[2]->isEnabled();
            going = runOne(number, table, write);
        }
        figures_.print("Torvex106", options_, clock.nsecsElapsed() / 1e9, soak::LineFaultFigures(drive_),
                       boxes_);
        return 0;
    }

private:
    torvex106::Module& m() { return program_->module(); }
    bool ready() { return program_->forms().pointTbl->Command[3]->isEnabled(); }
    int fail(const char* what) {
        std::fprintf(stderr, "Torvex106 soak: %s\n", what);
        return 1;
    }
    torvex106::TableCommandWindow& window(Table table) {
        const torvex106::Forms& f = program_->forms();
        if (table == Table::Parameters) return *f.prmTbl;
        if (table == Table::Points) return *f.pointTbl;
        return *f.comTbl;
    }
    torvex106::TableTransferState& transfer(Table table) {
        return table == Table::Parameters ? m().PrmXfer : table == Table::Points ? m().PtblXfer : m().ComXfer;
    }

    // The trigger waits (for a move the user would start); the capture is cancelled after the transfer.
    bool startCapture() {
        if (m().wave.CaptureState != torvex106::CaptureIdle || !program_->forms().hMon->CmdRun->isEnabled())
            return false;
        drive_.send("trigger off");
        return soak::Click(program_->forms().hMon->CmdRun);
    }
    void endCapture() {
        if (m().wave.CaptureState != torvex106::CaptureIdle) program_->forms().hMon->CmdCancel_Click();
        bench::WaitUntil([&] { return m().wave.CaptureState == torvex106::CaptureIdle; }, 5000);
        drive_.send("trigger on");
    }

    // Another axis, typed into the communication settings and taken with OK.
    void chooseAxis(bool away) {
        torvex106::CommSettings& dialog = *program_->forms().commSettings;
        program_->forms().mdiParent->mnuSystemItem[0]->trigger();
        dialog.TextAxisNum->setText(QString::number(away ? kOtherAxis : kDriveAxis));
        dialog.Command_Click(0);
        if (away) figures_.axisChange();
    }

    // Runs one transfer and judges how it ended; false when the program cannot go on.
    bool runOne(int number, Table table, bool write) {
        const QString kind =
            (write ? QStringLiteral("Write Servo of the ") : QStringLiteral("Read Servo of the ")) +
            Describe(table).name;
        const int toldBefore = boxes_.told(), retriedBefore = boxes_.retried();
        const std::vector<std::int32_t> before = shown(table);
        // Now and then the user has started a capture whose trigger waits before clicking.
        if (std::uniform_int_distribution<int>(0, 5)(random_) == 0 && startCapture() &&
            bench::WaitUntil([&] { return m().wave.CaptureState == torvex106::CaptureTriggerWaiting; }, 5000))
            figures_.tally(QStringLiteral("transfers clicked while a capture waited for its trigger"));
        std::vector<int> edited;
        if (write) edited = edit(table);
        if (!soak::Click(window(table).Command[write ? 2 : 3])) {
            figures_.notClickable(kind);
            endCapture();
            bench::RunEventsFor(100);
            return true;
        }
        const auto ended = [&] { return !transfer(table).Busy && ready(); };
        if (!user_->runUntil(ended, options_.limitS * 1000)) {
            figures_.transfer(
                number, kind, soak::Ending::Stuck,
                soak::Outcome::Unseen(
                    QStringLiteral("still running after %1 s, %2 boxes answered Retry meanwhile%3")
                        .arg(options_.limitS)
                        .arg(boxes_.retried() - retriedBefore)
                        .arg(m().wave.CaptureState != torvex106::CaptureIdle
                                 ? QStringLiteral(", a capture waiting for its trigger")
                                 : QString())));
            // What a user could do then: start the move that fires the trigger.
            endCapture();
            if (!bench::WaitUntil(ended, kRecoveryMs)) return false;
            endCaptureAndJudgeCommands(number);
            return true;
        }
        const auto held = soak::DriveHolds(drive_, Describe(table).dump);
        const soak::Outcome outcome =
            write ? judgeWrite(table, edited, held) : judgeRead(table, before, held);
        figures_.transfer(number, kind,
                          soak::Judge(outcome, boxes_.told() > toldBefore, user_->changedAxis()), outcome);
        endCaptureAndJudgeCommands(number);
        return true;
    }
    void endCaptureAndJudgeCommands(int number) {
        endCapture();
        user_->judgeCommands(figures_, number);
    }

    // The table as the program holds it, in the drive's order (StateDump): parameters; mode,
    // position, velocity and acceleration entries and wait of each point; velocities, acceleration
    // times 0-10 and torques 0-7.
    std::vector<std::int32_t> shown(Table table) {
        std::vector<std::int32_t> values;
        if (table == Table::Parameters) {
            values.assign(m().params.ParamValue.begin(), m().params.ParamValue.end());
        } else if (table == Table::Points) {
            for (int p = 0; p < torvex106::kPointCount; ++p) {
                const torvex106::PointRow& row = m().points.PointRows[std::size_t(p)];
                values.insert(values.end(), {row.PosTor + 8 * row.AbsInc + 16 * row.NextStart, row.Position,
                                             row.Velocity, row.AccConst, row.WaitTime});
            }
        } else {
            const torvex106::ComTable& com = m().com;
            values.insert(values.end(), com.ComVelocity.begin(), com.ComVelocity.begin() + 10);
            values.insert(values.end(), com.ComAtc.begin(), com.ComAtc.end());
            values.insert(values.end(), com.ComTorque.begin(), com.ComTorque.end());
        }
        return values;
    }

    // Which of the table's values a read compares: all but the hidden acceleration time 10 and the
    // unused torque 0, which "ca" does not carry.
    static bool ReadCarries(Table table, std::size_t i) {
        return table != Table::Commands || (i != 20 && i != 21);
    }

    soak::Outcome judgeRead(Table table, const std::vector<std::int32_t>& before,
                            const std::vector<std::int32_t>& held) {
        const std::vector<std::int32_t> now = shown(table);
        if (held.size() != now.size())
            return soak::Outcome::Unseen(QStringLiteral("the drive did not say what it holds"));
        soak::Outcome outcome;
        bool changed = false;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (!ReadCarries(table, i)) continue;
            changed = changed || now[i] != before[i];
            outcome.compare(int(i), now[i], held[i], false);
        }
        outcome.what = QStringLiteral("%1 values shown not the drive's (the first: value %2, %3)")
                           .arg(outcome.wrong)
                           .arg(outcome.first)
                           .arg(outcome.firstValues);
        if (outcome.wrong > 0 && changed) {
            outcome.falselyMarked = true;
            outcome.what += QStringLiteral(", shown as read");
        }
        return outcome;
    }

    soak::Outcome judgeWrite(Table table, const std::vector<int>& edited,
                             const std::vector<std::int32_t>& held) {
        const std::vector<std::int32_t> now = shown(table);
        if (held.size() != now.size())
            return soak::Outcome::Unseen(QStringLiteral("the drive did not say what it holds"));
        soak::Outcome outcome;
        int unwritten = 0, falselyWritten = -1;
        for (const int item : edited) {
            for (const std::size_t i : valuesOf(table, item)) {
                const int wrongBefore = outcome.wrong;
                outcome.compare(int(i), held[i], now[i], false);
                if (outcome.wrong == wrongBefore) continue;
                if (stillMarked(table, item))
                    ++unwritten;
                else
                    falselyWritten = item;
            }
        }
        outcome.what = QStringLiteral("%1 of %2 edited values not on the drive, %3 of them still marked (the "
                                      "first: %4)")
                           .arg(outcome.wrong)
                           .arg(edited.size())
                           .arg(unwritten)
                           .arg(outcome.firstValues);
        if (falselyWritten >= 0) {
            outcome.falselyMarked = true;
            outcome.what += QStringLiteral(", item %1 marked written").arg(falselyWritten);
        }
        return outcome;
    }

    // The places in shown() of an item a write sends: a parameter, a point's five values, a cell.
    static std::vector<std::size_t> valuesOf(Table table, int item) {
        if (table == Table::Points) {
            std::vector<std::size_t> places;
            for (int k = 0; k < 5; ++k)
                places.push_back(std::size_t(5 * item + k));
            return places;
        }
        // Cells 21-27 are torques 1-7, behind the eleven acceleration times and torque 0.
        if (table == Table::Commands && item > kComHiddenCell) return {std::size_t(item + 1)};
        return {std::size_t(item)};
    }
    bool stillMarked(Table table, int item) {
        if (table == Table::Parameters) return m().params.ParamDirty[std::size_t(item)];
        if (table == Table::Points) return m().points.PointDirty[std::size_t(item)];
        return m().com.ComDirty[std::size_t(item)];
    }

    // A few items of the table given new values inside the drive's limits and marked to write, as
    // editing their cells does. Parameters that ask before they change (0, 1, 43), the reply wait
    // and those that need a restart are left alone.
    std::vector<int> edit(Table table) {
        std::vector<int> items;
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random_);
        };
        for (int k = pick(1, 5); k > 0; --k) {
            if (table == Table::Parameters) {
                torvex106::ParameterTable& p = m().params;
                const int n = pick(2, torvex106::kUserParameterCount - 1);
                if (n == 43 || n == 44 || n == 45 || p.ParamRebootFlag[std::size_t(n)] ||
                    p.ParamMin[std::size_t(n)] >= p.ParamMax[std::size_t(n)])
                    continue;
                p.ParamValue[std::size_t(n)] = pick(p.ParamMin[std::size_t(n)], p.ParamMax[std::size_t(n)]);
                p.ParamDirty[std::size_t(n)] = true;
                items.push_back(n);
            } else if (table == Table::Points) {
                const int n = pick(0, torvex106::kPointCount - 1);
                torvex106::PointRow& row = m().points.PointRows[std::size_t(n)];
                row.PosTor = std::uint8_t(pick(0, 7));
                row.AbsInc = std::uint8_t(pick(0, 1));
                row.Position = pick(-9999999, 9999999);
                row.Velocity = std::uint8_t(pick(0, 9));
                row.AccConst = std::uint8_t(pick(0, 9));
                row.WaitTime = pick(0, 65535);
                row.NextStart = std::uint8_t(pick(0, 2));
                torvex106::PackPointMode(row);
                m().points.PointDirty[std::size_t(n)] = true;
                items.push_back(n);
            } else {
                const int cell = pick(0, torvex106::kComCellCount - 1);
                if (cell == kComHiddenCell) continue;
                torvex106::ComTable& com = m().com;
                if (cell < 10)
                    com.ComVelocity[std::size_t(cell)] = std::int16_t(pick(0, 4500));
                else if (cell < 20)
                    com.ComAtc[std::size_t(cell - 10)] = pick(1, 99999);
                else
                    com.ComTorque[std::size_t(cell - 20)] = std::int16_t(pick(0, 15000));
                com.ComDirty[std::size_t(cell)] = true;
                items.push_back(cell);
            }
        }
        std::sort(items.begin(), items.end());
        items.erase(std::unique(items.begin(), items.end()), items.end());
        return items;
    }

    soak::Options options_;
    std::mt19937 random_;
    soak::Boxes boxes_;
    QTemporaryDir programFolder_, settingsFolder_;
    platform::QtSettingsStore settings_;
    testing_support::ComLinkFolder ports_;
    testing_support::SimulatedDrive drive_;
    std::unique_ptr<torvex106::Program> program_;
    std::optional<soak::User> user_;
    soak::Figures figures_;
};

} // namespace

int main(int argc, char* argv[]) {
    return soak::RunSoak<Torvex106Soak>(argc, argv);
}
