/*
 * Builds the parameter editor and handles its keys, clicks, focus changes and file buttons. An
 * event filter on the fields passes their events to the TxtPrm handlers, which select text, move
 * between fields, limit values and load presets. Presets and files work on a copy of the texts:
 * FieldTexts takes it, the command changes it and SetFieldTexts puts it back. No second store of
 * the values exists here, so whatever is in the fields is what gets saved.
 */
#include "gen2/tools/Prm_Writ.h"

#include "gen2/tools/PrmEditRules.h"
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

namespace {

// With ten rows a page the numbers run from 0 to 109, so the arrays sized by kParamCount must hold
// 110 entries.
constexpr int kPageCount = 11;

// The key codes the field navigation works with.
int keyCodeOf(const QKeyEvent& event) {
    // The result 0 stands for a key that does not navigate; eventFilter then leaves it to the
    // field.
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return rowstep::kKeyEnter;
    case Qt::Key_Up:
        return rowstep::kKeyUp;
    case Qt::Key_Down:
        return rowstep::kKeyDown;
    default:
        return 0;
    }
}

} // namespace

Prm_Writ::Prm_Writ(const platform::Services& services, const platform::StringTable& strings,
                   PrmPresets& presets, QWidget* parent)
    : QWidget(parent), services_(services), strings_(strings), presets_(presets),
      files_(services, strings, presets, QDir::currentPath()) {
    // The order matters: the filters attach to widgets that buildControls creates, and Form_Load
    // uses the tab widget.
    buildControls();
    connectHandlers();
    Form_Load();
}

