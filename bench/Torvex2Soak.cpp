// The soak of Torvex2: its parameter read and write and its point-table read-all and write-all,
// run one after the other for a while against the simulated drive through a line that damages,
// loses and repeats reply bytes and now and then puts a frame from another axis before an answer,
// while the user clicks Alarm Reset, History Clear, TRST and FLASH at random moments and chooses
// another axis now and then. After each transfer the editor (a read) or the drive (a write) is
// compared with what it should hold: a transfer that ends short must have told the user, and
// must not leave a read marked whole. Run it by hand with a seed and a duration; it prints its
// figures and every finding, and never asserts.
#include "bench/SoakDrive.h"
#include "bench/SoakUser.h"
#include "bench/Torvex2OnLine.h"
#include "gen2/link/TitleBar.h"
#include "gen2/protocol/PrmEditRules.h"
#include "gen2/protocol/PrmValues.h"
#include "gen2/windows/Alarm.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kDriveAxis = 1;
constexpr int kOtherAxis = 2;
constexpr int kIdentifyLimitMs = 60000;

enum class Transfer { ParamRead, ParamWrite, PointRead, PointWrite };

QString NameOf(Transfer transfer) {
    switch (transfer) {
    case Transfer::ParamRead:
        return QStringLiteral("parameter read");
    case Transfer::ParamWrite:
        return QStringLiteral("parameter write");
    case Transfer::PointRead:
        return QStringLiteral("read all points");
    case Transfer::PointWrite:
        return QStringLiteral("write all points");
    }
    return {};
}

class Torvex2Soak {
public:
    explicit Torvex2Soak(const soak::Options& options)
        : options_(options), random_(options.seed), boxes_(random_), line_({.axis = kDriveAxis}, &boxes_) {}

    int run() {
        if (!line_.start(soak::LineFaultCommands(options_))) return 1;
        torvex2::Windows& w = line_.program().windows();
        const QString address = QStringLiteral("0%1;").arg(kDriveAxis);
        user_.emplace(random_, drive(),
                      std::vector<soak::UserCommand>{
                          {"Alarm Reset", [&w] { return soak::Click(w.alarm->CmdARST); }, address + "ARST"},
                          {"History Clear", [&w] { return soak::Click(w.alarm->CmdHCL); }, address + "HCL"},
                          {"TRST", [&w] { return soak::Click(w.mon2->Monitor.CmdTRST); }, address + "TRST"},
                          {"FLASH", [&w] { return soak::Click(w.tblWrit->CmdFlash); }, address + "FLASH"}},
                      [this](bool away) { chooseAxis(away); });
        QElapsedTimer clock;
        clock.start();
        bool stuck = false;
        for (int number = 1; !stuck && !clock.hasExpired(qint64(options_.durationS) * 1000); ++number) {
            // As a user would after a failure: the drive is identified again first.
            if (!bench::WaitUntil([&] { return module().Drive.Identified; }, kIdentifyLimitMs)) {
                figures_.transfer(
                    number, QStringLiteral("identification"), soak::Ending::Stuck,
                    soak::Outcome::Unseen(QStringLiteral("the drive was not identified again")));
                break;
            }
            stuck = !runOne(number, pick());
        }
        figures_.print("Torvex2", options_, clock.nsecsElapsed() / 1e9, soak::LineFaultFigures(drive()),
                       boxes_);
        return 0;
    }

private:
    torvex2::Module& module() { return line_.program().module(); }
    torvex2::Prm_Writ& prm() { return *line_.program().windows().prmWrit; }
    torvex2::Tbl_Writ& points() { return *line_.program().windows().tblWrit; }
    testing_support::SimulatedDrive& drive() { return line_.rig.drive; }

    // A transfer at random; a write whose button is off (no whole read yet) becomes its read.
    Transfer pick() {
        const auto transfer = Transfer(std::uniform_int_distribution<int>(0, 3)(random_));
        if (transfer == Transfer::ParamWrite && !prm().CmdRW[1]->isEnabled()) return Transfer::ParamRead;
        if (transfer == Transfer::PointWrite && !points().CmdRW[1]->isEnabled()) return Transfer::PointRead;
        return transfer;
    }

    void chooseAxis(bool away) {
        torvex2::TitleBar& title = *line_.program().windows().titleBar;
        title.LblAxis_Click();
        title.CmbAxis->setCurrentIndex(away ? kOtherAxis : kDriveAxis);
        title.CmbAxis_KeyDown(13);
        if (away) figures_.axisChange();
    }

