#include "gen2/protocol/CstLogoFile.h"

#include <QFile>
#include <QList>
#include <QStringDecoder>

namespace torvex2 {

namespace {

std::optional<bool> BooleanLine(const QByteArray& line) {
    const QByteArray word = line.trimmed().toUpper();
    if (word == "#TRUE#") return true;
    if (word == "#FALSE#") return false;
    return std::nullopt;
}

// UTF-8 as written today, else the Japanese Windows code page (CP932). Each line is judged on its
// own, so a damaged line cannot change how the others read.
QString Decoded(const QByteArray& bytes) {
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError()) return text;
    QStringDecoder windowsJapanese("windows-31j", QStringConverter::Flag::Stateless);
    return windowsJapanese.isValid() ? windowsJapanese(bytes) : text;
}

// The text between the double quotes; a line without them is taken whole, without its blanks.
// nullopt for a name too long to be one.
std::optional<QString> TextLine(const QByteArray& line) {
    QByteArray name = line.trimmed();
    if (name.startsWith('"')) {
        const qsizetype close = name.indexOf('"', 1);
        name = name.mid(1, close < 0 ? -1 : close - 1);
    }
    QString text = Decoded(name);
    if (text.size() > kLogoNameMaxLength) return std::nullopt;
    return text;
}

QByteArray Quoted(const QString& text) {
    return '"' + text.toUtf8() + "\"\r\n";
}

QByteArray BooleanText(bool value) {
    return value ? "#TRUE#\r\n" : "#FALSE#\r\n";
}

} // namespace

LogoFileRead ParseCstLogo(const QByteArray& bytes) {
    QList<QByteArray> lines = bytes.split('\n');
    // A last line ended by its line break leaves an empty piece behind, which is no line.
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    // Editors that write UTF-8 with a byte-order mark put it before the first line.
    if (!lines.isEmpty() && lines[0].startsWith("\xEF\xBB\xBF")) lines[0].remove(0, 3);
    LogoFileRead read;
    if (lines.size() < 1 || !(read.customised = BooleanLine(lines[0]))) return read;
    if (lines.size() < 2 || !(read.standard = BooleanLine(lines[1]))) return read;
    if (lines.size() < 3 || !(read.company = TextLine(lines[2]))) return read;
    if (lines.size() < 4 || !(read.software = TextLine(lines[3]))) return read;
    if (lines.size() >= 5) read.drive = TextLine(lines[4]);
    return read;
}

std::optional<LogoFileRead> ReadCstLogoFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Five short lines are all the file holds; reading stops well past them.
    constexpr qint64 kMostThatCanMatter = 64 * 1024;
    const QByteArray bytes = file.read(kMostThatCanMatter);
    file.close();
    return ParseCstLogo(bytes);
}

QByteArray CstLogoBytes(const LogoSettings& settings) {
    return BooleanText(settings.customised) + BooleanText(settings.standard) + Quoted(settings.company) +
           Quoted(settings.software) + Quoted(settings.drive);
}

bool LogoNameStorable(const QString& name) {
    return !name.contains(QLatin1Char('"')) && !name.contains(QLatin1Char('\r')) &&
           !name.contains(QLatin1Char('\n'));
}

} // namespace torvex2
