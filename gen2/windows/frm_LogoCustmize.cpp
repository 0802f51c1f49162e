/*
 * Edits the company, software and drive names of the branding, or goes back to the standard ones,
 * and saves them in a file in the program folder. ShowSettings and Settings carry a LogoSettings
 * into and out of the controls. kept_ is the state Cancel returns to; ShowRead sets it from a file
 * that was read, and OK sets it after a successful write. A successful OK also ends the program,
 * as the new names take effect at the next start.
 */
#include "gen2/windows/frm_LogoCustmize.h"

#include "platform/AtomicFile.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace torvex2 {

frm_LogoCustmize::frm_LogoCustmize(const platform::Services& services, const platform::StringTable& texts,
                                   const int& languageBase, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Opt_LOGO{new QRadioButton(QStringLiteral("ロゴをカスタマイズする"), this),
               new QRadioButton(QStringLiteral("ロゴをデフォルトにする"), this)},
      lbl_CmpnyName(new QLabel(QStringLiteral("会社名"), this)), txt_CmpnyName(new QLineEdit(this)),
      lbl_SoftName(new QLabel(QStringLiteral("ソフトウェア名"), this)), txt_SoftName(new QLineEdit(this)),
      lbl_DriveName(new QLabel(QStringLiteral("ドライバ名称"), this)), txt_DriveName(new QLineEdit(this)),
      Label1(new QLabel(QStringLiteral("(例)"), this)),
      Label3(new QLabel(QStringLiteral("オルバンタ電子"), this)),
      Label4(new QLabel(QStringLiteral("ServoMonitor"), this)),
      Label5(new QLabel(QStringLiteral("ZS-200"), this)), cmd_OK(new QPushButton(QStringLiteral("OK"), this)),
      cmd_Cancel(new QPushButton(QStringLiteral("Cancel"), this)), services_(services), texts_(texts),
      languageBase_(languageBase) {
    setObjectName(QStringLiteral("frm_LogoCustmize"));
    setWindowTitle(QStringLiteral("ロゴ設定画面"));
    for (QPushButton* button : {cmd_OK, cmd_Cancel})
        button->setAutoDefault(false);
    // The editor writes no name that the next start would refuse as damage.
    for (QLineEdit* name : {txt_CmpnyName, txt_SoftName, txt_DriveName})
        name->setMaxLength(kLogoNameMaxLength);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Opt_LOGO[0], 0, 0, 1, 3);
    grid->addWidget(Opt_LOGO[1], 1, 0, 1, 3);
    grid->addWidget(Label1, 2, 2);
    // Each row is label, edit box and example. The options and the example heading fill grid rows
    // 0 to 2, so row r goes to r + 3 and the buttons follow in row 6.
    const std::array<std::array<QWidget*, 3>, 3> rows{{{lbl_CmpnyName, txt_CmpnyName, Label3},
                                                       {lbl_SoftName, txt_SoftName, Label4},
                                                       {lbl_DriveName, txt_DriveName, Label5}}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            grid->addWidget(rows[std::size_t(r)][std::size_t(c)], r + 3, c);
    grid->setColumnMinimumWidth(1, 200);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmd_OK);
    buttons->addWidget(cmd_Cancel);
    grid->addLayout(buttons, 6, 0, 1, 3);

    // clicked comes from the user's action and not from setChecked, so ShowSettings has to call
    // Form_Load itself to bring the fields into line.
    for (int i = 0; i < 2; ++i)
        connect(Opt_LOGO[std::size_t(i)], &QRadioButton::clicked, this, [this, i] { Opt_LOGO_Click(i); });
    connect(cmd_OK, &QPushButton::clicked, this, &frm_LogoCustmize::cmd_OK_Click);
    connect(cmd_Cancel, &QPushButton::clicked, this, &frm_LogoCustmize::cmd_Cancel_Click);
    ShowSettings(kept_);
    Form_Load();
}

QString frm_LogoCustmize::Text(int id) const {
    return texts_.Text(languageBase_ + id);
}

void frm_LogoCustmize::Form_Load() {
    // Brings the name fields into line with the options as they stand, without changing an option.
    Opt_LOGO_Click(Opt_LOGO[0]->isChecked() ? 0 : 1);
}

