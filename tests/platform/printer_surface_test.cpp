#include "platform/printer_surface.h"

#include "support/fixtures.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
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

    // The printable area starts at the margins.
    const double m = kPrinterMarginMillimetres / 25.4 * 1440;
    const auto At = [m](double twips) { return static_cast<int>((m + twips) / 1440.0 * kRenderDpi); };
    std::vector<QImage> pages = RenderPages(pdf, folder);
    if (pages.empty())
        GTEST_SKIP() << "pdftoppm is not available to look at the pages";
    ASSERT_EQ(pages.size(), 2u);
    const QImage& one = pages[0];
    EXPECT_NEAR(one.width(), Px(printer.Width()), 2);

    // The line: dark along y = 1 inch, white a little above it.
    for (double x : {2000.0, width / 2, width - 2000})
        EXPECT_TRUE(Dark(one, At(x), At(1440))) << x;
    EXPECT_FALSE(Dark(one, At(width / 2), At(1440) - 4));
    // The square from (1, 2) to (3, 4) inches.
    QRect square = InkBox(one, QRect(0, At(2000), At(6000), At(5000)));
    EXPECT_NEAR(square.left(), At(1440), 2);
    EXPECT_NEAR(square.top(), At(2880), 2);
    EXPECT_NEAR(square.right(), At(4320), 2);
    EXPECT_NEAR(square.bottom(), At(5760), 2);
    EXPECT_TRUE(Dark(one, At(2880), At(4320)));
    // The title runs upward from its position, its cell to the right of it.
    QRect text = InkBox(one, QRect(At(6000), At(2000), At(3000), At(9000)));
    ASSERT_FALSE(text.isNull());
    EXPECT_GT(text.height(), 3 * text.width());
    EXPECT_NEAR(text.bottom(), At(10080), 3);
    EXPECT_NEAR(text.top(), At(10080 - titleLength), 4);
    EXPECT_GE(text.left(), At(7200) - 1);
    EXPECT_LE(text.right(), At(7200 + 480) + 1);
    // Page 2 holds the box outline and nothing of page 1.
    const QImage& two = pages[1];
    EXPECT_TRUE(Dark(two, At(2880), At(12960)));
    EXPECT_FALSE(Dark(two, At(4320), At(12960)));
    EXPECT_FALSE(Dark(two, At(2880), At(4320)));
    EXPECT_FALSE(Dark(one, At(2880), At(12960)));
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

TEST(PrinterSurface, EverySheetKeepsItsMarginsAndARowStartingAPageKeepsItsColumns)
{
    PrinterSurface printer;
    const std::string folder = testing::MakeTempDir();
    printer.SetPdfOutputFile(folder + "/margins.pdf");
    const double margin = kPrinterMarginMillimetres / 25.4 * 1440;
    EXPECT_NEAR(printer.Width() - printer.ScaleWidth(), 2 * margin, 30);
    EXPECT_NEAR(printer.Height() - printer.ScaleHeight(), 2 * margin, 30);

    printer.SetFontSize(12);
    const int linesPerPage = static_cast<int>(printer.ScaleHeight() / printer.TextHeight("H"));
    double column = -1;
    for (int i = 0; i < linesPerPage + 2; ++i) {
        printer.NextPrintZone(); // an empty zone first, as in the pile tables
        if (i == linesPerPage) {
            EXPECT_EQ(printer.PageCount(), 1);
        }
        printer.Print(std::to_string(i));
        if (i == 0)
            column = printer.CurrentX() - printer.TextWidth("0");
        if (i == linesPerPage) {
            EXPECT_EQ(printer.PageCount(), 2);
            EXPECT_DOUBLE_EQ(printer.CurrentX() - printer.TextWidth(std::to_string(i)), column);
        }
        printer.EndLine();
    }
    printer.EndDoc();
    EXPECT_GT(column, 0);
    // The next printout starts in the first font again.
    EXPECT_EQ(printer.FontName(), "Arial");
    EXPECT_DOUBLE_EQ(printer.FontSize(), 9.75);

    // On paper: nothing is drawn in the margins of either page.
    std::vector<QImage> pages = RenderPages(folder + "/margins.pdf", folder);
    if (pages.empty())
        GTEST_SKIP() << "pdftoppm is not available to look at the pages";
    ASSERT_EQ(pages.size(), 2u);
    for (const QImage& page : pages) {
        const QRect ink = InkBox(page, page.rect());
        ASSERT_FALSE(ink.isNull());
        EXPECT_GE(ink.left(), Px(margin) - 1);
        EXPECT_GE(ink.top(), Px(margin) - 1);
    }
}

