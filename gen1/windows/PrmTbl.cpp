/*
 * Runs the parameter window: it lays out the user parameters on pages, checks each field as it is
 * left and shows values for the link and other windows. Text reaches ParamValue only through
 * TxtPrm_LostFocus; a change there sets the dirty flag and colour, and for some parameters leads
 * to a caution or adjusts related parameters. Those follow-ups read the table rather than the
 * field, so the value must be stored first. System parameters share the table and its numbering,
 * but their fields belong to the window behind forms.sprmTbl.
 */
#include "gen1/windows/PrmTbl.h"

#include "gen1/protocol/ParameterFieldCheck.h"
#include "gen1/protocol/ParameterLimits.h"
#include "gen1/windows/FieldColors.h"
#include "gen1/windows/FieldEvents.h"
#include "gen1/windows/SprmTbl.h"
#include "platform/RetryPause.h"
#include "shared/RowStep.h"

#include <QMouseEvent>

namespace torvex106 {

namespace {

// Pages times rows must equal the number of user parameters, 60, because the constructor indexes
// the control arrays by page and row.
constexpr int kPrmPageCount = 6;
constexpr int kPrmRowsPerPage = 10;
constexpr int kPulseUnitTextId = 1560;

QString PageCaption(int page) {
    // Pads to two digits, so page 0 reads "00 - 09" and page 5 "50 - 59".
    const auto twoDigits = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
    return twoDigits(page * kPrmRowsPerPage) + QStringLiteral(" - ") + twoDigits(page * kPrmRowsPerPage + 9);
}

} // namespace

PrmTbl::PrmTbl(Context& context)
    : SSTabPrm(new QTabWidget(this)), Label1(MakeControls<QLabel, kUserParameterCount>(this, "Label1")),
      Label2(MakeControls<QLabel, kUserParameterCount>(this, "Label2")),
      TxtPrm(MakeControls<QLineEdit, kUserParameterCount>(this, "TxtPrm")), context_(context) {
    // Measured once for the widest value, a sign and nine digits, so that the fields on every page
    // are equally wide.
    const int fieldWidth = TxtPrm[0]->fontMetrics().horizontalAdvance(QStringLiteral("-999999999")) + 16;
    for (int page = 0; page < kPrmPageCount; ++page) {
        auto* sheet = new QWidget(SSTabPrm);
        auto* grid = new QGridLayout(sheet);
        for (int row = 0; row < kPrmRowsPerPage; ++row) {
            // Field and parameter share one number: row 3 of page 2 is parameter 23.
            const int n = page * kPrmRowsPerPage + row;
            TxtPrm[n]->setText(QStringLiteral("0"));
            TxtPrm[n]->setMinimumWidth(fieldWidth);
            TxtPrm[n]->installEventFilter(this);
            // Fixed units are the same in every language and are set once; the pulse unit is
            // translated and comes from LanguageSelect.
            if (const char* unit = UnitOf(n).fixed) Label2[n]->setText(QString::fromLatin1(unit));
            // The controls were made as children of the window; adding them to the grid moves them
            // to the page, so they show and hide with it.
            grid->addWidget(Label1[n], row, 0);
            grid->addWidget(TxtPrm[n], row, 1);
            grid->addWidget(Label2[n], row, 2);
        }
        grid->setColumnStretch(0, 1);
        SSTabPrm->addTab(sheet, PageCaption(page));
    }
    // Every page caption shows: the window is as wide as the six tabs.
    SSTabPrm->setUsesScrollButtons(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTabPrm);
    MakeCommands(layout);
    // Possible only after MakeCommands has created the buttons. The filter is needed because a
    // click signal does not report the right button or the modifier keys.
    Command[1]->installEventFilter(this);
    Form_Load();
}

void PrmTbl::Form_Load() {
    SSTabPrm->setCurrentIndex(0);
}

void PrmTbl::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1058));
    for (int n = 0; n < kUserParameterCount; ++n) {
        Label1[n]->setText(context_.TextIn(language, 1500 + n));
        if (UnitOf(n).pulse) Label2[n]->setText(context_.TextIn(language, kPulseUnitTextId));
    }
    SetCommandTexts(Command, context_, language, 1561);
}

void PrmTbl::ShowParamValue(int n) {
    const QString text = FieldText(context_.module.params.ParamValue[std::size_t(n)]);
    // Numbers from 60 up are system parameters: parameter 60 goes to field 0 of the other window,
    // which must exist by then.
    if (n < kUserParameterCount)
        TxtPrm[n]->setText(text);
    else
        context_.forms.sprmTbl->TxtPrm[std::size_t(n - kUserParameterCount)]->setText(text);
}

void PrmTbl::ShowClean(int n) {
    if (n < kUserParameterCount) SetFieldColor(TxtPrm[n], kDriverFieldColor);
}

void PrmTbl::ShowDriverValues() {
    for (int n = 0; n < kParameterCount; ++n) {
        ShowClean(n);
        ShowParamValue(n);
    }
}

// For user parameters only, since TxtPrm has no field for a higher number.
void PrmTbl::MarkChanged(int n) {
    context_.module.params.ParamDirty[std::size_t(n)] = true;
    SetFieldColor(TxtPrm[n], kChangedFieldColor);
}