void Prm_Writ::buildControls() {
    SSTabPrm = new QTabWidget(this);
    for (int page = 0; page < kPageCount; ++page) {
        auto* sheet = new QWidget(SSTabPrm);
        auto* grid = new QGridLayout(sheet);
        for (int row = 0; row < 10; ++row) {
            const int n = page * 10 + row;
            LblMaxMin[n] = new QLabel(n < kUserParamCount ? QString() : ServiceParamLabel(n), sheet);
            TxtPrm[n] = new QLineEdit(QStringLiteral("0"), sheet);
            TxtPrm[n]->setObjectName(QStringLiteral("TxtPrm%1").arg(n));
            TxtPrm[n]->setProperty("Tag", IsHexParam(n) ? QStringLiteral("H") : QString());
            grid->addWidget(LblMaxMin[n], row, 0);
            grid->addWidget(TxtPrm[n], row, 1);
            // Units exist for the user parameters alone. The service rows have none and start
            // hidden, which agrees with serviceParamsShown_ being false at first.
            if (n < kUserParamCount) {
                LblUnit[n] = new QLabel(PrmUnitLabel(n), sheet);
                grid->addWidget(LblUnit[n], row, 2);
            } else {
                LblMaxMin[n]->hide();
                TxtPrm[n]->hide();
            }
        }
        // The empty row below the ten fields takes the spare height, so the fields stay together
        // at the top.
        grid->setRowStretch(10, 1);
        // Only the first number is padded: page 0 reads "00-9" and page 3 "30-39".
        SSTabPrm->addTab(sheet,
                         QStringLiteral("%1-%2").arg(page * 10, 2, 10, QChar(u'0')).arg(page * 10 + 9));
    }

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

void Prm_Writ::connectHandlers() {
    for (int n = 0; n < kParamCount; ++n)
        TxtPrm[n]->installEventFilter(this);
    // The clicked signal comes from the left button, so the CSV export by right button needs the
    // raw mouse release from the filter.
    CmdFile[1]->installEventFilter(this);
    for (int i = 0; i < 2; ++i)
        connect(CmdFile[i], &QPushButton::clicked, this, [this, i] { CmdFile_Click(i); });
}

void Prm_Writ::ApplyTexts(int languageBase) {
    // The base is kept because the help texts are looked up later, each time a field gets the
    // focus.
    languageBase_ = languageBase;
    setWindowTitle(strings_.Text(4301 + languageBase));
    CmdFile[0]->setText(strings_.Text(4302 + languageBase));
    CmdFile[1]->setText(strings_.Text(4303 + languageBase));
    CmdRW[0]->setText(strings_.Text(4304 + languageBase));
    CmdRW[1]->setText(strings_.Text(4305 + languageBase));
    for (int n = 0; n < kUserParamCount; ++n)
        LblMaxMin[n]->setText(strings_.Text(PrmNameLabelId(n) + languageBase));
}

void Prm_Writ::ShowServiceParams(bool on) {
    // NextPrmFieldIndex receives this flag, so it must change together with the visibility;
    // otherwise the keys could move the focus to a hidden field.
    serviceParamsShown_ = on;
    for (int n = kUserParamCount; n < kParamCount; ++n) {
        TxtPrm[n]->setVisible(on);
        LblMaxMin[n]->setVisible(on);
    }
}

PrmTexts Prm_Writ::FieldTexts() const {
    PrmTexts texts;
    for (int n = 0; n < kParamCount; ++n)
        texts[n] = TxtPrm[n]->text();
    return texts;
}

// Fields whose text is already right are skipped, because setText would drop their selection,
// cursor position and undo history.
void Prm_Writ::SetFieldTexts(const PrmTexts& texts) {
    for (int n = 0; n < kParamCount; ++n)
        if (TxtPrm[n]->text() != texts[n]) TxtPrm[n]->setText(texts[n]);
}

void Prm_Writ::Form_Load() {
    // The presets belong to the caller, so creating this window overwrites whatever they held
    // before.
    InitPrmPresets(presets_);
    SSTabPrm->setCurrentIndex(0);
}

void Prm_Writ::TxtPrm_GotFocus(int index) {
    if (index < kUserParamCount) PictureSetu->setText(strings_.Text(PrmHelpTextId(index) + languageBase_));
    TxtPrm[index]->selectAll();
    // A click that brings the focus also places the cursor and so undoes the selection. The flag
    // lets the release of that click select everything again.
    ClickSelectsAll = true;
    // The preset number at entry is remembered so that TxtPrm_LostFocus can tell a changed number
    // from one merely passed through.
    if (index == 1) FocusInputPreset = PrmFieldInt16(TxtPrm[1]->text());
    if (index == 10) FocusGainPreset = PrmFieldInt16(TxtPrm[10]->text());
}

void Prm_Writ::TxtPrm_Click(int index) {
    if (!ClickSelectsAll) return;
    TxtPrm[index]->selectAll();
    // Used up by one click, so that a second click in the same field can place the cursor.
    ClickSelectsAll = false;
}

// Any released key ends the select-on-click state, including the key that moved the focus here,
// whose release arrives in the new field.
void Prm_Writ::TxtPrm_KeyUp(int) {
    ClickSelectsAll = false;
}

void Prm_Writ::TxtPrm_KeyDown(int index, int keyCode) {
    // Enter in field 1 or 10 loads the preset even when its number is unchanged, which leaving the
    // field does not do.
    if (keyCode == rowstep::kKeyEnter && (index == 1 || index == 10)) {
        const int rows = index == 1 ? 3 : 16;
        const auto row = PresetRowOfText(TxtPrm[index]->text(), rows);
        if (!row) {
            // A preset number outside the table: nothing changes, the user starts again at the top.
            TxtPrm[0]->setFocus();
            SSTabPrm->setCurrentIndex(0);
            return;
        }
        index == 1 ? applyInputPresetOf(*row) : applyGainPresetOf(*row);
    }
    const int next = NextPrmFieldIndex(index, keyCode, serviceParamsShown_);
    // The target gets the focus before its page is shown, so that the page switch hands the
    // focus straight to it rather than to the first field of the page.
    if (next != index) TxtPrm[next]->setFocus();
    SSTabPrm->setCurrentIndex(PrmPageOf(next));
}

void Prm_Writ::TxtPrm_LostFocus(int index) {
    // Service parameters are not limited here; their text stays as typed.
    if (index < kUserParamCount) {
        const QString clamped = LeftPrmFieldText(index, TxtPrm[index]->text(), strings_);
        if (clamped != TxtPrm[index]->text()) TxtPrm[index]->setText(clamped);
        PictureSetu->clear();
    }
    if (index == 1) {
        const std::int16_t value = PrmFieldInt16(TxtPrm[1]->text());
        // If the field held 0 on entry and is left with 2, row 2 goes into parameters 60 and 61.
        // If it is left at 0, values edited there by hand survive.
        if (value != FocusInputPreset && value >= 0 && value < 3) applyInputPresetOf(value);
    }
    if (index == 10) {
        const std::int16_t value = PrmFieldInt16(TxtPrm[10]->text());
        if (value != FocusGainPreset && value >= 0 && value < 16) applyGainPresetOf(value);
    }
}

// The preset alters texts 60 and 61 in the copy, so SetFieldTexts leaves the other fields
// untouched.
void Prm_Writ::applyInputPresetOf(int row) {
    PrmTexts texts = FieldTexts();
    ApplyInputPreset(presets_, row, texts);
    SetFieldTexts(texts);
}

void Prm_Writ::applyGainPresetOf(int row) {
    PrmTexts texts = FieldTexts();
    ApplyGainPreset(presets_, row, texts);
    SetFieldTexts(texts);
}

void Prm_Writ::CmdFile_Click(int index) {
    if (index == 0) {
        PrmTexts texts = FieldTexts();
        const auto result = files_.Open(texts);
        // The fields are filled before the signal goes out, so a receiver that reads them at once
        // finds the values from the file.
        if (result.changed) SetFieldTexts(texts);
        if (result.enableWrite) emit ParametersLoaded();
    } else {
        files_.Save(FieldTexts());
    }
    CmdFile[index]->setFocus();
}

void Prm_Writ::CmdFile_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    // The modifiers must match exactly: all three keys held and no other.
    const auto allThree = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    if (index != 1 || button != Qt::RightButton || shift != allThree) return;
    files_.ExportCsv(FieldTexts());
}

bool Prm_Writ::eventFilter(QObject* watched, QEvent* event) {
    if (watched == CmdFile[1] && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The keypad flag is masked out because it would spoil the exact comparison. Returning
        // false lets the button handle its own release as well.
        CmdFile_MouseUp(1, mouse->button(), mouse->modifiers() & ~Qt::KeypadModifier);
        return false;
    }
    const auto field = std::find(TxtPrm.begin(), TxtPrm.end(), watched);
    // Objects other than the fields and the save button go to the base class.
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
        const int keyCode = keyCodeOf(*static_cast<QKeyEvent*>(event));
        if (keyCode == 0) {
            // Typing brings the field's page back if the user looked at another one meanwhile.
            SSTabPrm->setCurrentIndex(PrmPageOf(index));
            return false;
        }
        TxtPrm_KeyDown(index, keyCode);
        // Consuming the key keeps the line edit from acting on Enter or the arrows after the focus
        // has moved.
        return true;
    }
    default:
        break;
    }
    return false;
}

void Prm_Writ::closeEvent(QCloseEvent* event) {
    // The window lives as long as the program: closing it only puts it aside.
    event->ignore();
    // Inside an MDI area the parent is the sub-window frame, and the frame has to be minimised,
    // not its content.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->showMinimized();
    else
        showMinimized();
}

} // namespace torvex2
