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

// "desc|*.a|desc2|*.b" -> "desc (*.a);;desc2 (*.b)" for QFileDialog; a description that ends in
// its patterns already ("desc (*.a)|*.a") keeps them once.
QString QtFilterFromPairs(const QString& filter);
// The extension a name filter gives a file ("prm" for "Parameter File (*.prm)"); empty for a
// filter without one ("All (*.*)").
QString FilterExtension(const QString& nameFilter);
// Adds ".ext" when the name's last path element has no extension.
QString WithDefaultExtension(const QString& path, const QString& defaultExt);

} // namespace platform