TEST(PrinterSurface, PrintZonesAreMeasuredFromTheLettersOfTheFontUsed)
{
    // "Arial" is Liberation Sans here, whose letters are Arial's but whose
    // declared average width is far larger: a zone is 14 of Arial's average
    // characters (0.441 em), 12 points making an em of 240 twips.
    PrinterSurface printer;
    printer.SetFontName("Arial");
    printer.SetFontSize(12);
    printer.NextPrintZone();
    EXPECT_NEAR(printer.CurrentX(), 14 * 0.441 * 240, 30);
    EXPECT_FALSE(printer.InDocument());
}

TEST(PrinterSurface, PrintoutsWithinOneSecondGetFilesOfTheirOwn)
{
    const std::string folder = testing::MakeTempDir();
    const QDateTime when(QDate(2026, 12, 16), QTime(9, 5, 7));
    const std::string first = NewPrintoutFileName(folder, when);
    EXPECT_EQ(first, folder + "/Sondrix printout 2026-12-16 09.05.07.pdf");

    PrinterSurface printer;
    if (!printer.PrintsToPdf())
        GTEST_SKIP() << "a printer is installed";
    printer.SetPdfFileChooser([&] { return NewPrintoutFileName(folder, when); });
    std::vector<std::string> ended;
    printer.SetDocumentEndListener([&](const std::string& file) { ended.push_back(file); });
    for (int i = 0; i < 3; ++i) {
        printer.Line(0, 0, 1440, 1440);
        printer.EndDoc();
        EXPECT_TRUE(printer.LastFileChosenHere());
    }
    const std::vector<std::string> expected = {first, folder + "/Sondrix printout 2026-12-16 09.05.07 (2).pdf",
                                               folder + "/Sondrix printout 2026-12-16 09.05.07 (3).pdf"};
    EXPECT_EQ(ended, expected);
    for (const std::string& file : expected)
        EXPECT_GT(QFileInfo(QString::fromStdString(file)).size(), 0) << file;

    // A file asked for by name is not one the user has to be told of.
    printer.SetPdfOutputFile(folder + "/asked.pdf");
    printer.Line(0, 0, 1440, 1440);
    printer.EndDoc();
    EXPECT_FALSE(printer.LastFileChosenHere());
    EXPECT_EQ(ended.back(), folder + "/asked.pdf");
}

TEST(PrinterSurface, AFileThatCannotBeWrittenGivesItsReason)
{
    const std::string folder = testing::MakeTempDir();
    QFile plain(QString::fromStdString(folder + "/plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case {
        std::string file;
        const char* reason;
    };
    for (const Case& c : {Case{folder + "/plain.txt/out.pdf", "Not a directory"},
                          Case{folder + "/missing/out.pdf", "No such file or directory"}}) {
        SCOPED_TRACE(c.file);
        PrinterSurface printer;
        int ended = 0;
        printer.SetDocumentEndListener([&](const std::string&) { ++ended; });
        printer.SetPdfOutputFile(c.file);
        printer.Line(0, 0, 1440, 1440);
        printer.Print("text");
        EXPECT_FALSE(printer.LastDocumentStarted());
        EXPECT_NE(printer.LastFailure().find("\"" + c.file + "\""), std::string::npos) << printer.LastFailure();
        EXPECT_NE(printer.LastFailure().find(c.reason), std::string::npos) << printer.LastFailure();
        printer.EndDoc();
        EXPECT_EQ(ended, 0);
        EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(c.file)));
        // The next document tries again, and succeeds once the file can be written.
        printer.SetPdfOutputFile(folder + "/fine.pdf");
        printer.Line(0, 0, 1440, 1440);
        printer.EndDoc();
        EXPECT_TRUE(printer.LastDocumentStarted());
        EXPECT_TRUE(printer.LastFailure().empty());
        EXPECT_EQ(ended, 1);
    }
}

} // namespace
} // namespace sondrix
