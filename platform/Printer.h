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
    // Whether a document has somewhere to go: a printer on the system, or a PDF file chosen.
    virtual bool HasDestination() const = 0;
    // Sends the document to a PDF file instead of the printer.
    virtual void PrintToPdf(const QString& path) = 0;
};

// The system's default printer, or a PDF file when `pdfPath` is given. Without any printer on the
// system and no PDF file, printing is the missing-printer error; the caller may offer the user a
// PDF file first. A PDF file named without an extension gets ".pdf".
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
    bool HasDestination() const override;
    void PrintToPdf(const QString& path) override { pdfPath_ = path; }

private:
    struct Document;
    bool begin();
    bool render();

    QString pdfPath_;
    std::unique_ptr<Document> doc_;
    QString lastError_;
};

} // namespace platform
