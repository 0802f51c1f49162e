#pragma once

#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QMdiArea>
#include <QMainWindow>

#include <memory>

namespace torvex106 {

// The whole of Torvex106: its services, texts and windows. One object per running program (tests
// build a fresh one for each case).
class Program {
public:
    explicit Program(platform::Services services);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Builds and shows the main window.
    void Start();

    const platform::Services& services() const { return services_; }
    const platform::StringTable& texts() const { return texts_; }
    QMainWindow& mainWindow() { return *mainWindow_; }

private:
    platform::Services services_;
    platform::StringTable texts_;
    std::unique_ptr<QMainWindow> mainWindow_;
};

} // namespace torvex106
