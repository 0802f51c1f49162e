#pragma once

#include "gen1/protocol/TableTextFile.h"
#include "gen1/state/Context.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace torvex106 {

// What the file buttons of a table window ask for and report.
struct TableFileKind {
    QString filter;           // "description|pattern|..." pairs, the first one chosen
    QString defaultExtension; // without the dot
    int identificationError;  // the text of a wrong first line; its title is the next text
};

// Asks where to save and replaces that file as a whole with the header and the values; a failed
// save leaves the old file as it was and shows "File Access Error". A cancelled dialog or an
// empty name does nothing.
void SaveTableFile(Context& context, const TableFileKind& kind, const QString& header,
                   std::span<const std::int32_t> values);

// Asks for an existing file and reads up to `maxLines` of its lines. Nothing when the dialog is
// cancelled (silently) or the file cannot be read ("File Access Error" shown).
std::optional<QStringList> OpenTableFile(Context& context, const TableFileKind& kind, int maxLines);

// The box for a read that did not complete: the identification error for a wrong first line,
// "File Access Error" otherwise.
void ReportTableFileFailure(Context& context, const TableFileKind& kind, TableFileRead result);

} // namespace torvex106
