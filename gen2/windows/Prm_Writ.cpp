/*
 * Edits the drive's parameters on tabbed pages of ten fields and moves them between the fields,
 * files and the drive. The field texts are the working copy: presets, files and writes take them
 * from the fields, and new values go back there. Key, focus and mouse events of the fields arrive
 * through eventFilter. CmdRW_Click starts a transfer, locking the buttons with BeginParamTransfer
 * and posting the first request; ShowReadBlock, PrmWriteStart, ReadCutShort and EndParamTransfer
 * serve its later steps. The state of the transfer lies in module_.Transfer, so it is shared
 * beyond this window.
 */
#include "gen2/windows/Prm_Writ.h"

#include "gen2/protocol/PrmEditRules.h"
#include "gen2/protocol/PrmPresets.h"
#include "gen2/protocol/PrmValues.h"
#include "gen2/protocol/RomSupportCheck.h"
#include "gen2/state/Requests.h"
#include "gen2/windows/Tbl_Writ.h"
#include "gen2/windows/WindowHelpers.h"
#include "platform/KeyCodes.h"
#include "platform/NumberText.h"
#include "shared/RowStep.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace torvex2 {

Prm_Writ::Prm_Writ(Module& module, const platform::Services& services, const platform::StringTable& texts,
                   Windows& windows, QWidget* parent)
    : ToolWindow(QString(), parent), module_(module), services_(services), texts_(texts), windows_(windows),
      files_(services, texts, module.Presets, QDir::currentPath()) {
    // The order matters: ConnectHandlers and Form_Load use the widgets that BuildControls creates.
    // files_ already refers to module.Presets, which Form_Load fills.
    BuildControls();
    ConnectHandlers();
    Form_Load();
}

QString Prm_Writ::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

// Page 2 gives "20-29". Only the first number is padded to two digits.
QString Prm_Writ::PageCaption(int page) {
    return QStringLiteral("%1-%2").arg(page * 10, 2, 10, QChar(u'0')).arg(page * 10 + 9);
}

// While no callback is set, service mode counts as off.
bool Prm_Writ::ServiceMode() const {
    return windows_.serviceMode && windows_.serviceMode();
}

