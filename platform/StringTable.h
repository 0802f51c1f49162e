#pragma once

#include <QHash>
#include <QString>

#include <functional>

namespace platform {

// A program's texts by number, loaded from a UTF-8 file of "id<TAB>text" lines in which "\n",
// "\r", "\t" and "\\" are escapes.
class StringTable {
public:
    // Loads `resourcePath` (a Qt resource or a file). Malformed lines are skipped.
    static StringTable Load(const QString& resourcePath);
    static StringTable FromText(const QString& text);

    bool Contains(int id) const { return texts_.contains(id); }
    // The text of `id`; a missing id is reported to the missing-id handler and reads as "".
    QString Text(int id) const;
    int size() const { return int(texts_.size()); }

    // Tests install a handler that fails the test; the default warns on the console.
    static void SetMissingIdHandler(std::function<void(int id)> handler);

private:
    QHash<int, QString> texts_;
};

QString UnescapeTableText(const QString& text);

} // namespace platform
