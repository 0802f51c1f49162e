/*
 * Collects a document's lines and images in memory and paints them on a QPrinter only when
 * EndDoc() is called. begin() runs first in each printing call and creates the document on first
 * use, so a non-null doc_ means one is under way. render() then picks one font size for all lines
 * and lays the items out downwards, breaking pages as needed.
 */
#include "platform/Printer.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <variant>
#include <vector>

namespace platform {

namespace {

constexpr qreal kLargestPointSize = 10.0;

QFont LineFont() {
    // The CJK fixed-pitch face gives full-width characters exactly two columns.
    QFont font(QStringLiteral("Noto Sans Mono CJK JP"));
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPointSizeF(kLargestPointSize);
    return font;
}

} // namespace

struct QtPrinter::Document {
    QPrinter printer{QPrinter::HighResolution};
    // Lines and images in the order printed; they go to the device when the document ends.
    std::vector<std::variant<QString, QImage>> items;
};

QtPrinter::QtPrinter(QString pdfPath) : pdfPath_(std::move(pdfPath)) {}

QtPrinter::~QtPrinter() = default;

bool QtPrinter::begin()
{
    if (doc_) return true;
    if (!HasDestination()) {
        lastError_ = QStringLiteral("No printer is installed.");
        return false;
    }
    // The path is read only here, so a PrintToPdf() call in the middle of a document counts from
    // the next one.
    QString pdf = pdfPath_;
    auto doc = std::make_unique<Document>();
    if (!pdf.isEmpty()) {
        doc->printer.setOutputFormat(QPrinter::PdfFormat);
        // A name typed without an extension still names a PDF file that opens as one.
        if (QFileInfo(pdf).suffix().isEmpty()) pdf += QStringLiteral(".pdf");
        doc->printer.setOutputFileName(pdf);
    }
    doc_ = std::move(doc);
    return true;
}

bool QtPrinter::HasDestination() const
{
    return !pdfPath_.isEmpty() || !QPrinterInfo::defaultPrinter().isNull();
}

bool QtPrinter::PrintLine(const QString& line)
{
    if (!begin()) return false;
    doc_->items.emplace_back(line);
    return true;
}

bool QtPrinter::PrintImage(const QImage& image)
{
    if (!begin()) return false;
    doc_->items.emplace_back(image);
    return true;
}

bool QtPrinter::render()
{
    QPrinter& printer = doc_->printer;
    QPainter painter;
    if (!painter.begin(&printer)) {
        lastError_ = QStringLiteral("The printer could not be started.");
        return false;
    }
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    QFont font = LineFont();
    {
        painter.setFont(font);
        int widest = 1;
        for (const auto& item : doc_->items)
            if (const auto* line = std::get_if<QString>(&item))
                widest = std::max(widest, painter.fontMetrics().horizontalAdvance(*line));
        // Shrinks in proportion: a widest line of 5000 pixels at 10 points, on a page 4000 wide,
        // gives 10 * 4000 / 5000 = 8 points. Narrower lines leave the size at 10.
        if (widest > page.width()) font.setPointSizeF(kLargestPointSize * page.width() / widest);
        painter.setFont(font);
    }
    const QFontMetrics metrics = painter.fontMetrics();
    int y = 0;
    const auto room = [&](int height) {
        // An item at the top of a page is taken whatever its height, so no blank page comes before
        // it. On a page 1000 high, an item of 60 at y = 950 would reach 1010 and goes to a new
        // page.
        if (y == 0 || y + height <= page.height()) return true;
        y = 0;
        return printer.newPage();
    };
    for (const auto& item : doc_->items) {
        if (const auto* line = std::get_if<QString>(&item)) {
            if (!room(metrics.height())) break;
            painter.drawText(0, y + metrics.ascent(), *line);
            y += metrics.height();
        } else {
            // Small images grow as well: 200 x 100 on a page of 4000 x 6000 becomes 4000 x 2000.
            const QImage scaled =
                std::get<QImage>(item).scaled(page.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
            if (!room(scaled.height())) break;
            painter.drawImage(QPoint(0, y), scaled);
            y += scaled.height();
        }
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        lastError_ = QStringLiteral("The document could not be printed.");
        return false;
    }
    return true;
}

bool QtPrinter::EndDoc()
{
    if (!begin()) return false;
    const bool ok = render();
    // Dropped even when rendering failed: the next print call starts an empty document, so a retry
    // has to print everything again.
    doc_.reset();
    return ok;
}

void QtPrinter::Abort()
{
    // Nothing reaches the device before the document ends, so dropping it is the whole abort.
    doc_.reset();
}

} // namespace platform