void PrmTbl::TxtPrm_LostFocus(int index) {
    ParameterTable& table = context_.module.params;
    const FieldCheck check = CheckUserField(table, index, TxtPrm[index]->text());
    if (TxtPrm[index]->text() != check.fieldText) TxtPrm[index]->setText(check.fieldText);
    // Stored before the switch below, because the cautions and the preset read the new value from
    // the table.
    table.ParamValue[std::size_t(index)] = check.value;
    if (check.changed) {
        MarkChanged(index);
        switch (index) {
        case 0:
            AxisNumberCaution();
            break;
        case 1:
            CommandModeCaution();
            break;
        case 10:
            ApplyTuningPreset();
            break;
        case 45:
            table.KeepPrm45 = false;
            break;
        default:
            break;
        }
    }
    // Outside the test for a change, so the question comes each time the field is left while the
    // stored rate calls for it.
    if (index == 43) BaudRateCaution();
}

void PrmTbl::AxisNumberCaution() {
    if (!context_.module.settings.AxisCngCtn) return;
    // Held by a named object so that it lasts until the function returns, which is as long as the
    // box is open.
    const platform::RetryPause::Hold hold(*context_.calls.retryPause);
    platform::MsgBox(context_.services, context_.Text(1733) + QStringLiteral("\r\n") + context_.Text(1712),
                     platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, context_.Text(1726));
}

void PrmTbl::CommandModeCaution() {
    Module& m = context_.module;
    const platform::RetryPause::Hold hold(*context_.calls.retryPause);
    // Setting 1 follows without asking, 0 asks first, and any other value keeps parameter 45 as it
    // is.
    bool follow = m.settings.PrmCnctSel == 1;
    if (m.settings.PrmCnctSel == 0)
        follow =
            platform::MsgBox(context_.services, context_.Text(1738), platform::MsgButtons::OkCancel,
                             platform::MsgIcon::Exclamation, context_.Text(1739)) == platform::MsgAnswer::Ok;
    const auto followed = Prm45ForCommandMode(m.params.ParamValue[1]);
    // Also taken when the user agreed but the new command mode has no matching value for parameter
    // 45.
    if (!follow || !followed) {
        // Parameter 45 keeps its value: it is written back after parameter 1, which would
        // otherwise make the driver change it.
        m.params.ParamDirty[45] = true;
        m.params.KeepPrm45 = true;
        return;
    }
    // The driver changes parameter 45 itself when parameter 1 is written.
    m.params.ParamValue[45] = *followed;
    ShowParamValue(45);
    if (m.settings.PrmCnctCtn)
        platform::MsgBox(context_.services,
                         context_.Text(1740) + QStringLiteral("\r\n") + FieldText(*followed),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, context_.Text(1739));
}

void PrmTbl::ApplyTuningPreset() {
    ParameterTable& table = context_.module.params;
    const auto level = TuningLevelOf(table.ParamValue[10]);
    // A value that is not a tuning level has no preset, and the tuned parameters keep what they
    // hold.
    if (!level) return;
    for (int k = 0; k < kTunedParameterCount; ++k) {
        table.ParamValue[std::size_t(kFirstTunedParameter + k)] =
            context_.module.presets[std::size_t(*level)][std::size_t(k)];
        ShowParamValue(kFirstTunedParameter + k);
    }
}

void PrmTbl::BaudRateCaution() {
    ParameterTable& table = context_.module.params;
    const auto caution = BaudCautionTextId(table.ParamValue[43]);
    if (!context_.module.settings.Rs232cMode || !caution) return;
    const QString crlf = QStringLiteral("\r\n");
    const auto answer =
        platform::MsgBox(context_.services,
                         context_.Text(*caution) + crlf + context_.Text(1729) + crlf + context_.Text(1730) +
                             crlf + context_.Text(1731),
                         platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, context_.Text(1732));
    // Only an explicit No changes the rate back; any other answer leaves the entered value in
    // place.
    if (answer != platform::MsgAnswer::No) return;
    table.ParamValue[43] = FormatAt38400(table.ParamValue[43]);
    ShowParamValue(43);
    MarkChanged(43);
}

void PrmTbl::TxtPrm_KeyDown(int index, int keyCode) {
    if (index == 10 && keyCode == rowstep::kKeyEnter) {
        // Enter on the tuning level always queues it, with its preset.
        MarkChanged(10);
        // Works from the stored level, as typed text is not stored until the focus leaves. If the
        // stored level is 3 and 5 was typed, the preset for 3 is applied here and the one for 5
        // when TxtPrm_LostFocus sees the change.
        ApplyTuningPreset();
    }
    const int next = rowstep::StepFieldIndex(index, keyCode, kUserParameterCount);
    // The target gets the focus before its page is shown, so that the page switch hands the
    // focus straight to it.
    TxtPrm[next]->setFocus();
    SSTabPrm->setCurrentIndex(next / kPrmRowsPerPage);
}

void PrmTbl::Command_MouseUp(int index, Qt::MouseButton button, Qt::KeyboardModifiers shift) {
    const auto allThree = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    // The modifiers must match exactly, so eventFilter first removes the keypad flag, which would
    // otherwise spoil the comparison.
    if (index == 1 && button == Qt::RightButton && shift == allThree) context_.forms.sprmTbl->ShowWindow();
}

bool PrmTbl::eventFilter(QObject* watched, QEvent* event) {
    // Comes first so that a disabled button cannot open the system parameters either.
    if (IsMouseEventOnDisabled(watched, *event)) return TableCommandWindow::eventFilter(watched, event);
    if (watched == Command[1] && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        Command_MouseUp(1, mouse->button(), mouse->modifiers() & ~Qt::KeypadModifier);
        // The release is passed on; if it were swallowed, the button would stay pressed and never
        // report its click.
        return false;
    }
    const auto handled = HandleFieldEvent(
        TxtPrm, watched, event, [this](int index) { TxtPrm_LostFocus(index); },
        [this](int index, int keyCode) { TxtPrm_KeyDown(index, keyCode); });
    return handled ? *handled : TableCommandWindow::eventFilter(watched, event);
}

} // namespace torvex106
