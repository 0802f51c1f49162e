#pragma once

#include "gen2/protocol/PrmDefinitions.h"
#include "gen2/protocol/PrmPresets.h"
#include "platform/Services.h"
#include "platform/StringTable.h"

#include <QString>

namespace torvex2 {

// What the parameter editor's file buttons do with its field texts: open a parameter file (or
// import a first-generation one), save one, and export the user parameters as CSV. Dialogs and
// messages go through the program's services; nothing is sent to the driver.
class PrmFileCommands {
public:
    PrmFileCommands(const platform::Services& services, const platform::StringTable& strings,
                    const PrmPresets& presets, QString startFolder);

    struct OpenResult {
        bool changed = false;     // the texts were replaced
        bool enableWrite = false; // a file was taken in (even one whose conversion was abandoned)
    };
    OpenResult Open(PrmTexts& texts);
    void Save(const PrmTexts& texts);
    void ExportCsv(const PrmTexts& texts);

private:
    enum class OpenStep { Cancelled, Failed, Changed, Unchanged, NotParameterFile };
    OpenStep openOnce(PrmTexts& texts);
    bool convertOldParameterFile(const QString& path, const QList<QByteArray>& lines, PrmTexts& texts);
    std::optional<QString> chooseFile(bool save, const QString& filter);
    void showMissingFile();
    void showFileError(const QString& path, int textId);

    const platform::Services& services_;
    const platform::StringTable& strings_;
    const PrmPresets& presets_;
    QString folder_;
};

} // namespace torvex2
