#pragma once

#include "gen1/state/Context.h"

#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <array>

namespace torvex106 {

// The terminal states of the driver, filled by the monitor reply.
class IOStatus : public QWidget {
public:
    explicit IOStatus(Context& context);
    void LanguageSelect(int language);
    // The input names of the driver's command mode.
    void ShowInputNames(const std::array<QString, 5>& names);

    QGroupBox* Frame1 = nullptr; // inputs
    QGroupBox* Frame2 = nullptr; // outputs
    std::array<QLabel*, 5> LblInName{};
    std::array<QLabel*, 5> LblInState{};
    std::array<QLabel*, 4> LblOutName{};
    std::array<QLabel*, 4> LblOutState{};

private:
    Context& context_;
};

} // namespace torvex106
