#pragma once

#include "gen2/state/Module.h"
#include "gen2/state/Windows.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

namespace torvex2 {

// The four print-outs on the printer: each asks first, then prints the texts the windows show at
// that moment (the waveform monitor as an image of its window). A failing printer ends the
// print-out with the printer-error message and aborts its job, so nothing half-printed is sent
// with the next one.
class PrintOuts {
public:
    PrintOuts(Module& module, const platform::Services& services, const platform::StringTable& texts,
              Windows& windows);

    // The parameter editor's names and values, 0 to 79 and in service mode also 80 to 109.
    void PrintParameterList(bool serviceMode);
    // All 256 points of the point table, the page on show stored first.
    void PrintPointTable();
    // The eight history texts of the alarm window.
    void PrintAlarmHistory(const QStringList& history);
    // `window` is shown and printed as an image.
    void PrintWaveMonitor(QWidget& window);

    void ShowPrinterError();

private:
    bool Ask(int questionId);
    QStringList PageHead(int titleId) const;
    // Without a printer on the system: asks for a PDF file to print to; false when the user cancels.
    bool ChoosePdfFile(platform::Printer& printer);
    // Prints `lines` (or `image` when lines is empty) as one document.
    void PrintDocument(const QStringList& lines, const QImage& image = {});
    QString Text(int id) const;

    Module& module_;
    const platform::Services& services_;
    const platform::StringTable& texts_;
    Windows& windows_;
};

} // namespace torvex2