    // Runs one transfer and judges how it ended; false when it did not end.
    bool runOne(int number, Transfer transfer) {
        const int toldBefore = boxes_.told(), retriedBefore = boxes_.retried();
        QAbstractButton* button = transfer == Transfer::ParamRead    ? prm().CmdRW[0]
                                  : transfer == Transfer::ParamWrite ? prm().CmdRW[1]
                                  : transfer == Transfer::PointRead  ? points().CmdRW[0]
                                                                     : points().CmdRW[1];
        if (!button->isEnabled()) {
            figures_.notClickable(NameOf(transfer));
            bench::RunEventsFor(100);
            return true;
        }
        std::vector<std::int32_t> expected;
        if (transfer == Transfer::ParamWrite) expected = editParameters();
        if (transfer == Transfer::PointWrite) editPoints();
        button->click();
        if (transfer == Transfer::PointWrite)
            expected = module().Points.PointData; // as the click stored the grid
        const bool parameters = transfer == Transfer::ParamRead || transfer == Transfer::ParamWrite;
        const auto ended = [&] {
            return parameters ? module().Transfer.ParamXfer == 0 : module().Transfer.XferMode == 0;
        };
        if (!user_->runUntil(ended, options_.limitS * 1000)) {
            figures_.transfer(
                number, NameOf(transfer), soak::Ending::Stuck,
                soak::Outcome::Unseen(
                    QStringLiteral("still running after %1 s, %2 boxes answered Retry meanwhile")
                        .arg(options_.limitS)
                        .arg(boxes_.retried() - retriedBefore)));
            return false;
        }
        const soak::Outcome outcome = judge(transfer, expected);
        figures_.transfer(number, NameOf(transfer),
                          soak::Judge(outcome, boxes_.told() > toldBefore, user_->changedAxis()), outcome);
        user_->judgeCommands(figures_, number);
        return true;
    }

    soak::Outcome judge(Transfer transfer, const std::vector<std::int32_t>& expected) {
        soak::Outcome outcome;
        const bool parameters = transfer == Transfer::ParamRead || transfer == Transfer::ParamWrite;
        const auto held = soak::DriveHolds(drive(), parameters ? "parameters" : "points");
        const std::size_t count = parameters ? torvex2::kUserParamCount : module().Points.PointData.size();
        if (held.size() < count)
            return soak::Outcome::Unseen(QStringLiteral("the drive did not say what it holds"));
        for (std::size_t i = 0; i < count; ++i) {
            if (transfer == Transfer::ParamRead)
                outcome.compare(int(i), torvex2::PrmTextValue(int(i), prm().TxtPrm[i]->text()), held[i],
                                true);
            else if (transfer == Transfer::PointRead)
                outcome.compare(int(i), module().Points.PointData[i], held[i], true);
            else
                outcome.compare(int(i), held[i], expected[i], false);
        }
        const char* what = transfer == Transfer::ParamRead    ? "parameters shown not the drive's"
                           : transfer == Transfer::ParamWrite ? "parameters on the drive not as written"
                           : transfer == Transfer::PointRead  ? "words shown not the drive's"
                                                              : "words on the drive not as written";
        const int item = parameters ? outcome.first : outcome.first / torvex2::PointBuffer::kWordsPerPoint;
        outcome.what = QStringLiteral("%1 %2 (the first: %3 %4, %5)")
                           .arg(outcome.wrong)
                           .arg(QLatin1String(what), QLatin1String(parameters ? "parameter" : "point"))
                           .arg(item)
                           .arg(outcome.firstValues);
        const std::uint8_t wholeRead = parameters ? 0x02 : 0x01;
        const bool read = transfer == Transfer::ParamRead || transfer == Transfer::PointRead;
        if (read && outcome.wrong > 0 && (module().Transfer.ReadOkFlags & wholeRead) != 0) {
            outcome.falselyMarked = true;
            outcome.what += QStringLiteral(", yet marked read whole");
        }
        return outcome;
    }

    // Some user parameters (not the axis number) typed anew, as the editor takes them on leaving
    // each field; the values the whole user block should then hold.
    std::vector<std::int32_t> editParameters() {
        const int changes = std::uniform_int_distribution<int>(1, 6)(random_);
        for (int k = 0; k < changes; ++k) {
            const int n = std::uniform_int_distribution<int>(1, torvex2::kUserParamCount - 1)(random_);
            const int typed = std::uniform_int_distribution<int>(-200000, 200000)(random_);
            const QString text = torvex2::IsHexParam(n) ? QString::number(std::abs(typed), 16).toUpper()
                                                        : QString::number(typed);
            prm().TxtPrm[n]->setText(torvex2::LeftPrmFieldText(n, text, line_.program().texts()));
        }
        std::vector<std::int32_t> values;
        for (int n = 0; n < torvex2::kUserParamCount; ++n)
            values.push_back(torvex2::PrmTextValue(n, prm().TxtPrm[n]->text()));
        return values;
    }

    // The table's points moved round by a few places, shown on the grid as if typed there.
    void editPoints() {
        std::vector<std::int32_t>& data = module().Points.PointData;
        const int by = std::uniform_int_distribution<int>(1, torvex2::PointBuffer::kPoints - 1)(random_);
        std::rotate(data.begin(), data.begin() + by * torvex2::PointBuffer::kWordsPerPoint, data.end());
        points().ShowPointPage();
    }

    soak::Options options_;
    std::mt19937 random_;
    soak::Boxes boxes_;
    bench::Torvex2OnLine line_;
    std::optional<soak::User> user_;
    soak::Figures figures_;
};

} // namespace

int main(int argc, char* argv[]) {
    return soak::RunSoak<Torvex2Soak>(argc, argv);
}