void Prm_Writ::BuildControls() {
    SSTabPrm = new QTabWidget(this);
    for (int page = 0; page < kPageCount; ++page) {
        auto* sheet = new QWidget(SSTabPrm);
        auto* grid = new QGridLayout(sheet);
        for (int row = 0; row < 10; ++row) {
            // Ten fields to a page: parameter 34 sits on page 3 in row 4. PageCaption uses the
            // same division.
            const int n = page * 10 + row;
            // User parameters start with an empty label that ApplyTexts fills in the current
            // language; service parameters get their final label here and no unit label.
            LblMaxMin[n] = new QLabel(n < kUserParamCount ? QString() : ServiceParamLabel(n), sheet);
            TxtPrm[n] = new QLineEdit(QStringLiteral("0"), sheet);
            TxtPrm[n]->setObjectName(QStringLiteral("TxtPrm%1").arg(n));
            TxtPrm[n]->setProperty("Tag", IsHexParam(n) ? QStringLiteral("H") : QString());
            grid->addWidget(LblMaxMin[n], row, 0);
            grid->addWidget(TxtPrm[n], row, 1);
            if (n < kUserParamCount) {
                LblUnit[n] = new QLabel(PrmUnitLabel(n), sheet);
                grid->addWidget(LblUnit[n], row, 2);
            }
        }
        // The empty row below the ten fields takes the spare height, so the fields stay together
        // at the top.
        grid->setRowStretch(10, 1);
        sheets_[std::size_t(page)] = sheet;
        SSTabPrm->addTab(sheet, PageCaption(page));
    }
    // All pages were added above; this takes the service pages out again, so the window starts
    // without them.
    ShowServiceParams(false);

    PictureSetu = new QLabel(this);
    PictureSetu->setFrameShape(QFrame::Box);
    PictureSetu->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PictureSetu->setWordWrap(true);
    PictureSetu->setMinimumHeight(60);
    for (int i = 0; i < 2; ++i) {
        CmdRW[i] = new QPushButton(this);
        CmdFile[i] = new QPushButton(this);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(CmdRW[0]);
    buttons->addWidget(CmdRW[1]);
    buttons->addStretch();
    buttons->addWidget(CmdFile[0]);
    buttons->addWidget(CmdFile[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTabPrm);
    layout->addWidget(PictureSetu);
    layout->addLayout(buttons);
}

void Prm_Writ::ConnectHandlers() {
    for (int n = 0; n < kParamCount; ++n)
        TxtPrm[n]->installEventFilter(this);
    // The button's clicked signal covers the left button only; the right-click export needs the
    // raw mouse event.
    CmdFile[1]->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        connect(CmdRW[i], &QPushButton::clicked, this, [this, i] { CmdRW_Click(i); });
        connect(CmdFile[i], &QPushButton::clicked, this, [this, i] { CmdFile_Click(i); });
    }
}

void Prm_Writ::ApplyTexts() {
    setWindowTitle(Text(4301));
    CmdFile[0]->setText(Text(4302));
    CmdFile[1]->setText(Text(4303));
    CmdRW[0]->setText(Text(4304));
    CmdRW[1]->setText(Text(4305));
    for (int n = 0; n < kUserParamCount; ++n)
        LblMaxMin[n]->setText(Text(PrmNameLabelId(n)));
}

void Prm_Writ::ShowServiceParams(bool on) {
    for (int n = kUserParamCount; n < kParamCount; ++n) {
        TxtPrm[n]->setVisible(on);
        LblMaxMin[n]->setVisible(on);
    }
    // Their pages go with them rather than stay behind as blank pages. A page the user may not see
    // is not in the bar at all: hidden tabs at its end would grey out its right arrow before the
    // last shown tab is reached.
    const int firstServicePage = PrmPageOf(kUserParamCount);
    // The first page is chosen before the removal, so that the tab widget does not pick a
    // neighbouring page itself.
    if (!on && SSTabPrm->currentIndex() >= firstServicePage) SSTabPrm->setCurrentIndex(0);
    // The tests on index make a repeated call harmless. Pages are appended in rising order, so
    // they come back in their old sequence. removeTab does not delete the sheet, so hidden service
    // fields keep their texts and FieldTexts still reads them.
    for (int page = firstServicePage; page < kPageCount; ++page) {
        QWidget* sheet = sheets_[std::size_t(page)];
        const int index = SSTabPrm->indexOf(sheet);
        if (on && index < 0) SSTabPrm->addTab(sheet, PageCaption(page));
        if (!on && index >= 0) SSTabPrm->removeTab(index);
    }
}

std::vector<ParamFieldText> Prm_Writ::ParamFields() const {
    return ParamFieldTexts(FieldTexts());
}

PrmTexts Prm_Writ::FieldTexts() const {
    PrmTexts texts;
    for (int n = 0; n < kParamCount; ++n)
        texts[n] = TxtPrm[n]->text();
    return texts;
}

void Prm_Writ::SetFieldTexts(const PrmTexts& texts) {
    // Setting a text moves the cursor and drops the selection and undo history, so fields whose
    // text stays the same are left alone.
    for (int n = 0; n < kParamCount; ++n)
        if (TxtPrm[n]->text() != texts[n]) TxtPrm[n]->setText(texts[n]);
}

void Prm_Writ::Form_Load() {
    InitPrmPresets(module_.Presets);
    SSTabPrm->setCurrentIndex(0);
    // Nothing may be written before parameters were read or loaded.
    CmdRW[1]->setEnabled(false);
}

void Prm_Writ::TxtPrm_GotFocus(int index) {
    if (index < kUserParamCount) PictureSetu->setText(Text(PrmHelpTextId(index)));
    SelectAllText(*TxtPrm[index]);
    // The click that brings the focus would undo the selection just made; the flag lets
    // TxtPrm_Click select everything again when the button is released.
    ClickSelectsAll = true;
    // The preset number on entry is kept so that TxtPrm_LostFocus can tell whether the user
    // changed it.
    if (index == 1) FocusInputPreset = PrmFieldInt16(TxtPrm[1]->text());
    if (index == 10) FocusGainPreset = PrmFieldInt16(TxtPrm[10]->text());
}

void Prm_Writ::TxtPrm_Click(int index) {
    if (!ClickSelectsAll) return;
    SelectAllText(*TxtPrm[index]);
    // Only the first click selects all; later clicks place the cursor as usual.
    ClickSelectsAll = false;
}

void Prm_Writ::TxtPrm_KeyUp(int) {
    // Once a key has been used in the field, a click is meant to place the cursor, not to select
    // the text again.
    ClickSelectsAll = false;
}

void Prm_Writ::TxtPrm_KeyDown(int index, int keyCode) {
    // Enter applies the preset even if its number is the same as on entry, which lets the user
    // restore preset values edited by hand. Leaving the field does so only after a change.
    if (keyCode == rowstep::kKeyEnter && (index == 1 || index == 10)) {
        const int rows = index == 1 ? 3 : 16;
        const auto row = PresetRowOfText(TxtPrm[index]->text(), rows);
        if (!row) {
            // A preset number outside the table: nothing changes, the user starts again at the top.
            TxtPrm[0]->setFocus();
            SSTabPrm->setCurrentIndex(0);
            return;
        }
        index == 1 ? ApplyInputPresetOf(*row) : ApplyGainPresetOf(*row);
    }
    // The same index comes back when the key leads nowhere; the focus then stays and only the page
    // is brought to the front.
    const int next = NextPrmFieldIndex(index, keyCode, ServiceMode());
    // The target gets the focus before its page is shown, so that the page switch hands the
    // focus straight to it rather than to the first field of the page.
    if (next != index) TxtPrm[next]->setFocus();
    SSTabPrm->setCurrentIndex(PrmPageOf(next));
}

void Prm_Writ::TxtPrm_LostFocus(int index) {
    if (index < kUserParamCount) {
        // The text is corrected before the preset checks below, so these compare the corrected
        // number.
        const QString clamped = LeftPrmFieldText(index, TxtPrm[index]->text(), texts_);
        if (clamped != TxtPrm[index]->text()) TxtPrm[index]->setText(clamped);
        PictureSetu->clear();
    }
    if (index == 1) {
        const std::int16_t value = PrmFieldInt16(TxtPrm[1]->text());
        // Entering with 0 and leaving with 2 applies row 2. Entering and leaving with 2 applies
        // nothing, so values edited by hand after the preset survive a mere visit to the field.
        if (value != FocusInputPreset && value >= 0 && value < 3) ApplyInputPresetOf(value);
    }
    if (index == 10) {
        const std::int16_t value = PrmFieldInt16(TxtPrm[10]->text());
        if (value != FocusGainPreset && value >= 0 && value < 16) ApplyGainPresetOf(value);
    }
}

void Prm_Writ::ApplyInputPresetOf(int row) {
    // The preset works on a copy of all texts, and SetFieldTexts then touches only the fields it
    // changed.
    PrmTexts texts = FieldTexts();
    ApplyInputPreset(module_.Presets, row, texts);
    SetFieldTexts(texts);
}

void Prm_Writ::ApplyGainPresetOf(int row) {
    PrmTexts texts = FieldTexts();
    ApplyGainPreset(module_.Presets, row, texts);
    SetFieldTexts(texts);
}

void Prm_Writ::CmdRW_Click(int index) {
    if (module_.Port.OffLine == 1) {
        ShowOfflineMessage(services_, texts_, module_.LanguageBase);
        return;
    }
    if (index == 0) {
        BeginParamTransfer(TransferState::kParamRead);
        // The block counter is reset before the command is built, because the builder takes its
        // data from module_.
        module_.Transfer.XferBlock = 0;
        windows_.postRequest(platform::RequestKind::Step, BuildParamReadCommand(module_), {});
        return;
    }
    if (!AxisCautionAccepted()) return;
    // Without an identification the ROM version for CheckRomSupport is missing. The condition
    // request goes out first, and WriteAfterCnd marks that PrmWriteStart still has to follow.
    if (!module_.Drive.Identified) {
        BeginParamTransfer(TransferState::kParamWrite);
        module_.Transfer.WriteAfterCnd = true;
        windows_.postRequest(platform::RequestKind::Identification, BuildConditionCommand(module_), {});
        return;
    }
    // Both questions come before BeginParamTransfer, so a refusal here leaves no button locked.
    if (!CheckRomSupport()) return;
    BeginParamTransfer(TransferState::kParamWrite);
    StartParamWrite();
}

// Continues a write that waited for the identification. A false result means nothing was posted;
// the locks of BeginParamTransfer are still on then, and EndParamTransfer is what releases them.
bool Prm_Writ::PrmWriteStart() {
    // The user agreed to an axis change for the values of the moment of the click; if they differ
    // now, the question is asked again.
    if (!AxisCautionAccepted() || !CheckRomSupport()) return false;
    StartParamWrite();
    return true;
}

void Prm_Writ::StartParamWrite() {
    module_.Transfer.XferBlock = 0;
    // The fields are read only now, after CheckRomSupport may have set some of them to 0, so the
    // command carries the values the user agreed to.
    windows_.postRequest(platform::RequestKind::Step, BuildParamWriteCommand(module_, ParamFields()), {});
}

bool Prm_Writ::AxisCautionAccepted() {
    const int axis = module_.Port.AxisIndex;
    const auto axisParam =
        std::int64_t(platform::RoundHalfEven(platform::ParseLeadingNumber(TxtPrm[0]->text())));
    // The extra address "9A" reaches a drive whatever its own number.
    if (axis == kAxisItemCount - 1 || axisParam == axis) return true;
    // An accepted pair is not asked about twice within one transfer: after OK for parameter value
    // 5 on axis 3, the same pair passes, while value 6 brings the question up again.
    // EndParamTransfer forgets the pair.
    if (confirmedAxisChange_ == std::make_pair(axisParam, axis)) return true;
    const auto answer =
        TransferBox(Text(4397), platform::MsgButtons::OkCancel, platform::MsgIcon::Exclamation, Text(4396));
    if (answer != platform::MsgAnswer::Ok) return false;
    windows_.shortenReplyWait();
    confirmedAxisChange_ = std::make_pair(axisParam, axis);
    return true;
}

bool Prm_Writ::CheckRomSupport() {
    const auto restrictions = RomRestrictedParams(FieldTexts(), module_.Drive.RomVersion);
    if (restrictions.empty()) return true;
    const auto answer = TransferBox(RomRestrictionMessage(restrictions, texts_, module_.LanguageBase),
                                    platform::MsgButtons::OkCancel, platform::MsgIcon::Exclamation,
                                    Text(kRomRestrictionTitleId));
    if (answer != platform::MsgAnswer::Ok) return false;
    windows_.shortenReplyWait();
    // Only OK sets the restricted parameters to 0. Cancel returns earlier, with the fields
    // untouched and the write stopped.
    for (const RomRestriction& r : restrictions)
        TxtPrm[r.param]->setText(QStringLiteral("0"));
    return true;
}

platform::MsgAnswer Prm_Writ::TransferBox(const QString& text, platform::MsgButtons buttons,
                                          platform::MsgIcon icon, const QString& title) {
    // These boxes also come up inside a reply (a write that waited for the identification, the
    // end of a read), when nothing is in flight: the link must not count the user's reading time
    // as a silent driver.
    return windows_.showLinkBox(text, buttons, icon, title);
}

void Prm_Writ::BeginParamTransfer(int kind) {
    // A read and a write never overlap, and no file replaces the fields meanwhile.
    module_.Transfer.ParamXfer = kind;
    CmdRW[0]->setEnabled(false);
    CmdRW[1]->setEnabled(false);
    CmdFile[0]->setEnabled(false);
    HoldPointTransfers(true);
}

void Prm_Writ::HoldPointTransfers(bool hold) {
    // A point transfer would take over the link's block counter: a parameter block would land in
    // the wrong fields and the points would stall. The point editor's drive buttons rest while
    // parameters move; their own states come back after.
    if (Tbl_Writ* points = windows_.tblWrit) {
        // Disabling a frame blocks the controls in it without changing their own enabled state,
        // which counts again once the frame is enabled.
        points->Frame1->setEnabled(!hold);
        points->Frame2->setEnabled(!hold);
        points->CmdFlash->setEnabled(!hold);
    }
}

void Prm_Writ::EndParamTransfer() {
    module_.Transfer.ParamXfer = 0;
    module_.Transfer.WriteAfterCnd = false;
    confirmedAxisChange_.reset();
    CmdRW[0]->setEnabled(true);
    CmdFile[0]->setEnabled(true);
    // Writing comes back only if bit 0x02 is set. Opening a file sets it and ReadCutShort clears
    // it, so a broken-off read keeps the button disabled whichever of the two methods runs first.
    CmdRW[1]->setEnabled((module_.Transfer.ReadOkFlags & 0x02) != 0);
    HoldPointTransfers(false);
}

// After a partial read the fields mix new and old values, so both writing and saving are blocked.
// Opening a parameter file lifts this again in CmdFile_Click.
void Prm_Writ::ReadCutShort() {
    module_.Transfer.ReadOkFlags &= ~0x02;
    CmdRW[1]->setEnabled(false);
    ShowReadWhole(false);
}

void Prm_Writ::ShowReadWhole(bool whole) {
    CmdFile[1]->setEnabled(whole);
    setWindowTitle(Text(4301) + (whole ? QString() : Text(kReadIncompleteText)));
}

void Prm_Writ::ShowReadBlock(int block, const std::vector<QString>& texts) {
    // The texts fill consecutive fields from the block's first parameter: with first = 20, the
    // third text goes to TxtPrm[22]. There is no range check, so a block must not hold more texts
    // than there are fields from first on.
    const int first = PrmBlockOf(block).first;
    for (int k = 0; k < int(texts.size()); ++k)
        TxtPrm[first + k]->setText(texts[std::size_t(k)]);
}

void Prm_Writ::CmdFile_Click(int index) {
    if (index == 0) {
        PrmTexts texts = FieldTexts();
        const auto result = files_.Open(texts);
        if (result.changed) SetFieldTexts(texts);
        // Tested apart from changed, because an abandoned import replaces no text yet still
        // enables writing. The flag must be set along with the button, or the next
        // EndParamTransfer would disable it again.
        if (result.enableWrite) {
            CmdRW[1]->setEnabled(true);
            module_.Transfer.ReadOkFlags |= 0x02;
            ShowReadWhole(true);
        }
    } else {
        files_.Save(FieldTexts());
    }
    CmdFile[index]->setFocus();
}

void Prm_Writ::CmdFile_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    const auto allThree = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // The modifiers must match exactly: Shift, Ctrl and Alt together and no other. eventFilter
    // removes the keypad modifier beforehand so that it cannot spoil the comparison.
    if (index != 1 || button != Qt::RightButton || shift != allThree) return;
    files_.ExportCsv(FieldTexts());
}

