/*
 * Checks a typed code against code_ and reports the result through setServiceMode_. Enter in the
 * field and the OK button both run HanteiPass, while Cancel, Escape and the close box go straight
 * to WinPassExit and leave the mode as it is. HanteiPass ends in WinPassExit too, so one window
 * object serves repeated showings.
 */
#include "gen2/windows/PassWord.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>

namespace torvex2 {

PassWord::PassWord(const platform::Services& services, const platform::StringTable& texts,
                   const int& languageBase, ServiceCodeHash code, std::function<void(bool)> setServiceMode,
                   QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), Label1(new QLabel(this)),
      TxtPassWord(new QLineEdit(this)), CmdOK(new QPushButton(QStringLiteral("OK"), this)),
      CmdCancel(new QPushButton(this)), services_(services), texts_(texts), languageBase_(languageBase),
      code_(std::move(code)), setServiceMode_(std::move(setServiceMode)) {
    setObjectName(QStringLiteral("PassWord"));
    Label1->setTextFormat(Qt::PlainText);
    TxtPassWord->setEchoMode(QLineEdit::Password);
    // Every typed character shows as an asterisk, whatever the style would use.
    TxtPassWord->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    // The field has the focus, so Enter goes to it first; the filter lets the window act on the
    // key before the field does.
    TxtPassWord->installEventFilter(this);
    for (QPushButton* button : {CmdOK, CmdCancel})
        button->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(CmdOK);
    buttons->addWidget(CmdCancel);
    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0);
    layout->addWidget(TxtPassWord, 1, 0);
    layout->addLayout(buttons, 2, 0);

    connect(CmdOK, &QPushButton::clicked, this, &PassWord::CmdOK_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &PassWord::CmdCancel_Click);
    Form_Load();
}

// The base is read through a reference at each call, so a changed language takes effect here at
// once; captions already set stay as they are until Form_Load runs again.
QString PassWord::Text(int id) const {
    return texts_.Text(languageBase_ + id);
}

void PassWord::Form_Load() {
    setWindowTitle(Text(3401));
    Label1->setText(Text(3402));
    CmdCancel->setText(Text(3403));
}

void PassWord::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Form_Activate();
}

void PassWord::Form_Activate() {
    TxtPassWord->setFocus();
}

bool PassWord::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TxtPassWord && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            HanteiPass();
            // Swallows the key, so the field, emptied by now, does not handle the same Enter
            // again.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PassWord::CmdOK_Click() {
    HanteiPass();
}

void PassWord::CmdCancel_Click() {
    WinPassExit();
}

// Refusing the event leaves the hiding to WinPassExit, so this way out empties the field too.
void PassWord::closeEvent(QCloseEvent* event) {
    // The close box acts as Cancel.
    event->ignore();
    CmdCancel_Click();
}

void PassWord::keyPressEvent(QKeyEvent* event) {
    // Escape is Cancel, as in every dialog.
    if (event->key() == Qt::Key_Escape) return CmdCancel_Click();
    QWidget::keyPressEvent(event);
}

void PassWord::HanteiPass() {
    // There is deliberately no count of failed attempts and no delay.
    if (ServiceCodeMatches(TxtPassWord->text(), code_)) {
        setServiceMode_(true);
    } else {
        platform::MsgBox(services_, Text(3404), platform::MsgButtons::Ok, platform::MsgIcon::Critical,
                         QStringLiteral("error"));
        // A wrong code also ends a service mode that was already on.
        setServiceMode_(false);
    }
    WinPassExit();
}

void PassWord::WinPassExit() {
    TxtPassWord->clear();
    hide();
}

} // namespace torvex2
