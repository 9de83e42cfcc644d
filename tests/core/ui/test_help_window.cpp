/*
 * Tests the program's help in two halves: checks on the HTML pages found in the help directory,
 * and checks on the help window reached through the main window's menu. The page checks read each
 * .html file as bytes and use regular expressions to pull out link targets, anchors and titles.
 * They also strip tags into readable text, which is compared with the menu captions and with the
 * measurable bounds the program uses. The window checks build a fresh main window over a temporary
 * directory in SetUp and set the core's HelpFile. They then trigger Help > Contents and inspect
 * the window's source, its buttons and the messages the UI collected.
 */
#include "core/ui/help_window.h"
#include "base/number_text.h"
#include "core/reading_bounds.h"

#include "core/menu_table.h"
#include "core/ui/menu_bar_builder.h"
#include "core/ui/vor_form.h"

#include "support/fixtures.h"
#include "support/main_window_parts.h"

#include <QAction>
#include <QFileInfo>
#include <QPushButton>
#include <QKeySequence>
#include <QTest>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <deque>
#include <filesystem>
#include <regex>
#include <set>
#include <utility>

namespace sondrix {
namespace {

namespace fs = std::filesystem;
using testing::HelpPath;
using testing::ReadFileBytes;

// ---------------------------------------------------------------- the pages

std::vector<std::string> HelpPages()
{
    std::vector<std::string> pages;
    for (const auto& entry : fs::directory_iterator(HelpPath("")))
        if (entry.path().extension() == ".html")
            pages.push_back(entry.path().filename().string());
    // directory_iterator gives no set order, so the names are sorted to keep the order of checks
    // and of failure messages the same from run to run.
    std::sort(pages.begin(), pages.end());
    return pages;
}

// The targets of the page's links, style sheets and pictures.
std::vector<std::string> LinksOf(const std::string& html)
{
    // Captures the double-quoted value of any href or src attribute in either case; the \b keeps a
    // longer word ending in "src" or "href" from matching, and single-quoted or unquoted values
    // are not seen.
    static const std::regex link(R"re(\b(?:href|src)\s*=\s*"([^"]*)")re", std::regex::icase);
    std::vector<std::string> links;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), link); it != std::sregex_iterator(); ++it)
        links.push_back((*it)[1].str());
    return links;
}

bool HasAnchor(const std::string& html, const std::string& anchor)
{
    // Either an id or a name attribute with exactly the anchor as its double-quoted value counts
    // as the place a fragment points to.
    const std::regex target("\\b(?:id|name)\\s*=\\s*\"" + anchor + "\"");
    return std::regex_search(html, target);
}

TEST(HelpPages, EveryLinkLeadsToAFileOfTheHelpAndEveryAnchorToAPlaceInIt)
{
    const auto pages = HelpPages();
    ASSERT_FALSE(pages.empty());
    std::vector<std::string> broken;
    for (const auto& page : pages) {
        const std::string html = ReadFileBytes(HelpPath(page));
        for (const auto& link : LinksOf(html)) {
            // The help window opens no web pages: every link stays in the help.
            if (link.find(':') != std::string::npos || link.empty() || link[0] == '/') {
                broken.push_back(page + ": " + link + " (not a file of the help)");
                continue;
            }
            // A link splits at the first '#': "pile-capacity.html#minimum-path" gives the file
            // "pile-capacity.html" and the anchor "minimum-path", while "#units" has an empty file
            // part and so points into the page itself.
            const auto hash = link.find('#');
            const std::string file = hash == std::string::npos ? link : link.substr(0, hash);
            const std::string target = file.empty() ? page : file;
            if (!fs::is_regular_file(HelpPath(target))) {
                broken.push_back(page + ": " + link + " (no such file)");
                continue;
            }
            // Only links with a fragment have their target read again to look for the anchor.
            if (hash != std::string::npos && !HasAnchor(ReadFileBytes(HelpPath(target)), link.substr(hash + 1)))
                broken.push_back(page + ": " + link + " (no such place in the page)");
        }
    }
    // Every broken link is collected first, so one run reports all of them rather than stopping at
    // the first.
    EXPECT_TRUE(broken.empty()) << ::testing::PrintToString(broken);
}

TEST(HelpPages, EveryPageHasATitleAndIsReachedFromTheContents)
{
    // A breadth-first walk from the contents page; the set both records what was reached and stops
    // cycles, since insert reports true only the first time a page is seen.
    std::set<std::string> reached{"index.html"};
    std::deque<std::string> toVisit{"index.html"};
    while (!toVisit.empty()) {
        const std::string page = toVisit.front();
        toVisit.pop_front();
        for (const auto& link : LinksOf(ReadFileBytes(HelpPath(page)))) {
            // With no '#', find returns npos and substr keeps the whole link; a bare "#x" leaves
            // an empty name, whose extension is not .html, so it is not followed.
            const std::string file = link.substr(0, link.find('#'));
            if (fs::path(file).extension() == ".html" && reached.insert(file).second)
                toVisit.push_back(file);
        }
    }
    // The title must hold at least one character that is not '<', so an empty title fails.
    static const std::regex title("<title>[^<]+</title>");
    for (const auto& page : HelpPages()) {
        EXPECT_TRUE(reached.count(page)) << page << " is not reached from the contents";
        EXPECT_TRUE(std::regex_search(ReadFileBytes(HelpPath(page)), title)) << page << " has no title";
    }
}

TEST(HelpPages, EachMethodAndChartHasItsPageAndItsPublishedReference)
{
    struct Topic {
        const char* page;
        const char* author; // as the references page names the publication
    };
    // Each method page must exist, and the references page must carry the author text verbatim,
    // punctuation and year included.
    const Topic topics[] = {
        {"eslami-fellenius.html", "Eslami, A. and Fellenius, B.H. (1997)"},
        {"dutch.html", "de Ruiter, J. and Beringen, F.L. (1979)"},
        {"lcpc.html", "Bustamante, M. and Gianeselli, L. (1982)"},
        {"meyerhof.html", "Meyerhof, G.G. (1976)"},
        {"schmertmann.html", "Schmertmann, J.H. (1978)"},
        {"tumay.html", "Tumay, M.T. and Fakhroo, M. (1981)"},
        {"profiling.html", "Robertson, P.K. (1990)"},
    };
    const std::string references = ReadFileBytes(HelpPath("references.html"));
    for (const auto& topic : topics) {
        EXPECT_TRUE(fs::is_regular_file(HelpPath(topic.page))) << topic.page;
        EXPECT_NE(references.find(topic.author), std::string::npos) << topic.author;
    }
    // These pages cite no publication, so only their presence is checked.
    for (const char* page : {"import.html", "pile.html", "graphs.html", "printing.html"})
        EXPECT_TRUE(fs::is_regular_file(HelpPath(page))) << page;
}

TEST(HelpPages, TheImportPageSaysWhatFollowsAProceed)
{
    // An import opens no window: the page says so and where the readings
    // are seen, and does not promise a data window.
    const std::string page = ReadFileBytes(HelpPath("import.html"));
    // The search runs on the raw HTML, so the line break in the source must fall exactly between
    // "window" and "opens".
    EXPECT_NE(page.find("no other window\nopens"), std::string::npos);
    // In the raw HTML the menu separator is written as the entity, not as a bare '>'.
    EXPECT_NE(page.find("Input &gt; CPT Data then shows the readings"), std::string::npos);
    EXPECT_EQ(page.find("the data window and the graphs show them"), std::string::npos);
}

// The bounds beyond which a value is no reading are the program's: the
// pages on the import and on the pile capacity methods give the same ones.
TEST(HelpPages, GiveTheBoundsOfWhatAConeMeasures)
{
    // The three arrays are read in step by index: 0 for qc, 1 for fs, 2 for u2.
    const std::string sub[] = {"q<sub>c</sub>", "f<sub>s</sub>", "u<sub>2</sub>"};
    const MeasurableRange* ranges[] = {&kMeasurableQc, &kMeasurableFs, &kMeasurableU2};
    for (const char* page : {"import.html", "pile-capacity.html"}) {
        const std::string text = ReadFileBytes(HelpPath(page));
        for (int k = 0; k < 3; ++k) {
            // A negative qc has a message of its own: "below 0".
            const MeasurableRange& r = *ranges[k];
            // Builds for instance "f<sub>s</sub> above H MPa or below L MPa" from the range's
            // highMPa and lowMPa as NumTextLeadingZero writes them, so a change to a bound must be
            // made in both pages.
            const std::string bounds = sub[k] + " above " + NumTextLeadingZero(r.highMPa) + " MPa or below " +
                                       (k == 0 ? std::string("0") : NumTextLeadingZero(r.lowMPa) + " MPa");
            EXPECT_NE(text.find(bounds), std::string::npos) << page << ": " << bounds;
        }
    }
}

// The page's text as a reader sees it: tags out, the entities read.
std::string ReadableText(const std::string& html)
{
    // Tags go first, then entities; "&amp;" is replaced last so "&amp;gt;" reads as the literal
    // "&gt;" and not as ">".
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    for (const auto& [entity, shown] : {std::pair<std::string, std::string>{"&gt;", ">"}, {"&lt;", "<"},
                                        {"&sup3;", "3"}, {"&amp;", "&"}}) {
        // The next search starts after the inserted text, so a replacement is never scanned again.
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + shown.size()))
            text.replace(at, entity.size(), shown);
    }
    // Runs of whitespace, line breaks included, become one space so a path split across source
    // lines still reads "Input > CPT Data".
    return std::regex_replace(text, std::regex("\\s+"), " ");
}

