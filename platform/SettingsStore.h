#pragma once

#include <QString>

namespace platform {

// The per-user settings store: text values by application, section and key.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual void SaveSetting(const QString& app, const QString& section, const QString& key,
                             const QString& value) = 0;
    // The stored text, or `defaultValue` when the key is missing.
    virtual QString GetSetting(const QString& app, const QString& section, const QString& key,
                               const QString& defaultValue = QString()) const = 0;
};

// QSettings in INI form, one file per application under `folder` (by default the user's
// configuration folder, ~/.config/torvex).
class QtSettingsStore final : public SettingsStore {
public:
    explicit QtSettingsStore(QString folder = DefaultFolder());
    void SaveSetting(const QString& app, const QString& section, const QString& key,
                     const QString& value) override;
    QString GetSetting(const QString& app, const QString& section, const QString& key,
                       const QString& defaultValue = QString()) const override;

    static QString DefaultFolder();
    QString FileFor(const QString& app) const;

private:
    QString folder_;
};

} // namespace platform
