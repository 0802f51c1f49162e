/*
 * Converts the port settings to six lines of text and back. Loading puts defaults for the port and
 * off-line flag in place, then stores values straight into the caller's object as it goes, so a
 * failed load can leave it partly updated. Saving builds the whole text in memory before the file
 * is replaced.
 */
#include "gen2/protocol/CommSettingsFile.h"

#include "platform/AtomicFile.h"
#include "platform/NumberText.h"

#include <QFile>
#include <optional>

namespace torvex2 {

namespace {

std::optional<std::int32_t> ReadNumber(const QByteArray& line) {
    const QString text = QString::fromLatin1(line).trimmed();
    if (!platform::IsNumeric(text)) return std::nullopt;
    return platform::ToInt32(text.toDouble());
}

std::optional<bool> ReadBoolean(const QByteArray& line) {
    const QByteArray text = line.trimmed().toLower();
    if (text == "true") return true;
    if (text == "false") return false;
    return std::nullopt;
}

// The leading blank stands where a minus sign would: 5 is written as " 5 " and -1 as "-1 ".
QByteArray NumberLine(std::int32_t value) {
    return (value >= 0 ? " " : "") + QByteArray::number(value) + " \r\n";
}

} // namespace

bool LoadCommSettings(const QString& path, PortSettings& settings) {
    settings.PortNumber = 1;
    settings.OffLine = 0;
    // Saved before the file is opened, so a later restore has port 1 and on-line to go back to
    // even if loading fails.
    SavePortSettings(settings);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return false;
    // Six short lines are all the file can hold; reading stops well past them, so that a file that
    // never ends cannot hold up the start.
    constexpr qint64 kMostThatCanMatter = 64 * 1024;
    QList<QByteArray> lines = file.read(kMostThatCanMatter).split('\n');
    file.close();

    const auto line = [&](int n) { return n < lines.size() ? lines[n] : QByteArray(); };
    int* const numbers[] = {&settings.PortNumber, &settings.OffLine, &settings.BaudIndex,
                            &settings.AxisIndex};
    for (int n = 0; n < 4; ++n) {
        const auto value = ReadNumber(line(n));
        if (!value) return false;
        // Tested before the store: an index of 16 leaves the axis unchanged, although the three
        // values before it are already replaced.
        if (numbers[n] == &settings.AxisIndex && (*value < 0 || *value > 15)) return false;
        *numbers[n] = *value;
    }
    // Both remaining lines are parsed before either is stored, so a bad sixth line leaves the mode
    // unchanged too.
    const auto rs232c = ReadBoolean(line(4));
    if (!rs232c) return false;
    const auto rtsTime = ReadNumber(line(5));
    if (!rtsTime) return false;
    settings.Rs232cMode = *rs232c;
    // A switch time of 0 or less cannot work on the line; it stands for the 20 ms default.
    settings.RtsTime = *rtsTime > 0 ? *rtsTime : 20;
    return true;
}

QByteArray CommSettingsText(const PortSettings& settings) {
    const int offLine = settings.OffLineThisRun ? 0 : settings.OffLine;
    return NumberLine(settings.PortNumber) + NumberLine(offLine) + NumberLine(settings.BaudIndex) +
           NumberLine(settings.AxisIndex) + (settings.Rs232cMode ? "True\r\n" : "False\r\n") +
           NumberLine(settings.RtsTime);
}

bool SaveCommSettings(const QString& path, const PortSettings& settings) {
    return platform::ReplaceFileContents(path, CommSettingsText(settings));
}

} // namespace torvex2
