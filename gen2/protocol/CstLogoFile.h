#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace torvex2 {

inline const QString kCstLogoFileName = QStringLiteral("CstLogo.dat");

// The longest name the branding takes: enough for a company's full name, short enough for a window
// title and the version dialog. A longer name in the file is damage.
constexpr int kLogoNameMaxLength = 40;

// The branding as CstLogo.dat holds it: which branding is chosen and the customer's three names.
struct LogoSettings {
    bool customised = false;
    bool standard = true;
    QString company = QStringLiteral("Customer");
    QString software = QStringLiteral("SoftName");
    QString drive = QStringLiteral("DriveName");
};

// What a read of CstLogo.dat got, line by line: a field is set when its line and every line before
// it could be read.
struct LogoFileRead {
    std::optional<bool> customised;
    std::optional<bool> standard;
    std::optional<QString> company;
    std::optional<QString> software;
    std::optional<QString> drive;
    bool Complete() const { return drive.has_value(); }
};

// Reads the five lines: #TRUE# or #FALSE#, twice, then three texts between double quotes. A leading
// UTF-8 byte-order mark is skipped; a text that is not valid UTF-8 is read in the Japanese Windows
// code page, in which files of earlier installations were written. Reading stops at the first line
// that is missing, not of its kind or holds a name longer than kLogoNameMaxLength.
LogoFileRead ParseCstLogo(const QByteArray& bytes);
// Reads the file; nullopt when it cannot be opened. The file is closed before this returns.
std::optional<LogoFileRead> ReadCstLogoFile(const QString& path);

// The five lines, each ended by CR LF.
QByteArray CstLogoBytes(const LogoSettings& settings);

// A name the file can carry back: no double quote and no line break.
bool LogoNameStorable(const QString& name);

} // namespace torvex2