// The index is ignored; the buttons themselves tell the choice. While neither is checked the
// fields keep their present state.
void frm_LogoCustmize::Opt_LOGO_Click(int) {
    if (!Opt_LOGO[0]->isChecked() && !Opt_LOGO[1]->isChecked()) return;
    const bool customised = Opt_LOGO[0]->isChecked();
    for (QWidget* field : std::initializer_list<QWidget*>{lbl_CmpnyName, txt_CmpnyName, lbl_SoftName,
                                                          txt_SoftName, lbl_DriveName, txt_DriveName})
        field->setEnabled(customised);
}

void frm_LogoCustmize::ShowSettings(const LogoSettings& settings) {
    // The options follow the file's lines in order, as selecting each one would.
    if (settings.customised) Opt_LOGO[0]->setChecked(true);
    // Radio buttons with the same parent exclude each other, so if both flags are set the standard
    // option wins. If neither is set, no button changes and an earlier choice stays.
    if (settings.standard) Opt_LOGO[1]->setChecked(true);
    txt_CmpnyName->setText(settings.company);
    txt_SoftName->setText(settings.software);
    txt_DriveName->setText(settings.drive);
    Form_Load();
}

// Starts from what the controls hold: a name absent from the file keeps its present text, while an
// absent option counts as not chosen.
void frm_LogoCustmize::ShowRead(const LogoFileRead& read) {
    LogoSettings settings = Settings();
    settings.customised = read.customised.value_or(false);
    settings.standard = read.standard.value_or(false);
    settings.company = read.company.value_or(settings.company);
    settings.software = read.software.value_or(settings.software);
    settings.drive = read.drive.value_or(settings.drive);
    ShowSettings(settings);
    // Read back from the controls rather than copied from settings, so kept_ holds what they
    // really took, with names cut to the maximum length and at most one option checked.
    kept_ = Settings();
}

// The values are matched by position, so their order has to follow the fields of LogoSettings.
LogoSettings frm_LogoCustmize::Settings() const {
    return {Opt_LOGO[0]->isChecked(), Opt_LOGO[1]->isChecked(), txt_CmpnyName->text(), txt_SoftName->text(),
            txt_DriveName->text()};
}

// Checks the names, writes the file and only then closes the dialog and ends the program. Either
// failure returns early with the dialog still open and the entries in place, ready for another
// try.
void frm_LogoCustmize::cmd_OK_Click() {
    if (Opt_LOGO[1]->isChecked()) {
        // A default-constructed LogoSettings supplies the standard names. They go into the boxes
        // before Settings() reads them, so the file gets these and not names typed earlier.
        const LogoSettings standard;
        txt_CmpnyName->setText(standard.company);
        txt_SoftName->setText(standard.software);
        txt_DriveName->setText(standard.drive);
    }
    const LogoSettings settings = Settings();
    // A double quote or a line break would not come back from the file as it was typed.
    for (const QString& name : {settings.company, settings.software, settings.drive}) {
        // The first name that cannot be stored stops the save before the file is touched.
        if (!LogoNameStorable(name)) {
            platform::MsgBox(services_, Text(3920), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation,
                             windowTitle());
            return;
        }
    }
    const QString path = QDir(services_.programFolder).filePath(kCstLogoFileName);
    QString reason;
    if (!platform::ReplaceFileContents(path, CstLogoBytes(settings), &reason)) {
        platform::MsgBox(services_, Text(3921) + QLatin1Char('\r') + path + QLatin1Char('\r') + reason,
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation, windowTitle());
        return;
    }
    // Set only once the file is written; after a failed write Cancel still returns to the earlier
    // state.
    kept_ = settings;
    hide();
    platform::MsgBox(services_,
                     QStringLiteral("カスタマイズデータをセットした後は、再起動後有効となります。\r"
                                    "プログラムをいったん終了します"),
                     platform::MsgButtons::Ok, platform::MsgIcon::Information,
                     QStringLiteral("カスタマイズ再起動"));
    // Comes last, after the message, so that the user is told about the restart before the program
    // ends.
    services_.exit->End();
}

// The controls are put back before hiding, so the next showing does not start with the discarded
// entries.
void frm_LogoCustmize::cmd_Cancel_Click() {
    ShowSettings(kept_);
    hide();
}

void frm_LogoCustmize::closeEvent(QCloseEvent* event) {
    // The close box acts as Cancel.
    event->ignore();
    cmd_Cancel_Click();
}

void frm_LogoCustmize::keyPressEvent(QKeyEvent* event) {
    // Escape is Cancel, as in every dialog.
    if (event->key() == Qt::Key_Escape) return cmd_Cancel_Click();
    QWidget::keyPressEvent(event);
}

} // namespace torvex2
