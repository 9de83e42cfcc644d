/*
 * Drives a QPrinter as the drawing surface of printouts. Painter() starts a document on the first
 * drawing: PrepareForDocument chooses the output, then a failure is recorded once and later
 * drawing is refused until EndDoc or AbortDoc. The PDF output is the file asked for, then the file
 * named in the printer set-up, then the chooser's answer. Changed marks the sheet as used, and
 * BeforeTextLine starts a new sheet only on a used one. EndDoc tells the end listener when a
 * started document ended without an error.
 */
#include "platform/printer_surface.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMarginsF>
#include <QPageLayout>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace sondrix {

namespace {

bool PrinterInstalled() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

std::string DefaultPdfFile()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        folder = QDir::homePath();
    // The default chooser falls back to the home folder when the documents folder cannot be made.
    return NewPrintoutFileName(folder.toStdString(), QDateTime::currentDateTime());
}

// Why a PDF file cannot be written, in the system's words.
std::string WriteProblem(const std::string& file)
{
    const QString path = QString::fromStdString(file);
    const bool existed = QFileInfo::exists(path);
    QFile probe(path);
    std::string reason;
    // Opening for append leaves an existing file's contents as they were.
    if (!probe.open(QIODevice::WriteOnly | QIODevice::Append)) {
        reason = probe.errorString().toStdString();
    } else {
        probe.close();
        // A file made only by this probe is removed again.
        if (!existed)
            QFile::remove(path);
        // The system allowed the write, so its reason is unknown.
        reason = "it could not be opened for writing";
    }
    return "the file \"" + file + "\" cannot be written (" + reason + ").";
}

} // namespace

