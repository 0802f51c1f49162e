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
            line->setTextFormat(Qt::PlainText);
        }
        SetBackColor(LabelNowAlarm[i], platform::WinColor(kApplicationWorkspace));
        SetBackColor(LabelAlmHistory[i], platform::WinColor(0xFFFFFF));
        grid->addWidget(LabelNowAlarm[i], i + 1, 0);
        grid->addWidget(LabelAlmHistory[i], i + 1, 1);
    }
    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        buttons->addWidget(CommandALM[i]);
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
    for (int i = 0; i < 8; ++i)
        LabelNowAlarm[i]->setText(context_.TextIn(language, 1154 + i));
    ShowAlarmHistory();
}

void AlarmMon::ShowAlarmHistory() {
    for (int i = 0; i < 8; ++i) {
        const int code = context_.module.AlarmHistoryCodes[i];
        LabelAlmHistory[i]->setText(IsAlarmNumber(code) ? LabelNowAlarm[code - 1]->text() : QString());
    }
}

void AlarmMon::CommandALM_Click(int index) {
    SendOrQueueCommand(context_,
                       AxisCommand(context_, index == 0 ? QStringLiteral("AR") : QStringLiteral("HC")));
}

} // namespace torvex106
