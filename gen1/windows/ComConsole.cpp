/*
 * Turns button clicks and freely typed text into driver commands, which both leave through
 * PostCommand. A button's argument is checked in its box before the command is composed, while
 * free text is tested as a whole. The event filter adds what clicks cannot deliver: the check when
 * an argument box loses focus, and a hidden mouse gesture that shows the send button or switches
 * the echo of read commands. Buttons are known by index throughout, so their order must agree in
 * the place table, the command table and the text numbers.
 */
#include "gen1/windows/ComConsole.h"

#include "gen1/windows/Controls.h"
#include "gen1/windows/WindowCommand.h"
#include "platform/MessageBoxes.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace torvex106 {

namespace {

// Where each button sits: its frame and its place in the frame's grid.
struct ButtonPlace {
    // Counted from 1, so LayOut subtracts 1 to find the frame's grid.
    int frame; // 1 to 4
    int row;
    int column;
};

// Frame 1 holds the run commands, frame 2 the rest with the argument boxes beside "SetPoint",
// "NeWpos" and "TqSel" (column 1), frame 3 jog and step, frame 4 velocity control with its box.
constexpr std::array<ButtonPlace, kConsoleButtonCount> kPlaces{{
    {2, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {2, 1, 0}, {1, 2, 0}, {1, 2, 1}, {1, 3, 0}, {1, 3, 1},
    {1, 4, 0}, {1, 4, 1}, {2, 2, 0}, {2, 2, 2}, {2, 0, 2}, {2, 1, 2}, {2, 4, 0}, {2, 4, 2}, {2, 3, 0},
    {4, 0, 0}, {4, 0, 1}, {4, 1, 0}, {4, 2, 0}, {4, 2, 1}, {3, 0, 0}, {3, 0, 1}, {3, 0, 2}, {3, 1, 0},
    {3, 1, 1}, {3, 2, 0}, {3, 2, 1}, {2, 3, 2}, {2, 5, 0}, {2, 6, 0}, {2, 6, 2}, {2, 5, 2},
}};

// The argument box beside its button, at the same row one column on.
constexpr std::array<int, kConsoleArgumentCount> kArgumentButton{4, 11, 17, 20};

} // namespace

// The mask leaves out other modifiers, such as the keypad flag, so they do not spoil the gesture.
// Comparing with `held` demands all three keys: Shift and Ctrl without Alt is not enough.
bool IsServiceGesture(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return button == Qt::RightButton && (modifiers & held) == held;
}

ComConsole::ComConsole(Context& context)
    : ComText(MakeControls<QLineEdit, 2>(this, "ComText")), Label1(MakeControls<QLabel, 2>(this, "Label1")),
      CmdButton(MakeControls<QPushButton, kButtonCount>(this, "CmdButton")),
      TxtNum(MakeControls<QLineEdit, kConsoleArgumentCount>(this, "TxtNum")),
      CommandSend(new QPushButton(this)), Frame1(new QGroupBox(this)), Frame2(new QGroupBox(this)),
      Frame3(new QGroupBox(this)), Frame4(new QGroupBox(this)), context_(context) {
    ComText[1]->setReadOnly(true);
    CommandSend->setObjectName(QStringLiteral("CommandSend"));
    // Stays out of sight until the gesture on button 30 shows it.
    CommandSend->hide();
    for (int i = 0; i < kConsoleArgumentCount; ++i) {
        TxtNum[i]->setText(QStringLiteral("0"));
        TxtNum[i]->setMaxLength(kConsoleArguments[i].maxLength);
        // Room for the longest number the box takes, sign included, and no more.
        const int digits = kConsoleArguments[i].maxLength + 2;
        // A maxLength of 6, for example, gives the width of eight zeros in the box's own font plus
        // 12 pixels.
        TxtNum[i]->setMaximumWidth(TxtNum[i]->fontMetrics().horizontalAdvance(QString(digits, u'0')) + 12);
        TxtNum[i]->installEventFilter(this);
    }
    for (int i = 0; i < kButtonCount; ++i) {
        CmdButton[i]->setAutoDefault(false);
        connect(CmdButton[i], &QPushButton::clicked, this, [this, i] { CmdButton_Click(i); });
    }
    // No driver version is known yet: the commands that need version 1.10 start disabled.
    for (int i = kFirstVersionGatedButton; i < kButtonCount; ++i)
        CmdButton[i]->setEnabled(false);
    // A button emits clicked for the left mouse button only, so the right-button gesture has to be
    // caught as a mouse release in the event filter.
    CmdButton[30]->installEventFilter(this);
    CommandSend->installEventFilter(this);
    connect(CommandSend, &QPushButton::clicked, this, &ComConsole::CommandSend_Click);
    LayOut();
}

void ComConsole::LayOut() {
    auto* texts = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        texts->addWidget(Label1[i], i, 0);
        texts->addWidget(ComText[i], i, 1);
    }
    texts->addWidget(CommandSend, 0, 2);
    const std::array<QGroupBox*, 4> frames{Frame1, Frame2, Frame3, Frame4};
    std::array<QGridLayout*, 4> grids{};
    for (int f = 0; f < 4; ++f)
        grids[f] = new QGridLayout(frames[f]);
    // Each place counts within its own frame, so the same row and column can occur in several
    // frames.
    for (int i = 0; i < kButtonCount; ++i) {
        const ButtonPlace& place = kPlaces[i];
        grids[place.frame - 1]->addWidget(CmdButton[i], place.row, place.column);
    }
    // Box 0 belongs to button 4, placed in frame 2 at row 1, column 0, and so goes to row 1,
    // column 1. The column after such a button must stay free in kPlaces.
    for (int a = 0; a < kConsoleArgumentCount; ++a) {
        const ButtonPlace& place = kPlaces[kArgumentButton[a]];
        grids[place.frame - 1]->addWidget(TxtNum[a], place.row, place.column + 1);
    }
    auto* left = new QVBoxLayout;
    left->addWidget(Frame1);
    left->addWidget(Frame4);
    auto* right = new QVBoxLayout;
    right->addWidget(Frame2);
    right->addWidget(Frame3);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addLayout(columns);
}