std::string NewPrintoutFileName(const std::string& folder, const QDateTime& when)
{
    const QDir dir(QString::fromStdString(folder));
    const QString stem =
        QStringLiteral("Sondrix printout %1").arg(when.toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")));
    QString name = stem + QStringLiteral(".pdf");
    // The first name taken gets no number, and the next free one gets " (2)", then " (3)".
    for (int n = 2; QFileInfo::exists(dir.filePath(name)); ++n)
        name = stem + QStringLiteral(" (%1).pdf").arg(n);
    return dir.filePath(name).toStdString();
}

PrinterSurface::PrinterSurface() : printer_(QPrinter::PrinterResolution), chooser_(DefaultPdfFile)
{
    if (!PrinterInstalled())
        printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setResolution(kPrinterDotsPerInch);
    // A printer that cannot print so near the edge keeps its own margins.
    const double m = kPrinterMarginMillimetres;
    printer_.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
}

PrinterSurface::~PrinterSurface() { EndDoc(); }

void PrinterSurface::SetPdfOutputFile(const std::string& path)
{
    pdfFile_ = path;
    // The flag carries the change to a document still open until PrepareForDocument applies it.
    formatPending_ = true;
    // The open document keeps its output; the next one takes the new one.
    if (!InDocument())
        ApplyPdfOutputFile();
}

void PrinterSurface::ApplyPdfOutputFile()
{
    formatPending_ = false;
    // An empty name gives the documents back to the installed printer.
    printer_.setOutputFormat(pdfFile_.empty() && PrinterInstalled() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
    printer_.setResolution(kPrinterDotsPerInch);
}

bool PrinterSurface::PrintsToPdf() const { return printer_.outputFormat() == QPrinter::PdfFormat; }

void PrinterSurface::PrepareForDocument()
{
    if (formatPending_)
        ApplyPdfOutputFile();
    if (PrintsToPdf()) {
        // A file name that this surface did not set was chosen (or cleared)
        // by the user in the printer set-up ("print to file"); it holds
        // until changed there.
        const std::string current = printer_.outputFileName().toStdString();
        // lastFile_ is the name this surface set last, so any other name in the printer came from
        // the set-up dialog.
        if (current != lastFile_)
            setUpFile_ = current;
        lastFileChosen_ = pdfFile_.empty() && setUpFile_.empty();
        // Order of choice: this surface's file, the set-up's file, the chooser's answer, or none.
        std::string file = !pdfFile_.empty()     ? pdfFile_
                           : !setUpFile_.empty() ? setUpFile_
                           : chooser_            ? chooser_()
                                                 : std::string();
        printer_.setOutputFileName(QString::fromStdString(file));
        lastFile_ = file;
    } else {
        lastFile_.clear();
        lastFileChosen_ = false;
    }
    // A set-up dialog may have changed the printer; the measures depend on
    // 300 dpi.
    printer_.setResolution(kPrinterDotsPerInch);
}

QPainter* PrinterSurface::Painter()
{
    if (painter_.isActive())
        return &painter_;
    // After one failure, every later drawing of the same document returns null without trying
    // again.
    if (startFailed_)
        return nullptr;
    PrepareForDocument();
    if (PrintsToPdf() && lastFile_.empty()) {
        Failed("there is no printer or file to print to.");
        return nullptr;
    }
    if (!painter_.begin(&printer_)) {
        Failed(PrintsToPdf() ? WriteProblem(lastFile_) : std::string("the printer could not be started."));
        return nullptr;
    }
    lastStarted_ = true;
    failure_.clear();
    // The open document counts as its first sheet, still unused.
    pageCount_ = 1;
    pageUsed_ = false;
    return &painter_;
}

double PrinterSurface::Width() const
{
    // Points of the whole page times 20 twips a point: a 595.3-point wide sheet gives about 11906
    // twips.
    return printer_.pageLayout().fullRectPoints().width() * 20.0;
}

double PrinterSurface::Height() const
{
    return printer_.pageLayout().fullRectPoints().height() * 20.0;
}

QRectF PrinterSurface::DrawableRect() const
{
    QRectF r = printer_.pageRect(QPrinter::DevicePixel);
    // The area is moved to the origin, so device coordinates start at the printable area's corner.
    return QRectF(0, 0, r.width(), r.height());
}

double PrinterSurface::DeviceTwipsPerPixel() const
{
    int dpi = printer_.resolution();
    // At 300 dpi that is 1440 / 300 = 4.8 twips a pixel.
    return 1440.0 / (dpi > 0 ? dpi : kPrinterDotsPerInch);
}

void PrinterSurface::Failed(std::string why)
{
    lastStarted_ = false;
    startFailed_ = true;
    failure_ = std::move(why);
}

void PrinterSurface::ForgetFailure()
{
    failure_.clear();
    lastStarted_ = true;
    // A failed start leaves no document open, so this clears the block then.
    if (!InDocument())
        startFailed_ = false;
}

bool PrinterSurface::BeforeTextLine(double lineHeight)
{
    // A line on an unused sheet is drawn there even when it passes the bottom, so a line taller
    // than a sheet cannot start empty sheets one after another.
    if (!InDocument() || !pageUsed_ || CurrentY() + lineHeight <= ScaleTop() + ScaleHeight())
        return false;
    NewPage();
    return true;
}

void PrinterSurface::NewPage()
{
    // A new page with no document open starts one first.
    if (!Painter())
        return;
    printer_.newPage();
    ++pageCount_;
    pageUsed_ = false;
    ResetTextPosition();
}

bool PrinterSurface::DocumentFailed() const
{
    if (!lastStarted_)
        return true;
    const QPrinter::PrinterState state = printer_.printerState();
    return state == QPrinter::Error || state == QPrinter::Aborted;
}

void PrinterSurface::AbortDoc()
{
    if (painter_.isActive()) {
        printer_.abort();
        painter_.end();
        if (PrintsToPdf() && !lastFile_.empty())
            QFile::remove(QString::fromStdString(lastFile_));
    }
    startFailed_ = false;
    pageUsed_ = false;
    ResetTextPosition();
}

std::string PrintFailureOf(const Surface& device)
{
    const auto* printer = dynamic_cast<const PrinterSurface*>(&device);
    return printer ? printer->LastFailure() : std::string();
}

void ForgetPrintFailure(Surface& device)
{
    if (auto* printer = dynamic_cast<PrinterSurface*>(&device))
        printer->ForgetFailure();
}

void PrinterSurface::EndDoc()
{
    // Whether it was sent is read before end() finishes the document.
    const bool sent = painter_.isActive() && !DocumentFailed();
    if (painter_.isActive())
        painter_.end();
    startFailed_ = false;
    pageUsed_ = false;
    ResetTextPosition();
    // Each printout starts in the same font, whatever the last one chose.
    ResetOwnFont();
    if (sent && endListener_)
        endListener_(lastFile_);
}

} // namespace sondrix
