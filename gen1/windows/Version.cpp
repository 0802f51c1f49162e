/*
 * Shows the program's version and the driver's version in a modal dialog that is hidden and shown
 * again, not rebuilt. The constructor sets what stays fixed, while each showing refreshes the
 * texts in the current language and the driver's version.
 */
#include "gen1/windows/Version.h"

#include "platform/NumberText.h"

#include <QCloseEvent>
#include <QGridLayout>

namespace torvex106 {

// The widgets have the dialog as parent, so Qt deletes them with it. The program's version is a
// constant and is set just once: 106 / 100.0 is 1.06.
Version::Version(Context& context, QWidget* parent)
    : QDialog(parent), Label1(new QLabel(QStringLiteral("Torvex"), this)), Label2(new QLabel(this)),
      LblVer(new QLabel(this)), Label3(new QLabel(this)), Label5(new QLabel(this)),
      LblZanthM1Ver(new QLabel(this)), CmdOk(new QPushButton(QStringLiteral("OK"), this)), context_(context) {
    setModal(true);
    QFont title = Label1->font();
    title.setPointSizeF(title.pointSizeF() * 1.5);
    title.setBold(true);
    Label1->setFont(title);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Label2, 1, 0);
    layout->addWidget(LblVer, 1, 1);
    layout->addWidget(Label5, 2, 0);
    layout->addWidget(LblZanthM1Ver, 2, 1);
    layout->addWidget(Label3, 3, 0, 1, 2);
    layout->addWidget(CmdOk, 4, 1);
    // Form_Load
    LblVer->setText(platform::FormatFixed2(kProgramVersion / 100.0));
    connect(CmdOk, &QPushButton::clicked, this, &Version::CmdOk_Click);
}

void Version::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1059));
    Label2->setText(context_.TextIn(language, 1650));
    Label3->setText(context_.TextIn(language, 1651));
    Label5->setText(context_.TextIn(language, 1652));
}

void Version::Form_Activate() {
    LanguageSelect(context_.module.settings.Language);
    // Read at each showing, since the link's value can change between two of them. A stored 215
    // stands for 2.15.
    LblZanthM1Ver->setText(platform::FormatFixed2(context_.module.link.RomVersion / 100.0));
}

void Version::CmdOk_Click() {
    hide();
}

// The labels are filled before the base class handles the event, so the dialog does not come up
// with old texts.
void Version::showEvent(QShowEvent* event) {
    Form_Activate();
    QDialog::showEvent(event);
}

// A close only hides the dialog, which lives on for the next showing. The close is accepted so
// that ending the program (which closes every window) is never held up by it.
void Version::closeEvent(QCloseEvent* event) {
    hide();
    event->accept();
}

} // namespace torvex106
