#pragma once

#include "platform/StringTable.h"

#include <QLabel>
#include <QWidget>
#include <functional>

namespace torvex2 {

// The small window that stands in front of the point-table editor while points travel to or from
// the drive. It is window-modal without an event loop of its own: the link's reply handlers keep
// running, write the progress text into Label1 and hide the window when the transfer ends. Closing
// it by hand asks the transfer to stop at the next reply.
class PntRW final : public QWidget {
    Q_OBJECT
public:
    PntRW(const platform::StringTable& texts, const int& languageBase, QWidget* parent);

    // Runs when the user closes the window; the owner sets the transfer's abort flag there.
    void SetOnUserClose(std::function<void()> onUserClose) { onUserClose_ = std::move(onUserClose); }

    void Form_Activate();
    void Form_QueryUnload();

    QLabel* Label1 = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    const platform::StringTable& texts_;
    const int& languageBase_;
    std::function<void()> onUserClose_;
};

} // namespace torvex2
