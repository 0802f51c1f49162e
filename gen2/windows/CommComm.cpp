/*
 * Sends single commands to the drive from buttons and number fields, and shows the text sent and
 * the reply. The table from TestOpButtons creates the buttons and ties each one to its control and
 * index. A command is first written to LblStr; SendLblStr then clears the old reply, frames that
 * text and hands it to Post, which queues it. A frame that could not go comes back to
 * OnRequestDropped, which queues it again or reports it. Lamps hold their state in their
 * background-fill flag.
 */
#include "gen2/windows/CommComm.h"

#include "gen2/protocol/ReplyParsing.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/MinimiseOnClose.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torvex2 {

namespace {

using C = TestOpControl;

// The combo box takes its names from the text ids 6000 to 6016.
constexpr int kMonitorItems = 17;
// The on/off rows of the command inputs, top to bottom; the extra "on" button a row carries.
constexpr std::array kInputRows{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14};
// Each entry is a grid row followed by a CmdON index, so {1, 12} puts CmdON 12 at the end of row
// 1.
constexpr std::array<std::pair<int, int>, 3> kExtraOnButtons{{{1, 12}, {2, 10}, {3, 11}}};

const QColor kOnLampColour(0, 255, 0);
const QColor kOffLampColour(255, 0, 0);

QLabel* Lamp(QWidget* parent, const QColor& colour) {
    auto* lamp = new QLabel(parent);
    lamp->setFrameShape(QFrame::Panel);
    lamp->setFrameShadow(QFrame::Sunken);
    const int side = lamp->fontMetrics().height();
    lamp->setFixedSize(side, side);
    QPalette palette = lamp->palette();
    palette.setColor(QPalette::Window, colour);
    lamp->setPalette(palette);
    // The colour stays in the palette for good and this flag decides whether it is painted. A new
    // lamp starts dark, and SetLampLit never has to know its colour.
    lamp->setAutoFillBackground(false);
    return lamp;
}

// The command text of a frame: after STX, the axis address and ";", before EOT.
QByteArray CommandText(const QByteArray& frame) {
    // Four bytes go in front (STX, two address characters, ";") and one behind, so a frame of 9
    // bytes leaves a command of 4, such as "ARST".
    return frame.mid(4, frame.size() - 5);
}

QLabel* ValueLabel(QWidget* parent, const QString& text, int digits) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width is that of the given number of zeros plus 8 pixels for the frame. LblMON's 11
    // places hold "-2147483648".
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 8);
    return label;
}

} // namespace

CommComm::CommComm(Module& module, const platform::Services& services, const platform::StringTable& texts,
                   Windows& windows, QWidget* parent)
    : ToolWindow(QStringLiteral("4"), parent), Frame1(new QGroupBox(this)), Frame3(new QGroupBox(this)),
      Frame5(new QGroupBox(this)), Frame6(new QGroupBox(this)), Frame7(new QGroupBox(this)),
      Frame9(new QGroupBox(this)), Label3(new QLabel(this)), Label4(new QLabel(this)),
      Label5(new QLabel(this)), Label9(new QLabel(this)), Label10(new QLabel(this)),
      Label11(new QLabel(this)), CmdZSET(new QPushButton(QStringLiteral("ZSET"), this)),
      CmdESET(new QPushButton(QStringLiteral("ESET"), this)),
      CmdPNT(new QPushButton(QStringLiteral("PNT"), this)), TxtZSET(new QLineEdit(this)),
      TxtESET(new QLineEdit(this)), TxtPNT(new QLineEdit(this)), LblStr(new QLabel(this)),
      LblRecv(new QLabel(this)), CmbMON(new QComboBox(this)),
      LblMON(ValueLabel(this, QStringLiteral("0"), 11)), LblAmari(ValueLabel(this, QString(), 5)),
      module_(module), services_(services), texts_(texts), windows_(windows) {
    // Plain text keeps a label from treating a reply that looks like markup as rich text.
    for (QLabel* label : {LblStr, LblRecv})
        label->setTextFormat(Qt::PlainText);
    // A long reply must not widen the window; the whole of it is in the tool tip.
    LblRecv->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Buttons and lamps must exist before BuildLayout, which fetches them by index and would
    // otherwise find null pointers or missing entries.
    CreateButtons();
    CreateLamps();
    BuildLayout();

    connect(CmdZSET, &QPushButton::clicked, this, &CommComm::CmdZSET_Click);
    connect(CmdESET, &QPushButton::clicked, this, &CommComm::CmdESET_Click);
    connect(CmdPNT, &QPushButton::clicked, this, &CommComm::CmdPNT_Click);
    ApplyTexts();
}

