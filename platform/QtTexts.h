#pragma once

#include <QString>
#include <QTranslator>

namespace platform {

// The texts Qt draws itself (the buttons of message boxes, the file dialogs' buttons and labels)
// in the language the program shows. Qt's translations come from the system (Debian's
// qt6-translations-l10n); where the language's file is missing, Qt's texts stay English and the
// program goes on. The translation is in force while this object lives.
class QtTexts {
public:
    // `folder`: where Qt's translation files are; by default the system's.
    explicit QtTexts(QString folder = QString());
    ~QtTexts();
    QtTexts(const QtTexts&) = delete;
    QtTexts& operator=(const QtTexts&) = delete;

    // Japanese (true) or English; false when the Japanese translation could not be loaded.
    bool UseJapanese(bool japanese);

private:
    QString folder_;
    QTranslator translator_;
    bool installed_ = false;
};

} // namespace platform
