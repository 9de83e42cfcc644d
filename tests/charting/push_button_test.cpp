/*
 * Tests PushButton, a toolbar button drawn as a bevelled frame around a bound image, and
 * MouseMonitor, which tracks the object under the mouse and tells buttons when the pointer
 * arrives, presses and leaves. FakeImage supplies fixed image bounds on a RecordingSurface.
 * ButtonRig binds a named button to that image and to a notification mailbox. LastLook reads the
 * recorded filled boxes to tell whether the last paint was flat, raised, sunken or drew no frame.
 * The tests cover default naming and state, frame geometry, the look for each state, clicks,
 * visibility and hover tracking across two tools.
 */
#include "charting/push_button.h"

#include "charting/mouse_monitor.h"
#include "charting/recording_surface.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace sondrix {
namespace {

using Kind = SurfaceCall::Kind;

// A tool image of 375 x 360 twips at 225, 135 on a toolbar.
class FakeImage : public ButtonImage {
public:
    explicit FakeImage(Surface* container) : container_(container) {}
    Surface* Container() const override { return container_; }
    double Left() const override { return 225; }
    double Top() const override { return 135; }
    double Width() const override { return 375; }
    double Height() const override { return 360; }
    bool Visible() const override { return visible; }
    void SetVisible(bool v) override { visible = v; }
    void Refresh() override { ++refreshes; }
    bool visible = true;
    int refreshes = 0;

private:
    Surface* container_;
};

// Erased covers both a paint that drew no filled box and one whose last box was not in the toolbar
// colour.
enum class Look { Flat, Raised, Sunken, Erased };

// What the last paint drew: the erased frame and, over it, the bevel.
Look LastLook(const RecordingSurface& s)
{
    const auto boxes = s.CallsOf(Kind::FilledBox);
    if (boxes.empty())
        return Look::Erased;
    // A bevelled paint ends with five boxes: the erase in the toolbar colour, then the top, left,
    // right and bottom bands. The top band, fourth from the end, decides raised against sunken.
    if (boxes.size() >= 5) {
        const auto& top = boxes[boxes.size() - 4];
        const auto& erase = boxes[boxes.size() - 5];
        if (erase.colour == 0xC0C0C0 && top.colour == kBevelLight)
            return Look::Raised;
        if (erase.colour == 0xC0C0C0 && top.colour == kBevelShadow)
            return Look::Sunken;
    }
    return boxes.back().colour == 0xC0C0C0 ? Look::Flat : Look::Erased;
}

struct ButtonRig {
    RecordingSurface toolbar;
    FakeImage image{&toolbar};
    EventNotification mailbox;
    PushButton button;
    explicit ButtonRig(int index = 0)
    {
        toolbar.SetBackColor(0xC0C0C0);
        button.Name = "Tool";
        button.SetIndex(index);
        button.SetImage(image);
        button.Notification(mailbox);
        // Binding the image already paints the button, so the record is cleared and each test sees
        // only its own drawing.
        toolbar.ClearCalls();
    }
};

TEST(PushButton, CreatedNamedByItsTimeEnabledVisibleAndUp)
{
    PushButton b;
    // The pattern allows the month and later fields to be one or two digits, because the name
    // joins the time parts without leading zeros.
    EXPECT_TRUE(std::regex_match(b.Name, std::regex("PushButton[1-9][0-9]{3}[1-9][0-9]?([0-9]|[1-9][0-9])+")))
        << b.Name;
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 0;
    t.tm_min = 7;
    t.tm_sec = 30;
    // Traced: year 2024, month index 2 as 3, day 5, hour 0, minute 7 and second 30 join as
    // 2024350730.
    EXPECT_EQ(PushButton::CreationName(t), "PushButton2024350730");
    EXPECT_EQ(b.Tag, "report_over_me");
    EXPECT_EQ(b.Index(), -1);
    EXPECT_FALSE(b.ControlArray());
    EXPECT_TRUE(b.Enabled());
    EXPECT_TRUE(b.Visible());
    EXPECT_FALSE(b.Value());
    EXPECT_FALSE(b.ImageBound());
    EXPECT_EQ(b.Width(), 0);
    // Nothing to draw on yet, whatever its state.
    b.SetValue(true);
    b.GotFocus(1);
    b.Click();
}

TEST(PushButton, TheFrameIsTheImageGrownByOnePixel)
{
    ButtonRig rig;
    // The image grows by 15 twips on each side: 225 - 15 = 210, 135 - 15 = 120, 375 + 30 = 405 and
    // 360 + 30 = 390.
    EXPECT_EQ(rig.button.Left(), 210);
    EXPECT_EQ(rig.button.Top(), 120);
    EXPECT_EQ(rig.button.Width(), 405);
    EXPECT_EQ(rig.button.Height(), 390);
    rig.button.SetValue(true);
    const auto boxes = rig.toolbar.CallsOf(Kind::FilledBox);
    ASSERT_EQ(boxes.size(), 5u);
    // The frame erased in the toolbar's colour, then the four bands.
    EXPECT_EQ(boxes[0].colour, 0xC0C0C0u);
    EXPECT_EQ(boxes[0].x1, 210);
    EXPECT_EQ(boxes[0].y2, 510);
    // A down button looks sunken: shadow on the top and left bands, light on the right and bottom.
    // Each band is 15 twips deep and is given from the frame's outer edge inward.
    struct Band {
        double x1, y1, x2, y2;
        Colour colour;
    } want[] = {
        {210, 120, 615, 135, kBevelShadow}, // top
        {210, 120, 225, 510, kBevelShadow}, // left
        {615, 120, 600, 510, kBevelLight},  // right
        {210, 510, 615, 495, kBevelLight},  // bottom
    };
    for (int i = 0; i < 4; ++i) {
        const auto& b = boxes[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(b.x1, want[i].x1) << i;
        EXPECT_EQ(b.y1, want[i].y1) << i;
        EXPECT_EQ(b.x2, want[i].x2) << i;
        EXPECT_EQ(b.y2, want[i].y2) << i;
        EXPECT_EQ(b.colour, want[i].colour) << i;
    }
    // Painting refreshes the image so it shows over the newly drawn frame.
    EXPECT_GT(rig.image.refreshes, 0);
}

TEST(PushButton, LooksByState)
{
    // For an enabled button, a nonzero mouse button or a down value sinks it, and highlight alone
    // raises it. A disabled button stays flat whatever its value, highlight or mouse button.
    struct Case {
        bool enabled, value, highlighted;
        std::optional<int> mouseButton;
        Look look;
    } cases[] = {
        {true, false, false, std::nullopt, Look::Flat},   {true, false, true, std::nullopt, Look::Raised},
        {true, true, false, std::nullopt, Look::Sunken},  {true, true, true, std::nullopt, Look::Sunken},
        {true, false, true, 1, Look::Sunken},             {true, false, false, 2, Look::Sunken},
        {false, true, false, std::nullopt, Look::Flat},   {false, false, true, 1, Look::Flat},
    };
    for (const auto& c : cases) {
        ButtonRig rig;
        rig.button.SetEnabled(c.enabled);
        rig.button.SetValue(c.value);
        if (c.highlighted)
            rig.button.GotFocus(std::nullopt);
        // Clearing here leaves only the explicit Paint for LastLook to read.
        rig.toolbar.ClearCalls();
        rig.button.Paint(c.mouseButton);
        EXPECT_EQ(LastLook(rig.toolbar), c.look)
            << c.enabled << c.value << c.highlighted << c.mouseButton.value_or(0);
        // Painting leaves the highlight as set, even on a disabled button.
        EXPECT_EQ(rig.button.Highlighted(), c.highlighted);
    }
}

TEST(PushButton, AClickTogglesAndPostsToTheMailbox)
{
    ButtonRig rig(1);
    rig.button.Click();
    EXPECT_TRUE(rig.button.Value());
    // The post carries the button's Name with _Click appended, along with its index.
    EXPECT_EQ(rig.mailbox.Description, "Tool_Click");
    EXPECT_EQ(rig.mailbox.Index, 1);
    EXPECT_EQ(LastLook(rig.toolbar), Look::Sunken);
    // The mailbox is emptied so the second check proves a fresh post.
    rig.mailbox = {};
    rig.button.Click();
    EXPECT_FALSE(rig.button.Value());
    EXPECT_EQ(rig.mailbox.Description, "Tool_Click");
    EXPECT_EQ(LastLook(rig.toolbar), Look::Flat);
}

TEST(PushButton, AnInvisibleButtonErasesItsFrameAndHidesItsImage)
{
    ButtonRig rig;
    rig.button.SetValue(true);
    rig.toolbar.ClearCalls();
    rig.button.SetVisible(false);
    EXPECT_FALSE(rig.image.visible);
    const auto boxes = rig.toolbar.CallsOf(Kind::FilledBox);
    // Hiding the button erases its frame with a single box in the toolbar colour and draws no
    // bevel.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].colour, 0xC0C0C0u);
    rig.button.SetVisible(true);
    EXPECT_TRUE(rig.image.visible);

    // Binding an image makes it as visible as the button.
    PushButton hidden;
    hidden.SetVisible(false);
    FakeImage image(&rig.toolbar);
    hidden.SetImage(image);
    // The image takes the button's hidden state when it is bound.
    EXPECT_FALSE(image.visible);
}

// The window's objects: its three tools and the background.
struct Toolbar {
    // Each rig has its own toolbar surface, so tool 0's drawing is recorded apart from tool 1's.
    ButtonRig tools[2] = {ButtonRig(0), ButtonRig(1)};
    NamedControl background{"Background"};
    NamedControl mask{"Mask", 2};
    MouseMonitor monitor;
};

TEST(MouseMonitor, ToolsAreToldWhenTheMouseComesAndGoes)
{
    Toolbar t;
    PushButton& tool0 = t.tools[0].button;
    PushButton& tool1 = t.tools[1].button;
    // In these steps, Erased means tool 0 drew no filled box. Moving within a tool repaints
    // nothing, while entering, pressing, releasing and leaving each repaint it.
    struct Step {
        const char* what;
        MouseOverTarget* object;
        std::optional<int> button;
        Look tool0Look; // after the step, when tool 0 was painted
        bool tool0Highlighted, tool1Highlighted;
    } steps[] = {
        {"the first report only notes the object", &t.background, std::nullopt, Look::Erased, false, false},
        {"onto tool 0", &tool0, 0, Look::Raised, true, false},
        {"moving within it", &tool0, 0, Look::Erased, true, false},
        {"pressing on it", &tool0, 1, Look::Sunken, true, false},
        {"releasing", &tool0, 0, Look::Raised, true, false},
        {"straight onto tool 1", &tool1, 0, Look::Flat, false, true},
        {"onto a mask", &t.mask, std::nullopt, Look::Erased, false, false},
        {"onto the background", &t.background, std::nullopt, Look::Erased, false, false},
    };
    for (const auto& s : steps) {
        // Clearing before each step lets LastLook see only that step's painting.
        t.tools[0].toolbar.ClearCalls();
        t.monitor.MouseOver(*s.object, s.button);
        EXPECT_EQ(LastLook(t.tools[0].toolbar), s.tool0Look) << s.what;
        EXPECT_EQ(tool0.Highlighted(), s.tool0Highlighted) << s.what;
        EXPECT_EQ(tool1.Highlighted(), s.tool1Highlighted) << s.what;
        EXPECT_EQ(t.monitor.LastObject(), s.object) << s.what;
        // A report with no mouse button is recorded as button 0.
        EXPECT_EQ(t.monitor.LastButton(), s.button.value_or(0)) << s.what;
    }
}

TEST(MouseMonitor, AToolThatIsDownStaysSunkenWhenTheMouseLeaves)
{
    Toolbar t;
    t.tools[0].button.SetValue(true);
    // The first report only notes the background; the mouse then enters the down tool.
    t.monitor.MouseOver(t.background);
    t.monitor.MouseOver(t.tools[0].button, 0);
    t.tools[0].toolbar.ClearCalls();
    t.monitor.MouseOver(t.background);
    // Leaving repaints the tool, but its down value keeps it sunken rather than flat.
    EXPECT_EQ(LastLook(t.tools[0].toolbar), Look::Sunken);
}

TEST(MouseMonitor, ObjectsAreNamedWithTheirIndex)
{
    Toolbar t;
    // Indexed objects are named Name(index); the loose button keeps its default index of -1 and
    // gets no suffix.
    EXPECT_EQ(MouseMonitor::ObjectName(t.tools[1].button), "Tool(1)");
    EXPECT_EQ(MouseMonitor::ObjectName(t.mask), "Mask(2)");
    EXPECT_EQ(MouseMonitor::ObjectName(t.background), "Background");
    PushButton loose;
    loose.Name = "Tool";
    EXPECT_EQ(MouseMonitor::ObjectName(loose), "Tool");
    // A tagged control takes part too, in any letter case.
    NamedControl tagged("Label", std::nullopt, "REPORT_OVER_ME");
    EXPECT_EQ(tagged.HoverTag(), "REPORT_OVER_ME");
}

} // namespace
} // namespace sondrix
