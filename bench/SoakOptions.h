#pragma once

#include <QApplication>
#include <QString>
#include <cstdio>
#include <optional>

namespace soak {

// What a soak run is given on its command line.
struct Options {
    unsigned seed = 1;      // the soak's choices and the line's faults follow it
    int durationS = 60;     // no transfer starts after this
    int noisePpm = 1000;    // chance of a fault of each reply byte, in a million
    int strayPermille = 20; // replies preceded by a stray frame from another axis, in a thousand
    int limitS = 60;        // a transfer not ended by then is stuck
};

// "--seed N --duration S --noise PPM --stray PERMILLE --limit S", each optional; nothing, with the
// usage printed, on anything else.
inline std::optional<Options> ParseOptions(int argc, char* argv[]) {
    const auto usage = [&] {
        std::fprintf(stderr,
                     "usage: %s [--seed N] [--duration SECONDS] [--noise PPM] [--stray PERMILLE] "
                     "[--limit SECONDS]\n",
                     argv[0]);
        return std::nullopt;
    };
    Options options;
    for (int i = 1; i < argc; i += 2) {
        const QString option = QString::fromLocal8Bit(argv[i]);
        bool numeric = false;
        const long long value = i + 1 < argc ? QString::fromLocal8Bit(argv[i + 1]).toLongLong(&numeric) : -1;
        if (!numeric || value < 0) return usage();
        if (option == QLatin1String("--seed"))
            options.seed = unsigned(value);
        else if (option == QLatin1String("--duration"))
            options.durationS = int(value);
        else if (option == QLatin1String("--noise") && value <= 1000000)
            options.noisePpm = int(value);
        else if (option == QLatin1String("--stray") && value <= 1000)
            options.strayPermille = int(value);
        else if (option == QLatin1String("--limit") && value > 0)
            options.limitS = int(value);
        else
            return usage();
    }
    return options;
}

// A soak's whole run: headless, with the options of its command line (2 when they are wrong).
template <class Soak>
int RunSoak(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const auto options = ParseOptions(argc, argv);
    return options ? Soak(*options).run() : 2;
}

} // namespace soak
