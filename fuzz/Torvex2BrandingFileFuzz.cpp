// Arbitrary bytes as CstLogo.dat: what is read must write back to a file that reads the same.
#include "gen2/protocol/CstLogoFile.h"
#include "gen2/windows/PrintText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvex2;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const LogoFileRead read = ParseCstLogo(bytes);
    if (read.Complete()) {
        const LogoSettings settings{*read.customised, *read.standard, *read.company, *read.software,
                                    *read.drive};
        const bool storable = LogoNameStorable(settings.company) && LogoNameStorable(settings.software) &&
                              LogoNameStorable(settings.drive);
        if (storable) {
            const LogoFileRead again = ParseCstLogo(CstLogoBytes(settings));
            if (!again.Complete() || *again.company != settings.company || *again.drive != settings.drive)
                std::abort();
        }
        // The names also go through the print column rule.
        for (int width : {0, 1, 7, 28})
            if (TextColumns(FitText(settings.company, width, width % 2)) != width) std::abort();
    }
    return 0;
}
