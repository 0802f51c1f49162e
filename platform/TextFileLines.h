#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// The longest line the programs' text files hold. A longer line is none of theirs (a binary or
// foreign file): it is never read, neither whole nor in pieces.
constexpr int kLongestTextLine = 255;

// Up to `maxLines` lines of a text file's bytes, without their line ends (LF or CR LF); a last
// line without an end counts too. A line longer than kLongestTextLine characters ends them: the
// lines before it come back, so a reader finds the file short there and fails as at a missing
// line, with the values before it read.
QList<QByteArray> TextLines(const QByteArray& bytes, int maxLines);

// The same lines of a text file in the ANSI code page (Latin-1 here); nothing when the file cannot
// be opened or read. Only the bytes that can hold `maxLines` lines are read, so a huge file or a
// device never stalls the caller.
std::optional<QStringList> ReadTextFileLines(const QString& path, int maxLines);

} // namespace platform
