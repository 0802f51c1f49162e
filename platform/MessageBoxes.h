#pragma once

#include <QString>

namespace platform {

enum class MsgButtons { Ok, OkCancel, YesNo, RetryCancel };
enum class MsgIcon { None, Information, Exclamation, Critical, Question };
enum class MsgAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageRequest {
    QString text; // CR or CR LF break lines
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    QString title;
};

// Modal message boxes. The Qt implementation shows a QMessageBox; tests answer from a script.
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    virtual MsgAnswer show(const MessageRequest& request) = 0;
};

class QtMessageBoxes final : public MessageBoxes {
public:
    MsgAnswer show(const MessageRequest& request) override;
};

// The text as shown: CR LF and lone CR become line breaks.
QString MessageDisplayText(const QString& text);

} // namespace platform
