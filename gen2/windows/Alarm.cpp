/*
 * Shows a column of alarm lamps beside the alarm history and queues the reset and clear commands.
 * A lamp's state lives in its palette: SetAlarmLit sets the background colour and IsAlarmLit reads
 * it back, so there is no separate flag to keep in step. Captions are looked up with the module's
 * language base, and ApplyTexts can run again after that base changes. The two buttons change no
 * lamp and no history entry themselves.
 */
#include "gen2/windows/Alarm.h"

#include "gen2/state/Requests.h"
#include "gen2/windows/MinimiseOnClose.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace torvex2 {

namespace {

const QColor kAlarmPresent(255, 0, 0);
const QColor kAlarmAbsent(128, 128, 128);

QLabel* Panel(QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMargin(1);
    return label;
}

} // namespace

Alarm::Alarm(Module& module, const platform::StringTable& texts, Windows& windows, QWidget* parent)
    : ToolWindow(QStringLiteral("0"), parent), Label1(new QLabel(this)), Label2(new QLabel(this)),
      CmdARST(new QPushButton(this)), CmdHCL(new QPushButton(this)), module_(module), windows_(windows),
      texts_(texts) {
    auto* layout = new QGridLayout(this);
    layout->setVerticalSpacing(2);
    layout->addWidget(Label1, 0, 0);
    for (int i = 0; i < kAlarmCount; ++i) {
        QLabel* lamp = Panel(this);
        // A label does not paint its palette background by default; without this the lamp colour
        // would not show.
        lamp->setAutoFillBackground(true);
        lamp->setObjectName(QStringLiteral("LblAlarm(%1)").arg(i));
        LblAlarm[std::size_t(i)] = lamp;
        // The lamp must be in LblAlarm before this call, which finds it by index.
        SetAlarmLit(i, false);
        layout->addWidget(lamp, i + 1, 0);
    }
    layout->addWidget(Label2, 0, 1);
    for (int k = 0; k < kHistoryCount; ++k) {
        QLabel* entry = Panel(this);
        entry->setObjectName(QStringLiteral("LblHist(%1)").arg(k));
        LblHist[std::size_t(k)] = entry;
        layout->addWidget(entry, k + 1, 1);
    }
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdARST);
    buttons->addWidget(CmdHCL);
    // The buttons fill the rows that the shorter history column leaves beside the alarms. This
    // needs kAlarmCount to be greater than kHistoryCount, or the row span would not be positive.
    layout->addLayout(buttons, kHistoryCount + 1, 1, kAlarmCount - kHistoryCount, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);

    connect(CmdARST, &QPushButton::clicked, this, &Alarm::CmdARST_Click);
    connect(CmdHCL, &QPushButton::clicked, this, &Alarm::CmdHCL_Click);
    ApplyTexts();
}

QString Alarm::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

void Alarm::ApplyTexts() {
    setWindowTitle(Text(3101));
    Label1->setText(Text(3102));
    Label2->setText(Text(3103));
    // Alarm names use consecutive ids from 3104. The reset caption has 3119, which leaves room for
    // 15 alarms.
    for (int i = 0; i < kAlarmCount; ++i) {
        LblAlarm[std::size_t(i)]->setText(Text(3104 + i));
        LblAlarm[std::size_t(i)]->setToolTip(Text(5023));
    }
    // A history entry shows an alarm's name: it needs the room of the longest one.
    int longestName = 0;
    // The names must be set before this, since a size hint follows the text. A later call with
    // shorter names lowers the minimum width again.
    for (const QLabel* lamp : LblAlarm)
        longestName = std::max(longestName, lamp->sizeHint().width());
    for (QLabel* entry : LblHist) {
        entry->setToolTip(Text(5024));
        entry->setMinimumWidth(longestName);
    }
    CmdARST->setText(Text(3119));
    CmdARST->setToolTip(Text(5021));
    CmdHCL->setText(Text(3120));
    CmdHCL->setToolTip(Text(5022));
}

void Alarm::SetAlarmLit(int index, bool present) {
    QLabel& lamp = *LblAlarm[std::size_t(index)];
    QPalette palette = lamp.palette();
    palette.setColor(QPalette::Window, present ? kAlarmPresent : kAlarmAbsent);
    // An unchanged state leaves the label alone, which spares a palette change and a repaint when
    // the same state is reported repeatedly.
    if (palette != lamp.palette()) lamp.setPalette(palette);
}

bool Alarm::IsAlarmLit(int index) const {
    // The colour is compared exactly, so a lamp coloured by other means than SetAlarmLit may read
    // as absent.
    return LblAlarm[std::size_t(index)]->palette().color(QPalette::Window) == kAlarmPresent;
}

// The window shows nothing of a reset that did not go; the user sees the alarm still lit.
void Alarm::CmdARST_Click() {
    windows_.postRequest(platform::RequestKind::Command, FrameCommand(module_, "ARST"), {});
}

// As with the reset, no drop handler is given. The history labels keep their entries until other
// code rewrites them.
void Alarm::CmdHCL_Click() {
    windows_.postRequest(platform::RequestKind::Command, FrameCommand(module_, "HCL"), {});
}

void Alarm::closeEvent(QCloseEvent* event) {
    MinimiseInsteadOfClosing(*this, *event);
}

} // namespace torvex2
