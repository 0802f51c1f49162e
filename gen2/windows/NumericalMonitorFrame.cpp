/*
 * Creates the numerical monitor's widgets for the windows that show or carry it, and gives them
 * their captions. Building leaves the names, title and button blank, so ApplyNumericalMonitorTexts
 * has to follow, and can be repeated for another language. The returned struct holds plain
 * pointers; the widgets belong to the parent passed in.
 */
#include "gen2/windows/NumericalMonitorFrame.h"

#include <QGridLayout>

namespace torvex2 {

namespace {

// The two tables run in parallel by row: row 6 puts value 9 beside the name with id 3212.
constexpr std::array kValueIndices{0, 1, 2, 3, 4, 5, 9};
constexpr std::array kNameIds{3206, 3207, 3208, 3209, 3210, 3211, 3212};

} // namespace

QLabel* MonitorValueLabel(QWidget* parent, const QString& text, const QString& sample) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The sunken frame takes room on both sides, hence twice its width on top of the text.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(sample) + 2 * label->frameWidth() + 6);
    return label;
}

NumericalMonitorFrame BuildNumericalMonitorFrame(QWidget* parent) {
    NumericalMonitorFrame monitor;
    monitor.Frame1 = new QGroupBox(parent);
    auto* grid = new QGridLayout(monitor.Frame1);
    grid->setVerticalSpacing(2);
    for (std::size_t row = 0; row < kValueIndices.size(); ++row) {
        auto* name = new QLabel(monitor.Frame1);
        QLabel* value = MonitorValueLabel(monitor.Frame1, QStringLiteral("0"), QStringLiteral("-2147483648"));
        monitor.names[row] = name;
        monitor.LblDt[kValueIndices[row]] = value;
        grid->addWidget(name, int(row), 0);
        grid->addWidget(value, int(row), 1);
    }
    monitor.CmdTRST = new QPushButton(monitor.Frame1);
    // Keeps the Enter key from triggering the reset when the monitor sits in a dialog.
    monitor.CmdTRST->setAutoDefault(false);
    grid->addWidget(monitor.CmdTRST, int(kValueIndices.size()), 0, 1, 2, Qt::AlignRight);
    return monitor;
}

void ApplyNumericalMonitorTexts(const NumericalMonitorFrame& monitor, const platform::StringTable& texts,
                                int languageBase) {
    monitor.Frame1->setTitle(texts.Text(languageBase + 3205));
    for (std::size_t row = 0; row < kNameIds.size(); ++row)
        monitor.names[row]->setText(texts.Text(languageBase + kNameIds[row]));
    monitor.CmdTRST->setText(texts.Text(languageBase + 3213));
    monitor.CmdTRST->setToolTip(texts.Text(languageBase + 5028));
}

} // namespace torvex2
