/*
 * Builds the lines of printed pages as plain text in which blanks do all the alignment. Widths are
 * mostly counted in printed columns, with full-width characters taking two, so TextColumns and
 * FitText work on whole code points rather than UTF-16 units. The page functions only return
 * lines; printing them is left to the caller.
 */
#include "gen2/windows/PrintText.h"

#include "gen2/windows/Version.h"
#include "platform/NumberText.h"

namespace torvex2 {

namespace {

constexpr int kNameColumns = 28;
constexpr int kValueWidth = 10;
// Wide enough for the longest row label, "POINT255": a cut label would not tell the points apart.
constexpr int kPointLabelColumns = 8;

bool SingleByte(char32_t c) {
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
}

int Columns(char32_t c) {
    return SingleByte(c) ? 1 : 2;
}

QString Blanks(int n) {
    // A negative count gives an empty text.
    return QString(std::max(0, n), QLatin1Char(' '));
}

// The characters as a text. QString::fromStdU32String would take a leading U+FEFF for a byte-order
// mark and drop it, so a name holding one would print a column short.
QString TextOf(const std::u32string& chars) {
    QString text;
    for (char32_t c : chars)
        text += QChar::fromUcs4(c);
    return text;
}

// The leading characters that fill at most `width` columns, and the columns they take.
std::pair<QString, int> Head(const std::u32string& chars, int width) {
    std::u32string head;
    int used = 0;
    for (char32_t c : chars) {
        // Stops at the first character that does not fit, even if a narrower one follows: three
        // full-width characters at width 5 give two, with 4 columns used.
        if (used + Columns(c) > width) break;
        head.push_back(c);
        used += Columns(c);
    }
    return {TextOf(head), used};
}

} // namespace

int TextColumns(const QString& text) {
    int columns = 0;
    for (char32_t c : text.toStdU32String())
        columns += Columns(c);
    return columns;
}

QString FitText(const QString& text, int width, int align) {
    const int columns = TextColumns(text);
    if (columns <= width) {
        return align == 1 ? Blanks(width - columns) + text : text + Blanks(width - columns);
    }
    std::u32string chars = text.toStdU32String();
    // To cut from the left, the text is reversed, its head taken and turned back: "ABC漢" at width
    // 4 becomes "漢CBA", of which "漢CB" fits, and the result is "BC漢".
    if (align == 1) {
        std::u32string reversed(chars.rbegin(), chars.rend());
        auto [tail, used] = Head(reversed, width);
        std::u32string kept = tail.toStdU32String();
        return Blanks(width - used) + TextOf(std::u32string(kept.rbegin(), kept.rend()));
    }
    auto [head, used] = Head(chars, width);
    return head + Blanks(width - used);
}

// Counts UTF-16 units, not printed columns, and cuts nothing, so an over-long number stays
// complete but pushes what follows to the right.
QString RightAligned(const QString& text, int width) {
    return text.rightJustified(width, QLatin1Char(' '));
}

QStringList PageHeadLines(const QString& title, const QString& clockText, const QString& romVersionText) {
    // The version is held in hundredths: 215 would print as 2.15.
    const QString version = platform::FormatFixed2(Version::kProgramVersion / 100.0);
    return {QStringLiteral("Zanth servo ") + title + Blanks(8) + clockText, QString(),
            Blanks(8) + QStringLiteral("Torvex Ver.") + version + QStringLiteral("  /  ROM Ver.") +
                romVersionText,
            QString(), QString()};
}

QStringList ParameterListLines(const std::vector<std::pair<QString, QString>>& parameters) {
    QStringList lines;
    for (std::size_t n = 0; n < parameters.size(); ++n) {
        // A blank line goes before entries 0, 10, 20 and so on, which groups the list in tens by
        // position, not by parameter number.
        if (n % 10 == 0) lines << QString();
        const auto& [name, value] = parameters[n];
        lines << FitText(name, kNameColumns, 0) + Blanks(4) + RightAligned(value, kValueWidth);
    }
    return lines;
}

QStringList AlarmHistoryLines(const QStringList& history) {
    QStringList lines;
    for (int i = 0; i < history.size(); ++i)
        lines << QString() << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')) + Blanks(4) + history[i];
    return lines;
}

QStringList PointTableLines(const QStringList& headings,
                            const std::vector<std::pair<QString, QStringList>>& points) {
    // Headings are cut to their 10 columns while values stay whole. With values that fit, the
    // second value column ends at 8 + 2 * 10 = 28 columns.
    QString head = Blanks(kPointLabelColumns);
    for (const QString& heading : headings)
        head += FitText(heading, kValueWidth, 1);
    QStringList lines{head};
    for (const auto& [label, texts] : points) {
        QString line = FitText(label, kPointLabelColumns, 0);
        for (const QString& text : texts)
            line += RightAligned(text, kValueWidth);
        lines << QString() << line;
    }
    return lines;
}

} // namespace torvex2
