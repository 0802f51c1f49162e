/*
 * Turns a MessageRequest into a modal QMessageBox, mapping its icon and buttons to Qt's on the way
 * in and the pressed button back to a MsgAnswer on the way out, with line breaks normalised before
 * the text is set.
 */
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

QString MessageDisplayText(const QString& text)
{
    QString shown = text;
    // The pair must go first: replacing lone CR beforehand would turn "a\r\nb" into "a\n\nb", one
    // break too many.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

MsgAnswer QtMessageBoxes::show(const MessageRequest& request)
{
    // activeWindow() is null when no window of the application has the focus; the box then opens
    // without a parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(request.title);
    box.setText(MessageDisplayText(request.text));
    switch (request.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (request.buttons) {
    case MsgButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case MsgButtons::RetryCancel: box.setStandardButtons(QMessageBox::Retry | QMessageBox::Cancel); break;
    }
    switch (box.exec()) {
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Retry: return MsgAnswer::Retry;
    case QMessageBox::Ok: return MsgAnswer::Ok;
    default:
        // Closing the box with its close button or Escape counts as its cancelling answer.
        switch (request.buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::YesNo: return MsgAnswer::No;
        // OkCancel and RetryCancel both offer Cancel; a new button set without it needs its own
        // case here.
        default: return MsgAnswer::Cancel;
        }
    }
}

} // namespace platform