TEST(HelpPages, EveryMenuPathNamesTheItemsAsTheMenusShowThem)
{
    // "Input > CPT Data": each step after a ">" begins with an item as the
    // menu shows it (no accelerator marks, a single "&"; "..." may be left
    // out). A ">" before a number is a comparison.
    std::vector<std::string> shown;
    for (const MenuRow& row : MenuTable()) {
        std::string caption = PlainCaption(row.caption);
        shown.push_back(caption);
        // A caption ending in "..." is also accepted without the dots; a caption that is only
        // "..." is not shortened.
        if (caption.size() > 3 && caption.compare(caption.size() - 3, 3, "...") == 0)
            shown.push_back(caption.substr(0, caption.size() - 3));
    }
    // True when some caption begins exactly at the given position and is followed by the end of
    // the text or a character that is not a letter or digit, so "Print" does not count as naming
    // "Printing"; empty captions are skipped because they would match anywhere.
    auto namesAnItem = [&shown](const std::string& text, std::size_t at) {
        return std::any_of(shown.begin(), shown.end(), [&](const std::string& caption) {
            if (caption.empty() || text.compare(at, caption.size(), caption) != 0)
                return false;
            const std::size_t end = at + caption.size();
            return end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end]));
        });
    };
    for (const std::string& page : HelpPages()) {
        SCOPED_TRACE(page);
        const std::string text = ReadableText(ReadFileBytes(HelpPath(page)));
        // Each "> " in the readable text starts a step two characters later; searching from at + 1
        // finds overlapping occurrences too.
        for (std::size_t at = text.find("> "); at != std::string::npos; at = text.find("> ", at + 1)) {
            const std::size_t step = at + 2;
            if (step < text.size() && std::isdigit(static_cast<unsigned char>(text[step])))
                continue;
            EXPECT_TRUE(namesAnItem(text, step)) << text.substr(step, 30);
        }
    }
}

