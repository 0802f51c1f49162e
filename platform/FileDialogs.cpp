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
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return entries.join(QStringLiteral(";;"));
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
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->setAcceptMode(mode);
    const QString filters = QtFilterFromPairs(request.filter);
    if (!filters.isEmpty()) {
        const QStringList list = filters.split(QStringLiteral(";;"));
        dialog->setNameFilters(list);
        if (request.filterIndex >= 1 && request.filterIndex <= list.size())
            dialog->selectNameFilter(list[request.filterIndex - 1]);
    }
    if (!request.defaultExt.isEmpty()) dialog->setDefaultSuffix(request.defaultExt);
    if (!request.fileName.isEmpty()) dialog->selectFile(request.fileName);
    return dialog;
}

} // namespace

std::optional<QString> QtFileDialogs::ShowOpen(const FileDialogRequest& request)
{
    std::unique_ptr<QFileDialog> dialog(makeDialog(request, QFileDialog::AcceptOpen));
    dialog->setFileMode(request.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    while (dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty()) {
        const QString path = WithDefaultExtension(dialog->selectedFiles().first(), request.defaultExt);
        if (request.createPrompt && !QFileInfo::exists(path)) {
            const auto answer = QMessageBox::question(dialog.get(), request.title,
                                                      QStringLiteral("%1\nCreate the file?").arg(path));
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
    dialog->setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    return WithDefaultExtension(dialog->selectedFiles().first(), request.defaultExt);
}

} // namespace platform
