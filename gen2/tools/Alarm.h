#pragma once

#include "gen2/shell/Module.h"
#include "gen2/tools/ToolWindow.h"
#include "platform/StringTable.h"

namespace torvex2 {

// The alarm window; while it is current the link polls the alarm state.
class Alarm final : public ToolWindow {
    Q_OBJECT
public:
    Alarm(const Module& module, const platform::StringTable& texts, QWidget* parent = nullptr)
        : ToolWindow(QStringLiteral("0"), parent) {
        setWindowTitle(texts.Text(module.LanguageBase + 3101));
    }

    // The window's texts from the string table (called by the main window's language routine).
    void ApplyTexts() {}
};

} // namespace torvex2
