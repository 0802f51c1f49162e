/*
 * Lists the parameters whose texts need a newer ROM than the one given, and builds one caution
 * text from that list.
 */
#include "gen2/protocol/RomSupportCheck.h"

#include "gen2/protocol/ReplyParsing.h"
#include "platform/NumberText.h"

namespace torvex2 {

namespace {

double decimalValue(const QString& text) {
    return platform::RoundHalfEven(platform::ParseLeadingNumber(text));
}

} // namespace

std::vector<RomRestriction> RomRestrictedParams(const PrmTexts& texts, int romVersion) {
    std::vector<RomRestriction> listed;
    if (decimalValue(texts[59]) != 0 && romVersion < 210) listed.push_back({59, 4450});
    // Parameter 68 is read as hexadecimal, so "A" counts as 10; a text with other characters reads
    // 0 and is not listed.
    if (SignedHexToLong(texts[68]) != 0 && romVersion < 220) listed.push_back({68, 4451});
    if (decimalValue(texts[75]) != 0 && romVersion < 212) listed.push_back({75, 4452});
    if (decimalValue(texts[76]) != 0 && romVersion < 212) listed.push_back({76, 4453});
    // Unlike the others, 27 may be nonzero on an older ROM: 6 passes, 7 is listed below version
    // 224.
    if (decimalValue(texts[27]) > 6 && romVersion < 224) listed.push_back({27, 4455});
    return listed;
}

QString RomRestrictionMessage(const std::vector<RomRestriction>& restrictions,
                              const platform::StringTable& strings, int languageBase) {
    const QString crlf = QStringLiteral("\r\n");
    QString message;
    for (const RomRestriction& r : restrictions)
        message += strings.Text(languageBase + r.textId) + crlf;
    // The extra line break leaves a blank line between the names and the closing lines.
    return message + crlf + strings.Text(languageBase + 4421) + crlf + strings.Text(languageBase + 4425);
}

} // namespace torvex2