bool Prm_Writ::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CmdFile[1] && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        CmdFile_MouseUp(1, mouse->button(), mouse->modifiers() & ~Qt::KeypadModifier);
        // The event goes on to the button, which needs the release to report an ordinary click.
        return false;
    }
    // The position of the watched object in TxtPrm is the parameter number, so one filter serves
    // all fields.
    const auto field = std::find(TxtPrm.begin(), TxtPrm.end(), watched);
    if (field == TxtPrm.end()) return QWidget::eventFilter(watched, event);
    const int index = int(field - TxtPrm.begin());
    switch (event->type()) {
    case QEvent::FocusIn:
        TxtPrm_GotFocus(index);
        break;
    case QEvent::FocusOut:
        TxtPrm_LostFocus(index);
        break;
    case QEvent::MouseButtonRelease:
        TxtPrm_Click(index);
        break;
    case QEvent::KeyRelease:
        TxtPrm_KeyUp(index);
        break;
    case QEvent::KeyPress: {
        // Zero stands for a key that is no step key; it passes on to the field as normal typing.
        const int keyCode = platform::RowStepKeyCode(*static_cast<QKeyEvent*>(event));
        if (keyCode == 0) {
            // Typing brings the field's page back if the user looked at another one meanwhile.
            SSTabPrm->setCurrentIndex(PrmPageOf(index));
            return false;
        }
        TxtPrm_KeyDown(index, keyCode);
        // Step keys end here, so the field does not act on them as well.
        return true;
    }
    default:
        break;
    }
    // Focus, mouse and key release events still reach the field, which needs them for its own
    // cursor and selection.
    return false;
}

void Prm_Writ::closeEvent(QCloseEvent* event) {
    // The window lives as long as the program: closing it only puts it aside.
    event->ignore();
    // Inside an MDI area the frame around this widget is what must be minimized; without such a
    // frame the widget is itself the window.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMinimized();
    else
        showMinimized();
}

} // namespace torvex2