TEST(HelpPages, SayWhatTheProgramHasAndAsks)
{
    struct Case {
        const char* page;
        const char* absent;  // what the help must not promise or ask
        const char* present; // what it says instead
    };
    const Case cases[] = {
        // The soil column has no legend.
        {"graphs.html", "legend", "coloured bands show the soil type at each depth"},
        // The Robertson (1991) dialog asks for the soil's density.
        {"profiling.html", "unit weight of the soil", "for the density of the soil"},
    };
    // Each case needs the absent phrase nowhere in the readable text and the present phrase
    // somewhere in it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const std::string text = ReadableText(ReadFileBytes(HelpPath(c.page)));
        EXPECT_EQ(text.find(c.absent), std::string::npos) << c.absent;
        EXPECT_NE(text.find(c.present), std::string::npos) << c.present;
    }
}

// ---------------------------------------------------------------- the window

class HelpWindowTest : public ::testing::Test, protected testing::MainWindowParts {
protected:
    void SetUp() override
    {
        // Each test gets its own temporary directory, kept in root so a test can build its own
        // help folder under it.
        root = testing::MakeTempDir();
        MakeWindow(root);
    }
    // Help > Contents, as the user chooses it.
    void ChooseContents() { form->MenuBar().Action(menu::HelpContents)->trigger(); }
    // Reduces a local-file URL to the bare file name, dropping the folder and any fragment.
    static QString Page(const QUrl& url) { return QFileInfo(url.toLocalFile()).fileName(); }

    std::string root;
};

TEST_F(HelpWindowTest, ContentsOpensTheProgramsOwnHelpWindowAtTheFirstPage)
{
    core.HelpFile = HelpPath("index.html");
    ChooseContents();

    HelpWindow* help = form->Help();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // The help is its own top-level window, not a widget inside the main window.
    EXPECT_TRUE(help->isWindow());
    EXPECT_EQ(fs::path(help->Source().toLocalFile().toStdString()), fs::path(core.HelpFile));
    EXPECT_TRUE(help->Browser()->toPlainText().contains("Sondrix help"));
    EXPECT_EQ(help->windowTitle(), "Sondrix Help - Contents");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();

    // A second Contents comes back to the same window, at the first page.
    help->FollowLink(QUrl("pile.html"));
    ChooseContents();
    // Still one HelpWindow child of the form: the window is reused, not created again.
    EXPECT_EQ(form->findChildren<HelpWindow*>().size(), 1);
    EXPECT_EQ(Page(help->Source()), "index.html");
}

