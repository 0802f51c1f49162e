/*
 * Edits the link and table options in one dialog that is hidden and shown again rather than
 * rebuilt. Each opening copies the settings into the controls through Form_Activate; OK copies
 * them back, while Cancel and the close box only hide the dialog. The retry time is kept apart
 * from the other options: it is read from and written to the interval of the status bar's Timer1.
 * The driver's version overrides the write choices both on opening and on OK.
 */
#include "gen1/link/OptionDialog.h"

#include "gen1/link/SystemBar.h"
#include "gen1/protocol/FieldCheck.h"
#include "gen1/state/StoredSettings.h"
#include "gen1/windows/ComConsole.h"
#include "gen1/windows/ControlRules.h"
#include "gen1/windows/Controls.h"
#include "platform/WinUnits.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace torvex106 {

namespace {

// The dialog's sizes in twips: the service layout and the short one.
constexpr QSize kServiceSizeTwips{4260, 6585};
constexpr QSize kShortSizeTwips{3405, 4365};

// A partly checked box counts as ticked too.
bool Ticked(const QCheckBox* box) {
    return box->checkState() != Qt::Unchecked;
}

} // namespace

// The frames are parents of the controls inside them, and members are initialised in the order the
// class declares them: Frame2 and Frame1 must stay declared before their contents.
OptionDialog::OptionDialog(Context& context, QWidget* parent)
    : QDialog(parent), Label1(new QLabel(this)), TxtRetryTime(new QLineEdit(this)),
      ChkRtmon(new QCheckBox(this)), ChkAxisCtn(new QCheckBox(this)), Frame2(new QGroupBox(this)),
      Label2(new QLabel(Frame2)), CmbConnectSel(new QComboBox(Frame2)), ChkPrmCngCtn(new QCheckBox(Frame2)),
      Frame1(new QGroupBox(this)), LblDataKind(MakeControls<QLabel, 3>(Frame1, "LblDataKind")),
      CmbWriteSel(MakeControls<QComboBox, 3>(Frame1, "CmbWriteSel")),
      CmdOkCancel(MakeControls<QPushButton, 2>(this, "CmdOkCancel")), context_(context) {
    TxtRetryTime->setObjectName(QStringLiteral("TxtRetryTime"));
    // The filter catches the box's focus loss without a QLineEdit subclass.
    TxtRetryTime->installEventFilter(this);
    for (int i = 0; i < 2; ++i)
        connect(CmdOkCancel[i], &QPushButton::clicked, this, [this, i] { CmdOkCancel_Click(i); });
    CmdOkCancel[0]->setDefault(true);
    // Without this, Cancel would take over Enter whenever it had the focus; now Enter there still
    // means OK.
    CmdOkCancel[1]->setAutoDefault(false);
    LayOut();
    Form_Load();
}

// Frame1 stands below the buttons, so hiding it for the short layout shortens the dialog from the
// bottom and moves nothing above it. The final stretch takes up spare height.
void OptionDialog::LayOut() {
    auto* retry = new QHBoxLayout;
    retry->addWidget(Label1);
    retry->addWidget(TxtRetryTime);
    auto* connect = new QVBoxLayout(Frame2);
    connect->addWidget(Label2);
    connect->addWidget(CmbConnectSel);
    connect->addWidget(ChkPrmCngCtn);
    auto* writes = new QGridLayout(Frame1);
    for (int i = 0; i < 3; ++i) {
        writes->addWidget(LblDataKind[i], i, 0);
        writes->addWidget(CmbWriteSel[i], i, 1);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton* button : CmdOkCancel)
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(retry);
    layout->addWidget(ChkRtmon);
    layout->addWidget(ChkAxisCtn);
    layout->addWidget(Frame2);
    layout->addLayout(buttons);
    layout->addWidget(Frame1);
    layout->addStretch();
}

void OptionDialog::LanguageSelect(int language) {
    const auto text = [&](int n) { return context_.TextIn(language, n); };
    setWindowTitle(text(1060));
    Frame1->setTitle(text(1900));
    for (int i = 0; i < 3; ++i)
        LblDataKind[i]->setText(text(1901 + i));
    Label1->setText(text(1906));
    ChkRtmon->setText(text(1907));
    ChkAxisCtn->setText(text(1908));
    Frame2->setTitle(text(1909));
    Label2->setText(text(1910));
    ChkPrmCngCtn->setText(text(1914));
    for (int i = 0; i < 2; ++i)
        CmdOkCancel[i]->setText(text(1915 + i));
}

// The modality is set before the show because Qt does not apply a change to a window already
// visible. Raising and activating serve a dialog that is already open behind another window.
void OptionDialog::ShowModal() {
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
}

