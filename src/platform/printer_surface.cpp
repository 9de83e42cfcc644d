#include "platform/printer_surface.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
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
    QString name = QStringLiteral("Sondrix printout %1.pdf")
                       .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh.mm.ss")));
    return QDir(folder).filePath(name).toStdString();
}

} // namespace

PrinterSurface::PrinterSurface() : printer_(QPrinter::PrinterResolution), chooser_(DefaultPdfFile)
{
    if (!PrinterInstalled())
        printer_.setOutputFormat(QPrinter::PdfFormat);
    printer_.setResolution(kPrinterDotsPerInch);
    // The printable area starts as near the sheet's edge as the printer allows.
    printer_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

PrinterSurface::~PrinterSurface() { EndDoc(); }

void PrinterSurface::SetPdfOutputFile(const std::string& path)
{
    pdfFile_ = path;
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
        if (current != lastFile_)
            setUpFile_ = current;
        std::string file = !pdfFile_.empty()     ? pdfFile_
                           : !setUpFile_.empty() ? setUpFile_
                           : chooser_            ? chooser_()
                                                 : std::string();
        printer_.setOutputFileName(QString::fromStdString(file));
        lastFile_ = file;
    } else {
        lastFile_.clear();
    }
    // A set-up dialog may have changed the printer; the measures depend on
    // 300 dpi.
    printer_.setResolution(kPrinterDotsPerInch);
}

QPainter* PrinterSurface::Painter()
{
    if (painter_.isActive())
        return &painter_;
    PrepareForDocument();
    if (PrintsToPdf() && lastFile_.empty()) {
        lastStarted_ = false;
        return nullptr;
    }
    if (!painter_.begin(&printer_)) {
        lastStarted_ = false;
        return nullptr;
    }
    lastStarted_ = true;
    pageCount_ = 1;
    pageUsed_ = false;
    return &painter_;
}

double PrinterSurface::Width() const
{
    return printer_.pageLayout().fullRectPoints().width() * 20.0;
}

double PrinterSurface::Height() const
{
    return printer_.pageLayout().fullRectPoints().height() * 20.0;
}

QRectF PrinterSurface::DrawableRect() const
{
    QRectF r = printer_.pageRect(QPrinter::DevicePixel);
    return QRectF(0, 0, r.width(), r.height());
}

double PrinterSurface::DeviceTwipsPerPixel() const
{
    int dpi = printer_.resolution();
    return 1440.0 / (dpi > 0 ? dpi : kPrinterDotsPerInch);
}

void PrinterSurface::BeforeTextLine(double lineHeight)
{
    if (InDocument() && pageUsed_ && CurrentY() + lineHeight > ScaleTop() + ScaleHeight())
        NewPage();
}

void PrinterSurface::NewPage()
{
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
    pageUsed_ = false;
    ResetTextPosition();
}

void PrinterSurface::EndDoc()
{
    if (painter_.isActive())
        painter_.end();
    pageUsed_ = false;
    ResetTextPosition();
}

} // namespace sondrix
