/*
 * Shows eight alarm names beside eight history lines and posts the reset and clear commands. The
 * captions of the left column double as the name table: HistoryLine copies its texts from there,
 * so LanguageSelect has to set them before the history is rebuilt. The history codes come from the
 * module state in the context, and ShowAlarmHistory has to be called again after they change.
 */
#include "gen1/windows/AlarmMon.h"

#include "gen1/protocol/WaveAlarmDecoders.h"
#include "gen1/windows/Controls.h"
#include "gen1/windows/WindowCommand.h"
#include "platform/WinUnits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torvex106 {

namespace {
constexpr std::uint32_t kApplicationWorkspace = 0x8000000C;
}

AlarmMon::AlarmMon(Context& context)
    : Label1(MakeControls<QLabel, 2>(this, "Label1")),
      LabelNowAlarm(MakeControls<QLabel, 8>(this, "LabelNowAlarm")),
      LabelAlmHistory(MakeControls<QLabel, 8>(this, "LabelAlmHistory")),
      CommandALM(MakeControls<QPushButton, 2>(this, "CommandALM")), context_(context) {
    auto* grid = new QGridLayout;
    grid->addWidget(Label1[0], 0, 0);
    grid->addWidget(Label1[1], 0, 1);
    for (int i = 0; i < 8; ++i) {
        for (QLabel* line : {LabelNowAlarm[i], LabelAlmHistory[i]}) {
            line->setFrameShape(QFrame::Panel);
            line->setFrameShadow(QFrame::Sunken);
            line->setMargin(2);
            // Keeps QLabel from interpreting an alarm text as markup.
            line->setTextFormat(Qt::PlainText);
        }
        SetBackColor(LabelNowAlarm[i], platform::WinColor(kApplicationWorkspace));
        SetBackColor(LabelAlmHistory[i], platform::WinColor(0xFFFFFF));
        // Row 0 holds the headings, so line i goes to row i + 1.
        grid->addWidget(LabelNowAlarm[i], i + 1, 0);
        grid->addWidget(LabelAlmHistory[i], i + 1, 1);
    }
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        buttons->addWidget(CommandALM[i]);
        // The index is captured by value because the click comes long after the loop variable is
        // gone.
        connect(CommandALM[i], &QPushButton::clicked, this, [this, i] { CommandALM_Click(i); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

void AlarmMon::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1050));
    for (int i = 0; i < 2; ++i) {
        Label1[i]->setText(context_.TextIn(language, 1150 + i));
        CommandALM[i]->setText(context_.TextIn(language, 1152 + i));
    }
    QStringList names;
    for (int i = 0; i < 8; ++i) {
        // The eight names are texts 1154 to 1161, collected here to measure the room for the
        // history column.
        names << context_.TextIn(language, 1154 + i);
        LabelNowAlarm[i]->setText(names.back());
    }
    // The history column keeps the room of the widest alarm, so that an entry arriving later does
    // not take it from the present alarms.
    for (QLabel* line : LabelAlmHistory)
        ReserveRoomFor(line, names);
    // Comes last, as the history lines are copies of the names and would otherwise stay in the
    // previous language.
    ShowAlarmHistory();
}

void AlarmMon::ShowAlarmHistory() {
    for (int i = 0; i < 8; ++i)
        LabelAlmHistory[i]->setText(HistoryLine(context_.module.AlarmHistoryCodes[i]));
}

// Alarm numbers count from 1 and the labels from 0, so code 3 takes its name from
// LabelNowAlarm[2]. The IsAlarmNumber test has to come before that access, which has no range
// check of its own. A nameless code is padded to two digits.
QString AlarmMon::HistoryLine(int code) const {
    if (code == 0) return QString();
    if (IsAlarmNumber(code)) return LabelNowAlarm[code - 1]->text();
    // An alarm this program has no name for: its number, written as the names begin.
    return QStringLiteral("%1\uFF1A").arg(code, 2, 10, QChar(u'0'));
}

// Index 0 sends the reset; every other index is taken as history clear.
void AlarmMon::CommandALM_Click(int index) {
    PostWindowCommand(context_,
                      AxisCommand(context_, index == 0 ? QStringLiteral("AR") : QStringLiteral("HC")),
                      !context_.module.settings.RtMon);
}

} // namespace torvex106
