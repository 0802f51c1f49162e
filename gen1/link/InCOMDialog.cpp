#include "gen1/link/InCOMDialog.h"

#include "platform/TitleRoom.h"

#include <QApplication>
#include <QCloseEvent>
#include <QVBoxLayout>
#include <algorithm>

namespace torvex106 {

InCOMDialog::InCOMDialog(Context& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Label1(new QLabel(this)),
      context_(context) {
    setWindowModality(Qt::ApplicationModal);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
}

void InCOMDialog::LanguageSelect(int language) {
    setWindowTitle(context_.TextIn(language, 1804));
    Label1->setText(context_.TextIn(language, 1805));
    // The label alone leaves the frame too narrow for the Japanese title beside the title bar's
    // buttons: it takes the width the title needs, and the layout widens the dialog to it.
    const QMargins margins = layout()->contentsMargins();
    Label1->setMinimumWidth(std::max(Label1->minimumSizeHint().width(),
                                     platform::WidthForTitle(*this) - margins.left() - margins.right()));
}

void InCOMDialog::ShowDialog() {
    if (QWidget* active = QApplication::activeWindow(); active && active != this) activeBefore_ = active;
    show();
}

void InCOMDialog::HideDialog() {
    context_.module.link.InComDialogShown = false;
    hide();
    if (QApplication::activeWindow() == this) GiveActivationBack();
}

void InCOMDialog::GiveActivationBack() {
    QWidget* back = activeBefore_ ? activeBefore_.data() : parentWidget();
    if (back && back->isVisible()) back->window()->activateWindow();
}

bool InCOMDialog::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !isVisible()) GiveActivationBack();
    return QDialog::event(event);
}

void InCOMDialog::Form_Activate() {
    LanguageSelect(context_.module.settings.Language);
    context_.module.link.InComDialogShown = true;
}

void InCOMDialog::showEvent(QShowEvent* event) {
    Form_Activate();
    QDialog::showEvent(event);
}

void InCOMDialog::closeEvent(QCloseEvent* event) {
    // The user's close (from the window system) is refused: only the link ends the dialog. The
    // program's own close as it ends goes through, or the busy dialog would keep it running.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    context_.module.link.InComDialogShown = false;
    event->accept();
}

// Escape would close the dialog; only HideDialog may.
void InCOMDialog::reject() {}

} // namespace torvex106
