#pragma once
// The printer as a drawing surface: a QPrinter at 300 dpi, in twips of its
// printable area. A document begins with the first drawing and ends with
// EndDoc, which sends it; NewPage starts the next sheet, and text that would
// pass the bottom of a sheet starts one by itself.
//
// With no printer installed, or when a PDF file has been asked for, the
// documents go to PDF files instead.

#include "platform/qt_surface.h"

#include <QPrinter>

#include <functional>
#include <string>

namespace sondrix {

inline constexpr int kPrinterDotsPerInch = 300;

class PrinterSurface : public QtSurface {
public:
    // The system's default printer, or PDF files when none is installed.
    PrinterSurface();
    // Ends a document still open, so that nothing drawn is lost.
    ~PrinterSurface() override;
    PrinterSurface(const PrinterSurface&) = delete;
    PrinterSurface& operator=(const PrinterSurface&) = delete;

    // Every document from the next one on goes to this PDF file, replacing
    // it; an empty name ends that (back to the printer, or the chooser).
    void SetPdfOutputFile(const std::string& path);
    // Where a document goes when there is no printer and no file was asked
    // for here or in the printer set-up: called at the start of each
    // document; an empty answer prints nothing. By default a new file in the
    // documents folder.
    void SetPdfFileChooser(std::function<std::string()> chooser) { chooser_ = std::move(chooser); }
    bool PrintsToPdf() const;
    // The printer, for the printer set-up dialog. Change it between documents only.
    QPrinter& Printer() { return printer_; }

    bool InDocument() const { return painter_.isActive(); }
    // Sheets of the open document, or of the last one ended.
    int PageCount() const { return pageCount_; }
    // The PDF file of the open or the last document; empty for a printer.
    std::string LastOutputFile() const { return lastFile_; }
    // False when the last document could not be started (no printer, no file).
    bool LastDocumentStarted() const { return lastStarted_; }

    bool IsPrinter() const override { return true; }
    std::string Name() const override { return std::string(); }
    double Width() const override;
    double Height() const override;
    std::optional<Colour> BackColor() const override { return std::nullopt; }
    void SetBackColor(Colour) override {}

    // The open document cannot be printed: it could not be started, or the
    // printer reported an error or an abort.
    bool DocumentFailed() const;
    // Throws the open document away: nothing of it is printed, and a PDF
    // file that it was writing is removed.
    void AbortDoc();

    void NewPage() override;
    void EndDoc() override;

protected:
    QPainter* Painter() override;
    QPaintDevice* MetricsDevice() override { return &printer_; }
    QRectF DrawableRect() const override;
    double DeviceTwipsPerPixel() const override;
    void Changed() override { pageUsed_ = true; }
    void BeforeTextLine(double lineHeight) override;

private:
    void PrepareForDocument();
    void ApplyPdfOutputFile();

    QPrinter printer_;
    QPainter painter_;
    std::string pdfFile_;
    std::function<std::string()> chooser_;
    std::string lastFile_;
    std::string setUpFile_; // chosen in the printer set-up
    bool formatPending_ = false;
    int pageCount_ = 0;
    bool pageUsed_ = false;
    bool lastStarted_ = true;
};

} // namespace sondrix
