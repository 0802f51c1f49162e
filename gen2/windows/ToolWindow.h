#pragma once

#include <QString>
#include <QWidget>

namespace torvex2 {

// A tool window of the main window. Its tag tells the link which poll it wants while it is the
// current window: "0" alarm, "1" and "2" memory and monitor values, "3" waveform, "4" monitor
// item; other windows carry none and get the status poll.
class ToolWindow : public QWidget {
    Q_OBJECT
public:
    explicit ToolWindow(QString tag, QWidget* parent = nullptr) : QWidget(parent), tag_(std::move(tag)) {}
    const QString& Tag() const { return tag_; }

private:
    QString tag_;
};

} // namespace torvex2