TEST_F(HelpWindowTest, EscAndCtrlWCloseTheWindowAndContentsBringsItBack)
{
    core.HelpFile = HelpPath("index.html");
    // Contents is chosen before each key sequence because the previous one has hidden the window.
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        ChooseContents();
        HelpWindow* help = form->Help();
        ASSERT_NE(help, nullptr);
        // The key events are only delivered once the window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        help->Browser()->setFocus(); // where the reader's keys go
        QTest::keySequence(help->Browser(), keys);
        EXPECT_FALSE(help->isVisible());
    }
    ChooseContents();
    EXPECT_TRUE(form->Help()->isVisible());
}

TEST_F(HelpWindowTest, LinksBackForwardAndContentsMoveBetweenThePages)
{
    core.HelpFile = HelpPath("index.html");
    ChooseContents();
    HelpWindow* help = form->Help();
    ASSERT_NE(help, nullptr);
    // A newly opened window has no history yet, so Back starts disabled.
    EXPECT_FALSE(help->BackButton()->isEnabled());

    // A click on a link, as the page reports it.
    emit help->Browser()->anchorClicked(QUrl("pile-capacity.html"));
    EXPECT_EQ(Page(help->Source()), "pile-capacity.html");
    EXPECT_TRUE(help->Browser()->toPlainText().contains("minimum-path average"));
    // FollowLink reports true when it moved; the history is now contents, pile-capacity, dutch,
    // pile-capacity#minimum-path.
    EXPECT_TRUE(help->FollowLink(QUrl("dutch.html")));
    EXPECT_TRUE(help->FollowLink(QUrl("pile-capacity.html#minimum-path")));
    EXPECT_EQ(help->Source().fragment(), "minimum-path");

    // Back from the last entry lands on dutch.html, and the entry left behind makes Forward
    // available.
    help->BackButton()->click();
    EXPECT_EQ(Page(help->Source()), "dutch.html");
    EXPECT_TRUE(help->ForwardButton()->isEnabled());
    help->ForwardButton()->click();
    EXPECT_EQ(Page(help->Source()), "pile-capacity.html");
    help->ContentsButton()->click();
    EXPECT_EQ(Page(help->Source()), "index.html");
    EXPECT_TRUE(ui.messages.empty()) << ui.LastMessage();
}

TEST_F(HelpWindowTest, AMissingHelpFileIsNamedInAMessageAndNoWindowOpens)
{
    // The new temporary directory has no help folder, so this path does not exist.
    core.HelpFile = root + "/help/index.html";
    ChooseContents();

    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.LastMessage().find(core.HelpFile), std::string::npos) << ui.LastMessage();
    HelpWindow* help = form->Help();
    // Either no window was made or it stays hidden.
    EXPECT_TRUE(help == nullptr || !help->isVisible());
}

TEST_F(HelpWindowTest, ALinkToAMissingPageOrOutsideTheHelpIsNotFollowed)
{
    // A minimal help with one link to an absent page and one web link.
    fs::create_directories(root + "/help");
    testing::WriteFileBytes(root + "/help/index.html",
                            "<html><body><a href=\"gone.html\">gone</a> <a href=\"https://example.org/\">web</a>"
                            "</body></html>");
    core.HelpFile = root + "/help/index.html";
    ChooseContents();
    HelpWindow* help = form->Help();
    ASSERT_NE(help, nullptr);

    emit help->Browser()->anchorClicked(QUrl("gone.html"));
    EXPECT_EQ(Page(help->Source()), "index.html");
    ASSERT_EQ(ui.messages.size(), 1u);
    // The message names the link resolved against the help folder, not the bare "gone.html".
    EXPECT_NE(ui.LastMessage().find(root + "/help/gone.html"), std::string::npos) << ui.LastMessage();

    // A web address is refused with false, the page stays, and a second message names the address.
    EXPECT_FALSE(help->FollowLink(QUrl("https://example.org/")));
    EXPECT_EQ(Page(help->Source()), "index.html");
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_NE(ui.LastMessage().find("https://example.org/"), std::string::npos) << ui.LastMessage();
}

} // namespace
} // namespace sondrix