// The order of the items is part of the stored settings: the second write item means true in
// WriteSel, and the connection's index is stored as PrmCnctSel itself. Clearing loses the
// selection, so a caller that shows the lists must set the indexes afterwards, as Form_Activate
// does.
void OptionDialog::FillLists(int language) {
    for (QComboBox* list : CmbWriteSel) {
        list->clear();
        for (int id : {1904, 1905})
            list->addItem(context_.TextIn(language, id));
    }
    CmbConnectSel->clear();
    for (int id : {1911, 1912, 1913})
        CmbConnectSel->addItem(context_.TextIn(language, id));
}

void OptionDialog::Form_Load() {
    FillLists(context_.module.settings.Language);
}

void OptionDialog::Form_Activate() {
    RegistrySettings& s = context_.module.settings;
    LanguageSelect(s.Language);
    ChkRtmon->setChecked(s.RtMon);
    ChkAxisCtn->setChecked(s.AxisCngCtn);
    ChkPrmCngCtn->setChecked(s.PrmCnctCtn);
    FillLists(s.Language);
    // For such a driver the setting itself is changed, not only the list, so it stays true even
    // after Cancel.
    for (int i = 0; i < 3; ++i) {
        // Drivers before 1.10, or none identified yet, always write to non-volatile memory.
        if (context_.module.link.RomVersion < kRomVersionWithPeakAndNvm) s.WriteSel[i] = true;
        CmbWriteSel[i]->setCurrentIndex(s.WriteSel[i] ? 1 : 0);
    }
    CmbConnectSel->setCurrentIndex(s.PrmCnctSel);
    TxtRetryTime->setText(QString::number(context_.forms.systemBar->Timer1.interval()));
    // isHidden asks only whether the send control itself was hidden; isVisible would also be false
    // whenever the console window is closed.
    ApplyLayout(!context_.forms.comConsole->CommandSend->isHidden());
}

void OptionDialog::ApplyLayout(bool service) {
    Frame1->setVisible(service);
    // The layout is brought up to date first, so that sizeHint below counts Frame1 only when it is
    // shown. The twip sizes are a lower bound: longer texts or a larger font still widen the
    // dialog.
    layout()->activate();
    const QSize twips = service ? kServiceSizeTwips : kShortSizeTwips;
    const QSize least(platform::TwipsToPixels(twips.width()), platform::TwipsToPixels(twips.height()));
    setFixedSize(sizeHint().expandedTo(least));
}

// The present value given to the check is the interval in use, not the text that stood in the box
// before the edit.
void OptionDialog::TxtRetryTime_LostFocus() {
    const QString present = QString::number(context_.forms.systemBar->Timer1.interval());
    TxtRetryTime->setText(CheckedNumberText(TxtRetryTime->text(), present, kMinRetryTime, kMaxRetryTime));
}

void OptionDialog::CmdOkCancel_Click(int index) {
    if (index == 0) {
        Module& m = context_.module;
        RegistrySettings& s = m.settings;
        // Enter on OK leaves the box without its focus loss: the check runs again here.
        TxtRetryTime_LostFocus();
        s.RtMon = Ticked(ChkRtmon);
        if (!s.RtMon) {
            m.link.Linked = false;
            // Off-line the controls stay off: there is no port to send on.
            if (s.Online) SetControlsEnabled(context_, true);
        }
        s.AxisCngCtn = Ticked(ChkAxisCtn);
        s.PrmCnctCtn = Ticked(ChkPrmCngCtn);
        // The version is tested again, since the driver may have been identified while the dialog
        // was open.
        for (int i = 0; i < 3; ++i)
            s.WriteSel[i] =
                m.link.RomVersion < kRomVersionWithPeakAndNvm || CmbWriteSel[i]->currentIndex() == 1;
        s.PrmCnctSel = CmbConnectSel->currentIndex();
        QTimer& retry = context_.forms.systemBar->Timer1;
        retry.stop();
        // Text that gives no number leaves the interval as it was.
        retry.setInterval(TextToInt32(TxtRetryTime->text()).value_or(retry.interval()));
        retry.start();
    }
    hide();
}

void OptionDialog::showEvent(QShowEvent* event) {
    // Only a show that opens the dialog reads the settings again; the window system's own (a
    // minimised program restored) keeps the edits not yet confirmed.
    if (!event->spontaneous()) Form_Activate();
    QDialog::showEvent(event);
}

// The close box is Cancel: the dialog hides and lives on for the next showing.
void OptionDialog::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
}

// Focus lost while the dialog is hidden is not checked. The event still goes on to the base class,
// so the box handles its own focus loss as usual.
bool OptionDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtRetryTime && event->type() == QEvent::FocusOut && isVisible()) TxtRetryTime_LostFocus();
    return QDialog::eventFilter(watched, event);
}

} // namespace torvex106