QString CommComm::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

// Returns a reference to the member pointer itself, so that CreateButtons can store a new button
// in it. The index is ignored for CmdSTP, CmdRESET and CmdTDIN, which are single buttons.
QPushButton*& CommComm::ButtonSlot(TestOpControl control, int index) {
    const auto at = [index](auto& array) -> QPushButton*& { return array[std::size_t(index)]; };
    switch (control) {
    case C::CmdON:
        return at(CmdON);
    case C::CmdOFF:
        return CmdOFF[index];
    case C::CmdSTEP:
        return at(CmdSTEP);
    case C::CmdSTPON:
        return at(CmdSTPON);
    case C::CmdTSLON:
        return at(CmdTSLON);
    case C::CmdJOG:
        return at(CmdJOG);
    case C::CmdSTP:
        return CmdSTP;
    case C::CmdRESET:
        return CmdRESET;
    case C::CmdTDIN:
        return CmdTDIN;
    }
    return CmdSTP;
}

// Gives null for a control and index that the button table does not contain, so a caller with an
// uncertain pair must test the result.
QPushButton* CommComm::Button(TestOpControl control, int index) const {
    const auto found = buttons_.find({control, index});
    return found == buttons_.end() ? nullptr : found->second;
}

void CommComm::CreateButtons() {
    // The caption of each button is the command it sends.
    for (const TestOpButton& spec : TestOpButtons()) {
        auto* button = new QPushButton(QString::fromLatin1(spec.text), this);
        // In a dialog an auto-default button answers to Enter; switching that off keeps Enter from
        // sending a command to the drive.
        button->setAutoDefault(false);
        // The same button is kept twice: in its named member for the layout, and in buttons_ for
        // the lookup by control and index.
        ButtonSlot(spec.control, spec.index) = button;
        buttons_[{spec.control, spec.index}] = button;
        // Control and index are captured as copies, so a later click does not depend on the table
        // entry.
        connect(button, &QPushButton::clicked, this,
                [this, control = spec.control, index = spec.index] { TestOp_Click(control, index); });
    }
}

void CommComm::CreateLamps() {
    // Pairs 12, 51 and 61 to 64 get an "on" lamp without an "off" lamp. Every pair in kInputRows
    // must appear in both lists, because the layout reads them with at().
    for (int pair : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 50, 51, 60, 61, 62, 63, 64})
        LblON[pair] = Lamp(this, kOnLampColour);
    for (int pair : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 50, 60})
        LblOFF[pair] = Lamp(this, kOffLampColour);
}

