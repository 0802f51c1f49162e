#pragma once

#include <QImage>
#include <QString>

#include <memory>

namespace platform {

// A printed document built line by line. Every call returns false with a reason in LastError()
// when there is no printer or printing failed; the caller reports it.
class Printer {
public:
    virtual ~Printer() = default;
    virtual bool PrintLine(const QString& line) = 0;
    virtual bool PrintImage(const QImage& image) = 0;
    virtual bool EndDoc() = 0;
    // Throws away what was printed since the document began; nothing of it is sent.
    virtual void Abort() = 0;
    virtual QString LastError() const = 0;
};

// The system's default printer, or a PDF file when `pdfPath` is given. Without any printer on the
// system the user is offered a PDF file instead; declining that is the missing-printer error. A PDF
// file named without an extension gets ".pdf".
// Lines are printed in a fixed-pitch font, all of a document's lines in one size that lets the
// widest fit the page, so that columns made of blanks line up.
class QtPrinter final : public Printer {
public:
    explicit QtPrinter(QString pdfPath = QString());
    ~QtPrinter() override;
    bool PrintLine(const QString& line) override;
    bool PrintImage(const QImage& image) override;
    bool EndDoc() override;
    void Abort() override;
    QString LastError() const override { return lastError_; }

private:
    struct Document;
    bool begin();
    bool render();

    QString pdfPath_;
    std::unique_ptr<Document> doc_;
    QString lastError_;
};

} // namespace platform
