#pragma once
// The printer as a drawing surface: a QPrinter at 300 dpi, in twips of its
// printable area. A document begins with the first drawing and ends with
// EndDoc, which sends it; NewPage starts the next sheet, and text that would
// pass the bottom of a sheet starts one by itself.
//
// With no printer installed, or when a PDF file has been asked for, the
// documents go to PDF files instead. Every sheet keeps the usual margins
// round its printable area. A document starts in the surface's first font
// (Arial 9.75 points), whatever the one before it chose.

#include "platform/qt_surface.h"

#include <QPrinter>

#include <functional>
#include <string>

class QDateTime;

namespace sondrix {

inline constexpr int kPrinterDotsPerInch = 300;
// The margins round the printable area of every sheet.
inline constexpr double kPrinterMarginMillimetres = 10;

// A name for a printout in the folder that no file there has yet:
// "Sondrix printout <date> <time>.pdf", with " (2)", " (3)", ... added
// when a printout of the same second is there already.
std::string NewPrintoutFileName(const std::string& folder, const QDateTime& when);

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
    // documents folder (NewPrintoutFileName).
    void SetPdfFileChooser(std::function<std::string()> chooser) { chooser_ = std::move(chooser); }
    bool PrintsToPdf() const;
    // The printer, for the printer set-up dialog. Change it between documents only.
    QPrinter& Printer() { return printer_; }

    bool InDocument() const { return painter_.isActive(); }
    // Sheets of the open document, or of the last one ended.
    int PageCount() const { return pageCount_; }
    // The PDF file of the open or the last document; empty for a printer.
    std::string LastOutputFile() const { return lastFile_; }
    // True when the chooser named that file: the user has not seen its name.
    bool LastFileChosenHere() const { return lastFileChosen_; }
    // False when the last document could not be started (no printer, no file).
    bool LastDocumentStarted() const { return lastStarted_; }
    // Why the last document could not be started ("there is no printer or
    // file to print to.", or the file and the system's reason); empty when
    // it started or after ForgetFailure.
    const std::string& LastFailure() const { return failure_; }
    // A printout begins: what became of the last one is forgotten, and its
    // next drawing tries to start a document again, even where a printout
    // before it stopped without ending the one that could not be started.
    void ForgetFailure();
    // Called when a document that was started has been ended and sent: with
    // its PDF file, or an empty name for the printer.
    void SetDocumentEndListener(std::function<void(const std::string& pdfFile)> listener)
    {
        endListener_ = std::move(listener);
    }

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
    bool BeforeTextLine(double lineHeight) override;

private:
    void PrepareForDocument();
    void ApplyPdfOutputFile();
    void Failed(std::string why);

    QPrinter printer_;
    QPainter painter_;
    std::string pdfFile_;
    std::function<std::string()> chooser_;
    std::function<void(const std::string&)> endListener_;
    std::string lastFile_;
    bool lastFileChosen_ = false;
    std::string failure_;
    // The document could not be started: nothing more is tried until it ends.
    bool startFailed_ = false;
    std::string setUpFile_; // chosen in the printer set-up
    bool formatPending_ = false;
    int pageCount_ = 0;
    bool pageUsed_ = false;
    bool lastStarted_ = true;
};

// The printer's LastFailure and ForgetFailure for a device that may be the
// printer; other surfaces never fail to start.
std::string PrintFailureOf(const Surface& device);
void ForgetPrintFailure(Surface& device);

} // namespace sondrix