void CommComm::BuildLayout() {
    // Command inputs: the "on" button and lamp, the "off" button and lamp, the row's extra "on".
    auto* inputs = new QGridLayout(Frame1);
    inputs->setVerticalSpacing(2);
    for (int row = 0; row < int(kInputRows.size()); ++row) {
        // Row and pair numbers part after row 9: row 10 holds pair 13 and row 11 holds pair 14.
        const int pair = kInputRows[std::size_t(row)];
        inputs->addWidget(CmdON[std::size_t(pair)], row, 0);
        inputs->addWidget(LblON.at(pair), row, 1);
        inputs->addWidget(CmdOFF.at(pair), row, 2);
        inputs->addWidget(LblOFF.at(pair), row, 3);
    }
    for (const auto& [row, index] : kExtraOnButtons) {
        inputs->addWidget(CmdON[std::size_t(index)], row, 4);
        // Of the extra buttons, 12 has a lamp while 10 and 11 have none; at() would throw for
        // those two.
        if (LblON.count(index)) inputs->addWidget(LblON.at(index), row, 5);
    }
    inputs->setRowStretch(int(kInputRows.size()), 1);

    // Step feed: forward and reverse steps of newer drives, step starts of older ones.
    auto* steps = new QGridLayout(Frame9);
    // The eight steps fill rows 0 and 1, four to a row. The step starts follow from row 2, so the
    // fifth one stands alone in row 3.
    for (int i = 0; i < 8; ++i)
        steps->addWidget(CmdSTEP[std::size_t(i)], i / 4, i % 4);
    for (int i = 0; i < 5; ++i)
        steps->addWidget(CmdSTPON[std::size_t(i)], 2 + i / 4, i % 4);

    auto* torque = new QGridLayout(Frame7);
    // Buttons take rows 0 and 2, with their lamps directly below in rows 1 and 3. For i = 4 the
    // button is in row 2, column 1, and its lamp in row 3, column 1. The sixth button gets the
    // "off" lamp of pair 60.
    for (int i = 0; i < 6; ++i) {
        torque->addWidget(CmdTSLON[std::size_t(i)], i / 3 * 2, i % 3);
        QLabel* lamp = i < 5 ? LblON.at(60 + i) : LblOFF.at(60);
        torque->addWidget(lamp, i / 3 * 2 + 1, i % 3, Qt::AlignHCenter);
    }

    auto* jog = new QGridLayout;
    const std::array<QLabel*, 3> jogLabels{Label3, Label4, Label5};
    const std::array<QLabel*, 3> jogLamps{LblON.at(50), LblON.at(51), LblOFF.at(50)};
    // Each button and its lamp share two columns with the label centred over both; the third label
    // spans columns 4 and 5. The third lamp is the "off" lamp of pair 50.
    for (int i = 0; i < 3; ++i) {
        jog->addWidget(jogLabels[std::size_t(i)], 0, i * 2, 1, 2, Qt::AlignHCenter);
        jog->addWidget(CmdJOG[std::size_t(i)], 1, i * 2);
        jog->addWidget(jogLamps[std::size_t(i)], 1, i * 2 + 1);
    }

    auto* singles = new QGridLayout;
    singles->addWidget(CmdSTP, 1, 0);
    singles->addWidget(Label11, 0, 1, Qt::AlignHCenter);
    singles->addWidget(CmdTDIN, 1, 1);
    singles->addWidget(Label9, 0, 2, Qt::AlignHCenter);
    singles->addWidget(CmdRESET, 1, 2);

    // Field and button were created as children of the window, so they are moved under the widget
    // that holds their row. The returned row lets the caller add to it.
    const auto numberRow = [](QWidget* parent, QLineEdit* field, QPushButton* button) {
        auto* row = new QHBoxLayout(parent);
        field->setParent(parent);
        button->setParent(parent);
        row->addWidget(field, 1);
        row->addWidget(button);
        return row;
    };
    auto* point = new QWidget(this);
    auto* pointRow = numberRow(point, TxtPNT, CmdPNT);
    pointRow->setContentsMargins(0, 0, 0, 0);
    // The label is inserted at position 0 because numberRow has already placed the field and the
    // button.
    pointRow->insertWidget(0, Label10);
    numberRow(Frame6, TxtZSET, CmdZSET);
    numberRow(Frame5, TxtESET, CmdESET);
    // Room for the longest 32-bit number with its sign, plus 12 pixels for the field's frame and
    // margins.
    for (QLineEdit* field : {TxtZSET, TxtESET, TxtPNT})
        field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648")) + 12);

    auto* monitor = new QGridLayout(Frame3);
    monitor->addWidget(CmbMON, 0, 0, 1, 2);
    monitor->addWidget(LblMON, 1, 0);
    monitor->addWidget(LblAmari, 1, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(Frame9);
    right->addWidget(Frame7);
    right->addLayout(jog);
    right->addLayout(singles);
    right->addWidget(point);
    auto* numbers = new QHBoxLayout;
    numbers->addWidget(Frame6);
    numbers->addWidget(Frame5);
    right->addLayout(numbers);
    right->addWidget(Frame3);
    right->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(Frame1);
    top->addLayout(right);

    auto* traffic = new QGridLayout;
    traffic->addWidget(new QLabel(QStringLiteral("SEND "), this), 0, 0);
    traffic->addWidget(LblStr, 0, 1);
    traffic->addWidget(new QLabel(QStringLiteral("RECV "), this), 1, 0);
    traffic->addWidget(LblRecv, 1, 1);
    traffic->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(traffic);
}

void CommComm::ApplyTexts() {
    setWindowTitle(Text(3001));
    Frame1->setTitle(Text(3003));
    Frame3->setTitle(Text(3002));
    Frame5->setTitle(Text(3013));
    Frame6->setTitle(Text(3012));
    Frame7->setTitle(Text(3005));
    Frame9->setTitle(Text(3004));
    Label3->setText(Text(3006));
    Label4->setText(Text(3007));
    Label5->setText(Text(3008));
    Label10->setText(Text(3009));
    Label11->setText(Text(3010));
    Label9->setText(Text(3011));
    // Clearing the list loses the selection, so it is saved and restored by position, and item 5
    // stays item 5 in another language. On the first call the index is -1 and becomes 0. Refilling
    // emits index changes to whatever is connected to the box.
    const int item = CmbMON->currentIndex();
    CmbMON->clear();
    for (int i = 0; i < kMonitorItems; ++i)
        CmbMON->addItem(Text(6000 + i));
    CmbMON->setCurrentIndex(std::max(item, 0));
}

void CommComm::SetLampLit(QLabel& lamp, bool lit) {
    // Repeating the present state returns early and costs no repaint.
    if (lamp.autoFillBackground() == lit) return;
    lamp.setAutoFillBackground(lit);
    lamp.update();
}

bool CommComm::IsLampLit(const QLabel& lamp) {
    return lamp.autoFillBackground();
}

void CommComm::ShowReceivedReply(const QByteArray& reply) {
    const QString text = ReadableReplyText(reply);
    LblRecv->setText(text);
    LblRecv->setToolTip(text);
}

// Sends whatever text LblStr holds, so the caller must set it first. The old reply is cleared
// before the request is queued, so that it cannot be taken for the answer to the new command.
void CommComm::SendLblStr() {
    ShowReceivedReply({});
    Post(FrameCommand(module_, LblStr->text().toLatin1()));
}

void CommComm::Post(const QByteArray& frame) {
    // The drop handler captures this window, which therefore has to outlive its queued requests.
    windows_.postRequest(platform::RequestKind::Command, frame,
                         [this](const QByteArray& dropped) { OnRequestDropped(dropped); });
}

void CommComm::OnRequestDropped(const QByteArray& frame) {
    // Leaving the axis running or an input on because the link was down is not an option: the
    // link asks the drive who it is before anything of the queue goes.
    if (StopsOrSwitchesOff(CommandWord(frame))) return Post(frame);
    // From here LblStr holds a message and not a command. That does no harm to the next sending,
    // because TestOp_Click and SendNumberCommand both rewrite it before they call SendLblStr.
    LblStr->setText(Text(3015).arg(QString::fromLatin1(CommandText(frame))));
}

void CommComm::TestOp_Click(TestOpControl control, int index) {
    LblStr->setText(QString::fromLatin1(TestOpCommand(control, index)));
    SendLblStr();
}

void CommComm::SendNumberCommand(const NumberCommand& command) {
    // The argument is either the finished command text or the range that the number missed. On a
    // refusal LblStr and the last reply stay as they were.
    if (const auto* refused = std::get_if<ArgumentOutOfRange>(&command)) {
        // Cutting the number to what the command carries would move the axis somewhere the user
        // did not ask for; nothing goes out.
        const QString text = Text(3014)
                                 .arg(QString::number(qint64(refused->minimum)))
                                 .arg(QString::number(qint64(refused->maximum)));
        platform::MsgBox(services_, text, platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                         Text(3001));
        return;
    }
    LblStr->setText(QString::fromLatin1(std::get<QByteArray>(command)));
    SendLblStr();
}

// ZsetCommand reads the typed text and checks its range, so the handler passes the result on
// without a test of its own. The ESET and PNT handlers work the same way.
void CommComm::CmdZSET_Click() {
    SendNumberCommand(ZsetCommand(TxtZSET->text()));
}

void CommComm::CmdESET_Click() {
    SendNumberCommand(EsetCommand(TxtESET->text()));
}

void CommComm::CmdPNT_Click() {
    SendNumberCommand(PntCommand(TxtPNT->text()));
}

void CommComm::closeEvent(QCloseEvent* event) {
    MinimiseInsteadOfClosing(*this, *event);
}

} // namespace torvex2
