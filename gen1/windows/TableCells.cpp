#include "gen1/windows/TableCells.h"

#include "platform/WinUnits.h"

#include <QValidator>

namespace torvex106 {

namespace {
// Refuses an edit that makes the text longer than the limit (a program's setText is not checked).
// A longer text that the program wrote may still be shortened.
class TypingLimit final : public QValidator {
public:
    TypingLimit(int characters, QLineEdit* box) : QValidator(box), characters_(characters), box_(box) {}
    State validate(QString& text, int&) const override {
        return text.size() <= characters_ || text.size() < box_->text().size() ? Acceptable : Invalid;
    }

private:
    int characters_;
    QLineEdit* box_;
};
} // namespace

QColor EditedCellColor() {
    return platform::WinColor(0x8080FF);
}
QColor LoadedCellColor() {
    return platform::WinColor(0x02C0C0FF);
}
QColor PlainCellColor(int n) {
    return platform::WinColor(n % 2 != 0 ? 0xFFC0FF : 0xFFFFFF);
}

void SetCellColor(QWidget* cell, const QColor& color) {
    QPalette palette = cell->palette();
    palette.setColor(QPalette::Base, color);
    palette.setColor(QPalette::Window, color);
    cell->setPalette(palette);
    cell->setAutoFillBackground(true);
}

QColor CellColor(const QWidget* cell) {
    return cell->palette().color(QPalette::Base);
}

void SetTypingLimit(QLineEdit* box, int characters) {
    box->setValidator(new TypingLimit(characters, box));
}

} // namespace torvex106
