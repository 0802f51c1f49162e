// The branding of CstLogo.dat applied at start-up.
#include "gen2/link/TitleBar.h"
#include "gen2/program/MDItbl.h"
#include "gen2/protocol/CstLogoFile.h"
#include "gen2/windows/Mon2.h"
#include "gen2/windows/Version.h"
#include "gen2/windows/frm_LogoCustmize.h"

#include <QDir>

namespace torvex2 {

namespace {

// Label5 and the main window's title are left alone here, while the customised branding sets both.
// The mode text put in lbl_LogoCustm is the only record of the choice made here.
void ShowStandardBranding(Windows& windows, const QString& internalDataCaption) {
    windows.titleBar->lbl_LogoCustm->setText(kStandardBrandingMode);
    Version& version = *windows.version;
    for (QWidget* shown :
         std::initializer_list<QWidget*>{version.Label1, version.Image1, version.Label6, version.Label7})
        shown->setVisible(true);
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{version.lbl_SoftName, version.lbl_CustmName, version.lbl_DriveName})
        hidden->setVisible(false);
    windows.mon2->setWindowTitle(internalDataCaption);
    windows.titleBar->setWindowTitle(QStringLiteral("Torvex2"));
}

// Each name may be empty on its own, and an empty one hides its label rather than showing a blank.
void ShowCustomisedBranding(Windows& windows, const LogoSettings& names) {
    windows.titleBar->lbl_LogoCustm->setText(kCustomisedBrandingMode);
    Version& version = *windows.version;
    version.Label1->hide();
    version.lbl_SoftName->setText(names.software);
    version.lbl_SoftName->setVisible(!names.software.isEmpty());
    if (!names.drive.isEmpty()) {
        version.Label7->hide();
        version.lbl_DriveName->setText(QStringLiteral("サーボドライバ  『 ") + names.drive +
                                       QStringLiteral(" 』  用"));
        version.lbl_DriveName->show();
        version.Label5->show();
    } else {
        // With no drive name the whole line goes, Label5 included, so no caption stands without
        // its name.
        for (QWidget* hidden :
             std::initializer_list<QWidget*>{version.Label5, version.Label7, version.lbl_DriveName})
            hidden->hide();
    }
    version.Image1->hide();
    version.Label6->hide();
    if (!names.company.isEmpty()) {
        version.lbl_CustmName->setText(names.company);
        version.lbl_CustmName->show();
    } else {
        version.lbl_CustmName->hide();
        version.Label7->hide();
    }
    windows.mdi->setWindowTitle(PlainWindowTitle(names.software));
    windows.titleBar->setWindowTitle(PlainWindowTitle(names.software));
}

} // namespace

// Needs the title bar, version and internal-data windows already built, and the language chosen,
// as the editor takes LanguageBase when constructed. The editor is made before the file is looked
// for, because the LOGO menu item uses it even when there is no file.
void MDItbl::CstLogoRead() {
    windows_.logoCustmize = new frm_LogoCustmize(services_, texts_, module_.LanguageBase, this);
    const std::optional<LogoFileRead> read =
        ReadCstLogoFile(QDir(services_.programFolder).filePath(kCstLogoFileName));
    if (!read) return;
    // Must come before the branding below, which takes its names back from the editor through
    // Settings().
    windows_.logoCustmize->ShowRead(*read);
    // A file cut short or malformed leaves what was read in the editor and brands nothing.
    if (!read->Complete()) return;
    // The standard flag wins if both are set; with neither set the windows keep their present
    // texts. Both flags are dereferenced only past the Complete() check.
    if (*read->standard) {
        ShowStandardBranding(windows_, Text(3301));
    } else if (*read->customised) {
        ShowCustomisedBranding(windows_, windows_.logoCustmize->Settings());
    }
}

} // namespace torvex2
