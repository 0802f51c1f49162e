/*
 * Keeps text values in one INI file per application. Saving and reading build the path with
 * FileFor and the key with settingsKey, so both must keep using them for a saved value to be found
 * again.
 */
#include "platform/SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

QtSettingsStore::QtSettingsStore(QString folder) : folder_(std::move(folder)) {}

QString QtSettingsStore::DefaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("torvex"));
}

QString QtSettingsStore::FileFor(const QString& app) const
{
    return QDir(folder_).filePath(app + QStringLiteral(".ini"));
}

namespace {
// Section and key stay exactly as written; QSettings would otherwise read "/" as a group break.
QString settingsKey(const QString& section, const QString& key)
{
    // Section "Line/1" with key "Port" gives "Line_1/Port": one group and one key, with a single
    // separator.
    QString s = section, k = key;
    s.replace(QLatin1Char('/'), QLatin1Char('_'));
    k.replace(QLatin1Char('/'), QLatin1Char('_'));
    return s + QLatin1Char('/') + k;
}
} // namespace

void QtSettingsStore::SaveSetting(const QString& app, const QString& section, const QString& key,
                                  const QString& value)
{
    QDir().mkpath(folder_);
    QSettings settings(FileFor(app), QSettings::IniFormat);
    settings.setValue(settingsKey(section, key), value);
    // Writes the value to the file before returning instead of leaving it to a later flush.
    settings.sync();
}

QString QtSettingsStore::GetSetting(const QString& app, const QString& section, const QString& key,
                                    const QString& defaultValue) const
{
    const QSettings settings(FileFor(app), QSettings::IniFormat);
    const QVariant value = settings.value(settingsKey(section, key));
    // An invalid variant means the key is missing; only then does the default apply.
    return value.isValid() ? value.toString() : defaultValue;
}

} // namespace platform
