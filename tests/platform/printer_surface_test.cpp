#include "platform/printer_surface.h"

#include "support/fixtures.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace sondrix {
namespace {

constexpr int kRenderDpi = 50;

// Renders every page of a PDF to PNG files with pdftoppm; empty when the
// tool is missing or fails.
std::vector<QImage> RenderPages(const std::string& pdf, const std::string& folder)
{
    QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return {};
    QString prefix = QString::fromStdString(folder) + QStringLiteral("/page");
    QProcess p;
    p.start(tool, {QStringLiteral("-r"), QString::number(kRenderDpi), QStringLiteral("-png"),
                   QString::fromStdString(pdf), prefix});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    std::vector<QImage> pages;
    QStringList files = QDir(QString::fromStdString(folder))
                            .entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        pages.emplace_back(QString::fromStdString(folder) + QLatin1Char('/') + f);
    return pages;
}

int Px(double twips) { return static_cast<int>(twips / 1440.0 * kRenderDpi + 0.5); }

bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

QRect InkBox(const QImage& image, QRect region)
{
    region = region.intersected(image.rect());
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (Dark(image, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

TEST(PrinterSurface, IsA300DpiPrinterWithoutBackColour)
{
    PrinterSurface printer;
    std::string folder = testing::MakeTempDir();
    printer.SetPdfOutputFile(folder + "/x.pdf");
    EXPECT_TRUE(printer.IsPrinter());
    EXPECT_EQ(printer.Name(), "");
    EXPECT_FALSE(printer.BackColor());
    EXPECT_DOUBLE_EQ(printer.TwipsPerPixelX(), 4.8);
    EXPECT_GT(printer.Width(), 11000); // A4 or Letter
    EXPECT_GT(printer.Height(), printer.Width());
    EXPECT_LE(printer.ScaleWidth(), printer.Width());
    // 12 points measure the same in twips as on the screen.
    printer.SetFontSize(12);
    EXPECT_NEAR(printer.TextHeight("H"), 276, 20);
    EXPECT_FALSE(printer.InDocument()); // measuring starts no document
}

TEST(PrinterSurface, PrintsLinesBoxesRotatedTextAndTwoPagesToPdf)
{
    std::string folder = testing::MakeTempDir();
    std::string pdf = folder + "/print.pdf";
    PrinterSurface printer;
    printer.SetPdfOutputFile(pdf);
    const double width = printer.ScaleWidth();

    // Page 1: a line one inch from the top, a filled two-inch square, and a
    // title turned to read upward.
    printer.SetDrawWidth(3);
    printer.Line(1440, 1440, width - 1440, 1440);
    printer.Line(1440, 2880, 4320, 5760, kBlack, BoxMode::FilledBox);
    FontHandle title = printer.CreateDeviceFont(100, 900, "Arial"); // 100 dots = 480 twips
    FontHandle old = printer.SelectFont(title);
    printer.SetCurrentX(7200);
    printer.SetCurrentY(10080);
    printer.Print("VERTICAL TITLE");
    double titleLength = printer.TextWidth("VERTICAL TITLE");
    printer.SelectFont(old);
    printer.DeleteFont(title);
    EXPECT_TRUE(printer.InDocument());

    // Page 2: an outline box low on the sheet.
    printer.NewPage();
    EXPECT_DOUBLE_EQ(printer.CurrentY(), 0);
    printer.Line(2880, 11520, 5760, 14400, kBlack, BoxMode::Box);
    printer.EndDoc();
    EXPECT_FALSE(printer.InDocument());
    EXPECT_EQ(printer.PageCount(), 2);
    EXPECT_EQ(printer.LastOutputFile(), pdf);
    ASSERT_TRUE(QFileInfo(QString::fromStdString(pdf)).size() > 0);

    std::vector<QImage> pages = RenderPages(pdf, folder);
    if (pages.empty())
        GTEST_SKIP() << "pdftoppm is not available to look at the pages";
    ASSERT_EQ(pages.size(), 2u);
    const QImage& one = pages[0];
    EXPECT_NEAR(one.width(), Px(printer.Width()), 2);

    // The line: dark along y = 1 inch, white a little above it.
    for (double x : {2000.0, width / 2, width - 2000})
        EXPECT_TRUE(Dark(one, Px(x), Px(1440))) << x;
    EXPECT_FALSE(Dark(one, Px(width / 2), Px(1440) - 4));
    // The square from (1, 2) to (3, 4) inches.
    QRect square = InkBox(one, QRect(0, Px(2000), Px(6000), Px(5000)));
    EXPECT_NEAR(square.left(), Px(1440), 2);
    EXPECT_NEAR(square.top(), Px(2880), 2);
    EXPECT_NEAR(square.right(), Px(4320), 2);
    EXPECT_NEAR(square.bottom(), Px(5760), 2);
    EXPECT_TRUE(Dark(one, Px(2880), Px(4320)));
    // The title runs upward from its position, its cell to the right of it.
    QRect text = InkBox(one, QRect(Px(6000), Px(2000), Px(3000), Px(9000)));
    ASSERT_FALSE(text.isNull());
    EXPECT_GT(text.height(), 3 * text.width());
    EXPECT_NEAR(text.bottom(), Px(10080), 3);
    EXPECT_NEAR(text.top(), Px(10080 - titleLength), 4);
    EXPECT_GE(text.left(), Px(7200) - 1);
    EXPECT_LE(text.right(), Px(7200 + 480) + 1);
    // Page 2 holds the box outline and nothing of page 1.
    const QImage& two = pages[1];
    EXPECT_TRUE(Dark(two, Px(2880), Px(12960)));
    EXPECT_FALSE(Dark(two, Px(4320), Px(12960)));
    EXPECT_FALSE(Dark(two, Px(2880), Px(4320)));
    EXPECT_FALSE(Dark(one, Px(2880), Px(12960)));
}

TEST(PrinterSurface, TextStartsNewPagesByItselfAndEachDocumentStartsAfresh)
{
    std::string folder = testing::MakeTempDir();
    PrinterSurface printer;
    printer.SetPdfOutputFile(folder + "/listing.pdf");
    printer.SetFontSize(12);
    int linesPerPage = static_cast<int>(printer.ScaleHeight() / printer.TextHeight("H"));
    for (int i = 0; i < linesPerPage + 5; ++i) {
        printer.Print("   ");
        printer.NextPrintZone();
        printer.Print(std::to_string(i));
        printer.EndLine();
    }
    EXPECT_EQ(printer.PageCount(), 2);
    EXPECT_GT(printer.CurrentY(), 0);
    printer.EndDoc();
    EXPECT_EQ(printer.PageCount(), 2);

    // A chooser decides where a document goes when no file was asked for.
    PrinterSurface second;
    int asked = 0;
    std::string target = folder + "/chosen.pdf";
    second.SetPdfFileChooser([&] {
        ++asked;
        return target;
    });
    if (!second.PrintsToPdf())
        GTEST_SKIP() << "a printer is installed";
    second.Line(0, 0, 1440, 1440);
    second.EndDoc();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(target)));
    // A file chosen in the printer set-up wins over the chooser, for this
    // document and the next.
    std::string setUp = folder + "/set-up.pdf";
    second.Printer().setOutputFileName(QString::fromStdString(setUp));
    for (int i = 0; i < 2; ++i) {
        second.Line(0, 0, 1440, 1440);
        second.EndDoc();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(second.LastOutputFile(), setUp);
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(setUp)));
    // A file asked for while a document is open takes the next document.
    std::string later = folder + "/later.pdf";
    second.Line(0, 0, 1440, 1440);
    second.SetPdfOutputFile(later);
    EXPECT_EQ(second.LastOutputFile(), setUp);
    second.EndDoc();
    second.Line(0, 0, 1440, 1440);
    second.EndDoc();
    EXPECT_EQ(second.LastOutputFile(), later);
    second.SetPdfOutputFile("");
    second.Printer().setOutputFileName(QString()); // the set-up's file cleared
    // An empty answer prints nothing and says so.
    second.SetPdfFileChooser([] { return std::string(); });
    second.Line(0, 0, 1440, 1440);
    EXPECT_FALSE(second.LastDocumentStarted());
    EXPECT_FALSE(second.InDocument());
}

} // namespace
} // namespace sondrix
