/*
 * Builds the name and the content of the parameter CSV export; the caller writes the file.
 */
#include "gen2/protocol/PrmCsvExport.h"

#include "gen2/protocol/PrmValues.h"

namespace torvex2 {

QString PrmCsvPath(const QString& chosen) {
    const qsizetype nameStart = chosen.lastIndexOf(u'/') + 1;
    // Negative for a path under four characters; the comparison with nameStart then fails before
    // chosen[dot] is evaluated.
    const qsizetype dot = chosen.size() - 4;
    // A dot in a folder name does not count: "x.d/a" becomes "x.d/a.csv".
    const bool hasExtension = dot >= nameStart && chosen[dot] == u'.' && !chosen.mid(dot + 1).contains(u'.');
    return (hasExtension ? chosen.left(dot) : chosen) + QStringLiteral(".csv");
}

QByteArray PrmCsvContent(const PrmTexts& texts, const platform::StringTable& strings) {
    QString content;
    for (int n = 0; n < kUserParamCount; ++n) {
        // Hexadecimal text is exported without conversion, so "1F" gives "1Fh".
        const QString value = IsHexParam(n) ? texts[n] + u'h' : QString::number(PrmTextValue(n, texts[n]));
        content += strings.Text(PrmNameLabelId(n)) + u',' + value + QStringLiteral("\r\n");
    }
    return content.toUtf8();
}

} // namespace torvex2
