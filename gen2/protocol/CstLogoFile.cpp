#include "gen2/protocol/CstLogoFile.h"

#include <QFile>
#include <QList>

namespace torvex2 {

namespace {

std::optional<bool> BooleanLine(const QByteArray& line) {
    const QByteArray word = line.trimmed().toUpper();
    if (word == "#TRUE#") return true;
    if (word == "#FALSE#") return false;
    return std::nullopt;
}

// The text between the double quotes; a line without them is taken whole, without its blanks.
QString TextLine(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('"')) {
        const qsizetype close = trimmed.indexOf('"', 1);
        return QString::fromUtf8(trimmed.mid(1, close < 0 ? -1 : close - 1));
    }
    return QString::fromUtf8(trimmed);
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
    LogoFileRead read;
    if (lines.size() < 1 || !(read.customised = BooleanLine(lines[0]))) return read;
    if (lines.size() < 2 || !(read.standard = BooleanLine(lines[1]))) return read;
    if (lines.size() < 3) return read;
    read.company = TextLine(lines[2]);
    if (lines.size() < 4) return read;
    read.software = TextLine(lines[3]);
    if (lines.size() < 5) return read;
    read.drive = TextLine(lines[4]);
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
