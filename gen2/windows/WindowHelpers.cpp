/*
 * Selects a box's whole text, and shows the off-line warning, whose three lines and title are
 * string-table entries counted from languageBase.
 */
#include "gen2/windows/WindowHelpers.h"

#include <QLineEdit>

namespace torvex2 {

void SelectAllText(QLineEdit& box) {
    box.setSelection(0, int(box.text().size()));
}

void ShowOfflineMessage(const platform::Services& services, const platform::StringTable& texts,
                        int languageBase) {
    const auto text = [&](int id) { return texts.Text(languageBase + id); };
    platform::MsgBox(services, text(4201) + u'\r' + text(4202) + u'\r' + text(4203), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation, text(3604));
}

} // namespace torvex2
