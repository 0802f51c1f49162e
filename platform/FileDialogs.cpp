/*
 * Runs the open and save dialogs from one request. The piped filter text is turned into Qt's form,
 * makeDialog sets up what both dialogs share, and each method then adds its own file mode and
 * prompts. A chosen name that still has no extension gets the request's default one.
 */
#include "platform/FileDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace platform {

QString QtFilterFromPairs(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    // Only whole pairs are taken, so a last part without a partner is dropped and an empty filter
    // gives an empty result. "Data|*.a;*.b" becomes "Data (*.a *.b)", as Qt separates patterns by
    // spaces.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString description = parts[i].trimmed();
        // Descriptions that already name their patterns, as "Wave Data(*.csv)", show them once.
        for (const QString& named : {parts[i + 1], patterns}) {
            if (description.endsWith(QLatin1Char('(') + named + QLatin1Char(')'))) {
                // The 2 stands for the parentheses: "Wave Data(*.csv)" loses 5 + 2 characters and
                // leaves "Wave Data".
                description.chop(named.size() + 2);
                description = description.trimmed();
                break;
            }
        }
        entries << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return entries.join(QStringLiteral(";;"));
}

QString FilterExtension(const QString& nameFilter)
{
    // The last pair of parentheses is used because the description may contain some of its own.
    const qsizetype open = nameFilter.lastIndexOf(QLatin1Char('('));
    const qsizetype close = nameFilter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open) return {};
    // The first pattern decides: "Images (*.png *.jpg)" gives "png". Empty parentheses give an
    // empty text, which the next test turns away.
    const QString first =
        nameFilter.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0);
    if (!first.startsWith(QStringLiteral("*."))) return {};
    const QString extension = first.mid(2);
    // "*.*" leaves "*" here, which is no extension a file could be given.
    for (QChar wildcard : {QLatin1Char('*'), QLatin1Char('?'), QLatin1Char('[')})
        if (extension.contains(wildcard)) return {};
    return extension;
}

QString WithDefaultExtension(const QString& path, const QString& defaultExt)
{
    if (defaultExt.isEmpty() || path.isEmpty()) return path;
    if (!QFileInfo(path).suffix().isEmpty()) return path;
    return path + QLatin1Char('.') + defaultExt;
}

namespace {

QFileDialog* makeDialog(const FileDialogRequest& request, QFileDialog::AcceptMode mode)
{
    auto* dialog = new QFileDialog(QApplication::activeWindow(), request.title, request.initialDir);
    // The callers own the dialog through a unique_ptr and read its selected files after it has
    // closed, so closing must not delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(mode);
    const QString filters = QtFilterFromPairs(request.filter);
    if (!filters.isEmpty()) {
        const QStringList list = filters.split(QStringLiteral(";;"));
        dialog->setNameFilters(list);
        // An index outside the list leaves the dialog's own choice of filter in place.
        if (request.filterIndex >= 1 && request.filterIndex <= list.size())
            dialog->selectNameFilter(list[request.filterIndex - 1]);
    }
    // A name typed without an extension gets the chosen filter's, so that the same filter finds
    // the file again; a filter of every file leaves it to the request's default extension. The
    // dialog adds it before it asks about overwriting, so it asks about the file that is written.
    const auto followFilter = [dialog, defaultExt = request.defaultExt](const QString& nameFilter) {
        const QString extension = FilterExtension(nameFilter);
        dialog->setDefaultSuffix(extension.isEmpty() ? defaultExt : extension);
    };
    // The connection below covers later changes only, so the filter selected at the start is
    // applied by hand.
    followFilter(dialog->selectedNameFilter());
    QObject::connect(dialog, &QFileDialog::filterSelected, dialog, followFilter);
    if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
    return dialog;
}

} // namespace

std::optional<QString> QtFileDialogs::ShowOpen(const FileDialogRequest& request)
{
    std::unique_ptr<QFileDialog> dialog(makeDialog(request, QFileDialog::AcceptOpen));
    dialog->setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    while (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        // The extension is added before the existence check, so that the question names the very
        // path that is returned.
        const QString path = WithDefaultExtension(dialog->selectedFiles().first(), request.defaultExt);
        if (request.createPrompt && !QFileInfo::exists(path)) {
            const auto answer = QMessageBox::question(dialog.get(), request.title,
                                                      QStringLiteral("%1\nCreate the file?").arg(path));
            // Any answer but Yes goes back to the loop's condition, which shows the dialog again.
            if (answer != QMessageBox::Yes) continue;
        }
        return path;
    }
    return std::nullopt;
}

std::optional<QString> QtFileDialogs::ShowSave(const FileDialogRequest& request)
{
    std::unique_ptr<QFileDialog> dialog(makeDialog(request, QFileDialog::AcceptSave));
    dialog->setFileMode(QFileDialog::AnyFile);
    // Qt asks about overwriting unless told not to, hence the negation.
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return WithDefaultExtension(dialog->selectedFiles().first(), request.defaultExt);
}

} // namespace platform
