/*
 * Loads Qt's Japanese translation and installs it in the application, with installed_ recording
 * whether it must be taken out again.
 */
#include "platform/QtTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace platform {

QtTexts::QtTexts(QString folder)
    : folder_(folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : std::move(folder)) {}

QtTexts::~QtTexts() {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
}

bool QtTexts::UseJapanese(bool japanese) {
    // Taken out before any reload, so repeated calls never install it twice and a failed load
    // leaves English.
    if (installed_) QCoreApplication::removeTranslator(&translator_);
    installed_ = false;
    if (!japanese) return true;
    if (!translator_.load(QStringLiteral("qtbase_ja"), folder_)) return false;
    installed_ = QCoreApplication::installTranslator(&translator_);
    return installed_;
}

} // namespace platform
