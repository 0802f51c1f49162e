#pragma once

#include <QString>

#include <optional>

namespace platform {

struct FileDialogRequest {
    QString title;
    QString filter;        // "Parameter file (*.prm)|*.prm|All (*.*)|*.*" style: description|pattern pairs
    int filterIndex = 1;   // 1-based, as the dialogs count
    QString defaultExt;    // without the dot; added when the typed name has no extension
    QString initialDir;
    QString fileName;      // proposed name
    bool overwritePrompt = false;
    bool fileMustExist = false;
    bool createPrompt = false;
};

// The file open/save dialog. An empty optional means the user cancelled.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> ShowOpen(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> ShowSave(const FileDialogRequest& request) = 0;
};

class QtFileDialogs final : public FileDialogs {
public:
    std::optional<QString> ShowOpen(const FileDialogRequest& request) override;
    std::optional<QString> ShowSave(const FileDialogRequest& request) override;
};

// "desc|*.a|desc2|*.b" -> "desc (*.a);;desc2 (*.b)" for QFileDialog.
QString QtFilterFromPairs(const QString& filter);
// Adds ".ext" when the name's last path element has no extension.
QString WithDefaultExtension(const QString& path, const QString& defaultExt);

} // namespace platform