void ComConsole::LanguageSelect(int language) {
    const auto text = [&](int n) { return context_.TextIn(language, n); };
    setWindowTitle(text(1051));
    for (int i = 0; i < 2; ++i)
        Label1[i]->setText(text(1100 + i));
    CommandSend->setText(text(1102));
    Frame1->setTitle(text(1103));
    Frame2->setTitle(text(1104));
    Frame3->setTitle(text(1105));
    Frame4->setTitle(text(1106));
    // Button i takes text 1110 + i, so the texts have to follow the button order.
    for (int i = 0; i < kButtonCount; ++i)
        CmdButton[i]->setText(text(1110 + i));
}

// The box is read after the check, so the command carries the corrected text. Buttons without an
// argument pass an empty string. An index outside the table throws from at().
void ComConsole::CmdButton_Click(int index) {
    const int argument = kConsoleButtons.at(index).argument;
    // Enter or a click can skip the box's focus loss: its check runs again here.
    if (argument != kNoArgument) TxtNum_LostFocus(argument);
    const QString typed = argument != kNoArgument ? TxtNum[argument]->text() : QString();
    PostCommand(ConsoleButtonCommand(index, context_.module.settings.AxisNumber, typed));
}

// Empty text is ignored without a message. Text that cannot be sent is reported and left in the
// box for the user to correct.
void ComConsole::CommandSend_Click() {
    const QString text = ComText[0]->text();
    if (text.isEmpty()) return;
    if (!IsSendableFreeText(text)) {
        platform::MsgBox(context_.services, context_.Text(1850), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation, context_.Text(1703));
        return;
    }
    PostCommand(text);
}

// The third argument is true while the real-time monitor is off. The callback puts its notice in
// ComText[1], the read-only box.
void ComConsole::PostCommand(const QString& command) {
    // A command that will not go after all is shown as the reply it never got.
    PostWindowCommand(context_, command, !context_.module.settings.RtMon, [this](const QString& dropped) {
        ComText[1]->setText(NotSentText(context_, dropped));
    });
}

// Runs both on leaving the box and before a button's command. The text is set only when the check
// changed it, so an accepted entry keeps its cursor position.
void ComConsole::TxtNum_LostFocus(int index) {
    QLineEdit* box = TxtNum.at(index);
    const QString checked = CheckedArgumentText(index, box->text());
    if (checked != box->text()) box->setText(checked);
}

// The first gesture shows the send button; the next hides it and empties both text boxes. Other
// buttons and ordinary clicks change nothing here.
void ComConsole::CmdButton_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    if (index != 30 || !IsServiceGesture(button, shift)) return;
    // isHidden asks for the button's own state, whereas isVisible would also be false while the
    // window itself is not shown.
    if (CommandSend->isHidden()) {
        CommandSend->show();
        return;
    }
    CommandSend->hide();
    ComText[0]->clear();
    ComText[1]->clear();
}

void ComConsole::CommandSend_MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    if (IsServiceGesture(button, shift)) ToggleEchoReadCommands();
}

void ComConsole::ToggleEchoReadCommands() {
    // Held by reference, so the switch changes the shared link state and not a copy. Turning the
    // echo off also empties both text boxes; turning it on leaves them as they are.
    bool& echo = context_.module.link.EchoReadCommands;
    echo = !echo;
    if (echo) return;
    ComText[0]->clear();
    ComText[1]->clear();
}

// Every path ends in the base class, so the watched widgets still get their events and go on
// handling clicks and focus themselves.
bool ComConsole::eventFilter(QObject* watched, QEvent* event) {
    // A filter sees mouse events even for a disabled widget, so they are passed over before the
    // gestures are tested.
    if (IsMouseEventOnDisabled(watched, *event)) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonRelease) {
        // The cast relies on the type test above: a mouse release is delivered as a QMouseEvent.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == CmdButton[30]) CmdButton_MouseUp(30, mouse->button(), mouse->modifiers());
        if (watched == CommandSend) CommandSend_MouseUp(mouse->button(), mouse->modifiers());
    } else if (event->type() == QEvent::FocusOut) {
        for (int i = 0; i < kConsoleArgumentCount; ++i)
            if (watched == TxtNum[i]) TxtNum_LostFocus(i);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace torvex106
