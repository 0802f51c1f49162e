#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

namespace platform {

// A lamp: a circle with a fill and a border colour, optionally over a filled back rectangle.
class Shape final : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget* parent = nullptr);

    void SetFillColor(const QColor& fill);
    void SetBorderColor(const QColor& border);
    // Without a back colour the lamp's surroundings show through.
    void SetBackColor(const QColor& back);

    QColor FillColor() const { return fill_; }
    QColor BorderColor() const { return border_; }
    QColor BackColor() const { return back_.value_or(QColor(Qt::transparent)); }
    QSize sizeHint() const override { return {16, 16}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = Qt::black;
    QColor border_ = Qt::gray;
    std::optional<QColor> back_;
};

} // namespace platform
