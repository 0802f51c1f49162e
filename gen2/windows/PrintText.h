#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace torvex2 {

// Columns a text takes on a printed line: one for a single-byte character of the Japanese code
// page (ASCII and half-width katakana), two for any other (full-width) character.
int TextColumns(const QString& text);

// The text made exactly `width` columns wide. align 1: right-aligned (blanks added on the left,
// columns cut from the left); any other value: left-aligned (blanks on the right, cut on the
// right). A full-width character that would straddle the limit becomes a blank.
QString FitText(const QString& text, int width, int align);

// The text right-aligned in `width` characters; a longer text stays whole.
QString RightAligned(const QString& text, int width);

// The five lines of the page head.
QStringList PageHeadLines(const QString& title, const QString& clockText, const QString& romVersionText);

// The lines after the page head: per parameter its name label's and field's texts, in number
// order; the list holds the parameters to print.
QStringList ParameterListLines(const std::vector<std::pair<QString, QString>>& parameters);

// The lines after the page head: the eight history texts, newest first.
QStringList AlarmHistoryLines(const QStringList& history);

// The lines after the page head: the headings, then per point its label and its texts, all in
// printed-column order.
QStringList PointTableLines(const QStringList& headings,
                            const std::vector<std::pair<QString, QStringList>>& points);

} // namespace torvex2
