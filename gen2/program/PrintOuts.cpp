/*
 * Turns what the windows show into print-outs, either lines of text or one image. Each public
 * print method asks for confirmation first, gathers its texts from the editors, the point buffer
 * or its argument, and hands them to PrintDocument, which alone obtains a printer and runs the
 * job. The window pointers are followed without a check, so the tool windows and the title bar
 * must be built before anything is printed.
 */
#include "gen2/program/PrintOuts.h"

#include "gen2/link/TitleBar.h"
#include "gen2/protocol/PointTable.h"
#include "gen2/windows/PrintText.h"
#include "gen2/windows/Prm_Writ.h"
#include "gen2/windows/Tbl_Writ.h"

#include <QMdiSubWindow>

namespace torvex2 {

namespace {

// The point-table columns as printed; the loop-counter clear column is not printed.
constexpr std::array<PointColumn, 16> kPrintedColumns{
    PointColumn::Inc,     PointColumn::Locate,  PointColumn::Spd,     PointColumn::KGJit,
    PointColumn::Duel,    PointColumn::Renzoku, PointColumn::Jump,    PointColumn::SLine,
    PointColumn::JumpEx1, PointColumn::JumpEx2, PointColumn::JumpEx3, PointColumn::Loop,
    PointColumn::JumpLp,  PointColumn::Sense,   PointColumn::Trq,     PointColumn::Mcode};

// The title of the file dialog offered when the system has no printer.
constexpr int kNoPrinterTitleId = 4222;

// A heading of two lines printed on one.
QString OneLine(QString heading) {
    // Nothing is put in place of the break, so "AB\r\nCD" becomes "ABCD".
    heading.remove(QLatin1Char('\t'));
    heading.remove(QLatin1Char('\n'));
    heading.remove(QLatin1Char('\r'));
    return heading;
}

} // namespace

PrintOuts::PrintOuts(Module& module, const platform::Services& services, const platform::StringTable& texts,
                     Windows& windows)
    : module_(module), services_(services), texts_(texts), windows_(windows) {}

QString PrintOuts::Text(int id) const {
    return texts_.Text(module_.LanguageBase + id);
}

// All the questions share one caption; any answer but OK ends the print-out before a printer is
// asked for.
bool PrintOuts::Ask(int questionId) {
    return platform::MsgBox(services_, Text(questionId), platform::MsgButtons::OkCancel,
                            platform::MsgIcon::None, Text(4207)) == platform::MsgAnswer::Ok;
}

// The time and the LblROMV text are copied from the title bar's labels as they read now, so the
// head is built anew for each print-out.
QStringList PrintOuts::PageHead(int titleId) const {
    const TitleBar& titleBar = *windows_.titleBar;
    return PageHeadLines(Text(titleId), titleBar.LblDateTime->text(), titleBar.LblROMV->text());
}

void PrintOuts::ShowPrinterError() {
    platform::MsgBox(services_, QStringLiteral("ﾌﾟﾘﾝﾀｴﾗｰです。\r") + Text(4205), platform::MsgButtons::Ok,
                     platform::MsgIcon::Exclamation, QStringLiteral("Error"));
}

bool PrintOuts::ChoosePdfFile(platform::Printer& printer) {
    platform::FileDialogRequest request;
    request.title = Text(kNoPrinterTitleId);
    request.filter = QStringLiteral("PDF (*.pdf)|*.pdf");
    request.defaultExt = QStringLiteral("pdf");
    request.overwritePrompt = true;
    const std::optional<QString> path = services_.fileDialogs->ShowSave(request);
    // Cancelling leaves the printer without a destination, so the caller must not print to it.
    if (!path) return false;
    printer.PrintToPdf(*path);
    return true;
}

// The printer lives only for this call, one per document. No factory and a factory that gives
// nothing are treated alike, as a printer error.
void PrintOuts::PrintDocument(const QStringList& lines, const QImage& image) {
    std::unique_ptr<platform::Printer> printer =
        services_.printerFactory ? services_.printerFactory() : nullptr;
    if (!printer) {
        ShowPrinterError();
        return;
    }
    // The user who declines the PDF file has cancelled the print-out; that is no printer fault.
    if (!printer->HasDestination() && !ChoosePdfFile(*printer)) return;
    // A null image counts as printed, so a text-only document goes straight to its lines. From
    // here `printed` carries the first failure forward: once it is false no further line is sent.
    bool printed = image.isNull() || printer->PrintImage(image);
    for (qsizetype i = 0; printed && i < lines.size(); ++i)
        printed = printer->PrintLine(lines[i]);
    // The job succeeds only if EndDoc does too; when it fails, the job is aborted just as after a
    // failed line.
    if (printed && printer->EndDoc()) return;
    // What was printed so far is thrown away rather than left to go out with the next job.
    printer->Abort();
    ShowPrinterError();
}

void PrintOuts::PrintParameterList(bool serviceMode) {
    if (!Ask(4206)) return;
    const Prm_Writ& editor = *windows_.prmWrit;
    // The count limits both the names and the values, which are read from the same index of the
    // editor's two arrays.
    const int count = serviceMode ? kParamCount : kUserParamCount;
    std::vector<std::pair<QString, QString>> parameters;
    for (int n = 0; n < count; ++n)
        parameters.emplace_back(editor.LblMaxMin[n]->text(), editor.TxtPrm[n]->text());
    PrintDocument(PageHead(4208) + ParameterListLines(parameters));
}

void PrintOuts::PrintPointTable() {
    if (!Ask(4209)) return;
    Tbl_Writ& editor = *windows_.tblWrit;
    PointBuffer& buffer = module_.Points;
    // The rows below come from the buffer, not the grid, so without this step edits still standing
    // in the grid of the current page would be missing from the paper.
    editor.StorePagePoints(buffer.CurrentPage);
    QStringList headings;
    for (PointColumn column : kPrintedColumns)
        headings << OneLine(editor.HeadingText(column));
    std::vector<std::pair<QString, QStringList>> points;
    for (int page = 0; page < kPointPageCount; ++page) {
        // One call formats a whole page; the cells are then picked by the column's enum value, in
        // the order of kPrintedColumns. The headings follow the same list, which keeps them above
        // their own cells.
        const PointPageTexts rows = PointPageDisplay(PointWords(buffer), page);
        for (int row = 0; row < kPointsPerPage; ++row) {
            QStringList texts;
            for (PointColumn column : kPrintedColumns)
                texts << rows[std::size_t(row)][std::size_t(column)];
            // The row restarts at 0 on each page, so the page's first point is added to give the
            // number within the whole table.
            points.emplace_back(PointLabelText(FirstPointOfPage(page) + row), texts);
        }
    }
    PrintDocument(PageHead(4210) + PointTableLines(headings, points));
}

void PrintOuts::PrintAlarmHistory(const QStringList& history) {
    if (!Ask(4211)) return;
    PrintDocument(PageHead(4212) + AlarmHistoryLines(history));
}

// A tool window sits inside an MDI frame, and it is the frame that must be restored and raised; a
// window without one stands in for its own frame. This happens only after the question, so
// cancelling leaves the window as it was.
void PrintOuts::PrintWaveMonitor(QWidget& window) {
    if (!Ask(4213)) return;
    QWidget* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (!frame) frame = &window;
    frame->showNormal();
    frame->raise();
    // Closing a tool window only hides it, so it may need showing again. The grab then takes the
    // window's own contents, without the frame around it.
    window.show();
    PrintDocument({}, window.grab().toImage());
}

} // namespace torvex2
