#include "platform/Printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

struct QtPrinter::Document {
    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;
    int y = 0;
};

QtPrinter::QtPrinter(QString pdfPath) : pdfPath_(std::move(pdfPath)) {}

QtPrinter::~QtPrinter()
{
    if (doc_ && doc_->painter.isActive()) doc_->painter.end();
}

bool QtPrinter::begin()
{
    if (doc_) return true;
    auto doc = std::make_unique<Document>();
    if (!pdfPath_.isEmpty()) {
        doc->printer.setOutputFormat(QPrinter::PdfFormat);
        doc->printer.setOutputFileName(pdfPath_);
    } else if (QPrinterInfo::defaultPrinter().isNull()) {
        lastError_ = QStringLiteral("No printer is installed.");
        return false;
    }
    if (!doc->painter.begin(&doc->printer)) {
        lastError_ = QStringLiteral("The printer could not be started.");
        return false;
    }
    doc_ = std::move(doc);
    return true;
}

bool QtPrinter::PrintLine(const QString& line)
{
    if (!begin()) return false;
    const QFontMetrics metrics(doc_->painter.font());
    const QRect page = doc_->printer.pageLayout().paintRectPixels(doc_->printer.resolution());
    if (doc_->y + metrics.height() > page.height()) {
        if (!doc_->printer.newPage()) {
            lastError_ = QStringLiteral("The printer refused a new page.");
            return false;
        }
        doc_->y = 0;
    }
    doc_->painter.drawText(0, doc_->y + metrics.ascent(), line);
    doc_->y += metrics.height();
    return true;
}

bool QtPrinter::PrintImage(const QImage& image)
{
    if (!begin()) return false;
    const QRect page = doc_->printer.pageLayout().paintRectPixels(doc_->printer.resolution());
    const QImage scaled = image.scaled(page.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (doc_->y > 0 && doc_->y + scaled.height() > page.height()) {
        doc_->printer.newPage();
        doc_->y = 0;
    }
    doc_->painter.drawImage(QPoint(0, doc_->y), scaled);
    doc_->y += scaled.height();
    return true;
}

bool QtPrinter::EndDoc()
{
    if (!doc_) return begin() && EndDoc();
    const bool ok = doc_->painter.end();
    doc_.reset();
    if (!ok) lastError_ = QStringLiteral("The document could not be finished.");
    return ok;
}

} // namespace platform
