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
    virtual QString LastError() const = 0;
};

// The system's default printer, or a PDF file when `pdfPath` is given.
class QtPrinter final : public Printer {
public:
    explicit QtPrinter(QString pdfPath = QString());
    ~QtPrinter() override;
    bool PrintLine(const QString& line) override;
    bool PrintImage(const QImage& image) override;
    bool EndDoc() override;
    QString LastError() const override { return lastError_; }

private:
    struct Document;
    bool begin();

    QString pdfPath_;
    std::unique_ptr<Document> doc_;
    QString lastError_;
};

} // namespace platform
