/*
 * Shows a busy or progress text in a small fixed-size window and passes a close by hand on to a
 * callback. Showing and activation both go through Form_Activate, which resets the text.
 */
#include "gen2/windows/PntRW.h"

#include <QCloseEvent>
#include <QVBoxLayout>

namespace torvex2 {

namespace {
constexpr int kBusyTextId = 3501;
}

PntRW::PntRW(const platform::StringTable& texts, const int& languageBase, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), texts_(texts),
      languageBase_(languageBase) {
    setObjectName(QStringLiteral("PntRW"));
    setWindowTitle(QStringLiteral("status"));
    setWindowModality(Qt::WindowModal);
    Label1 = new QLabel(QStringLiteral("通信中．．．"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    setFixedSize(300, 90);
}

void PntRW::Form_Activate() {
    // Activating the window again during a transfer also puts the busy text back, until the next
    // progress text is written into Label1.
    Label1->setText(texts_.Text(kBusyTextId + languageBase_));
}

void PntRW::Form_QueryUnload() {
    if (onUserClose_) onUserClose_();
}

bool PntRW::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(event);
}

void PntRW::showEvent(QShowEvent* event) {
    // Every showing starts with the busy text, also where the platform does not activate the window.
    Form_Activate();
    QWidget::showEvent(event);
}

void PntRW::closeEvent(QCloseEvent* event) {
    // Hiding the window with hide() sends no close event, so the callback does not run then.
    Form_QueryUnload();
    event->accept();
}

} // namespace torvex2
