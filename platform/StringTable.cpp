/*
 * Turns a text table into a hash from id to text: Load reads the file, FromText splits it into ids
 * and texts, and UnescapeTableText decodes each text. A lookup that finds nothing calls one
 * handler shared by all tables.
 */
#include "platform/StringTable.h"

#include <QFile>
#include <QtDebug>

namespace platform {

namespace {
std::function<void(int)>& missingIdHandler()
{
    static std::function<void(int)> handler = [](int id) { qWarning("string table: no text for id %d", id); };
    return handler;
}
} // namespace

QString UnescapeTableText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has no partner and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == text.size()) {
            out += c;
            continue;
        }
        // Steps over the second character too, so an escaped backslash followed by n does not
        // become a line break. Unknown pairs keep both characters.
        const QChar next = text[++i];
        if (next == QLatin1Char('n')) out += QLatin1Char('\n');
        else if (next == QLatin1Char('r')) out += QLatin1Char('\r');
        else if (next == QLatin1Char('t')) out += QLatin1Char('\t');
        else if (next == QLatin1Char('\\')) out += QLatin1Char('\\');
        else out += c, out += next;
    }
    return out;
}

StringTable StringTable::FromText(const QString& text)
{
    StringTable table;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        // A tab at position 0 leaves no id before it, and -1 means there is no tab.
        if (tab <= 0 || line.startsWith(QLatin1Char('#'))) continue;
        bool ok = false;
        const int id = line.left(tab).trimmed().toInt(&ok);
        if (!ok) continue;
        // Only the first tab separates, so later ones belong to the text; a repeated id replaces
        // the earlier text.
        table.texts_.insert(id, UnescapeTableText(line.mid(tab + 1)));
    }
    return table;
}

StringTable StringTable::Load(const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("string table: cannot read %s", qPrintable(resourcePath));
        return {};
    }
    return FromText(QString::fromUtf8(file.readAll()));
}

QString StringTable::Text(int id) const
{
    const auto it = texts_.constFind(id);
    if (it != texts_.constEnd()) return *it;
    missingIdHandler()(id);
    return {};
}

void StringTable::SetMissingIdHandler(std::function<void(int)> handler) { missingIdHandler() = std::move(handler); }

} // namespace platform
