/*
 * Exercises the Qt user-interface services against real widgets, and the scripted fake that model
 * tests use. Message and input boxes are answered by testing::OnModal, whose guard must be created
 * before the blocking call; it acts on the dialog once it opens and reports a failure if the
 * dialog never opens or stays open. BusyPointer pushes onto the services' pointer stack and pops
 * on scope exit, so nesting and exceptions are checked through the application's override cursor.
 * Status text, event pumping during long work, the clipboard and the screen size follow, then the
 * fake's queues and records.
 */
#include "platform/paint_guard.h"
#include "platform/qt_ui_services.h"

#include "support/fake_ui_services.h"
#include "support/modal_script.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace sondrix {
namespace {

// Runs pending events for a while (timers included).
void Wait(int ms)
{
    // Pumps events in slices of at most 5 ms until the time is up, so that single-shot timers such
    // as the status throttle get to fire; a single processEvents call would return before they are
    // due.
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(QtUiServices, MessageBoxesHaveTheAskedButtonsIconsAndTitle)
{
    struct Case {
        MsgButtons buttons;
        MsgIcon icon;
        QMessageBox::StandardButtons expected;
        QMessageBox::Icon qtIcon;
    } cases[] = {
        {MsgButtons::Ok, MsgIcon::Exclamation, QMessageBox::Ok, QMessageBox::Warning},
        {MsgButtons::OkCancel, MsgIcon::Information, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Information},
        {MsgButtons::YesNo, MsgIcon::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question},
        {MsgButtons::YesNoCancel, MsgIcon::Critical, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Critical},
    };
    for (const auto& c : cases) {
        // The message breaks its line with \r and has two spaces after the comma; the expected
        // text has \n in place of \r and keeps the double space.
        auto box = QtUiServices::MakeMessageBox("Error 53,  File not found\rin module X", c.buttons, c.icon, "", nullptr);
        EXPECT_EQ(box->standardButtons(), c.expected);
        EXPECT_EQ(box->icon(), c.qtIcon);
        // An empty title gives the application's title; the titled box below shows that a given
        // title is used instead.
        EXPECT_EQ(box->windowTitle(), "Sondrix");
        EXPECT_EQ(box->text(), "Error 53,  File not found\nin module X");
        // The first button is the default one.
        QMessageBox::StandardButton first = c.buttons == MsgButtons::Ok || c.buttons == MsgButtons::OkCancel
                                                ? QMessageBox::Ok
                                                : QMessageBox::Yes;
        EXPECT_EQ(box->defaultButton(), box->button(first));
    }
    auto titled = QtUiServices::MakeMessageBox("x", MsgButtons::Ok, MsgIcon::None, "Scales", nullptr);
    EXPECT_EQ(titled->windowTitle(), "Scales");
    EXPECT_EQ(titled->textFormat(), Qt::PlainText); // "<" in a message is shown, not parsed
    // Closed without a button: what Esc would answer.
    EXPECT_EQ(QtUiServices::ResultOf(0, MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(QtUiServices::ResultOf(0, MsgButtons::YesNoCancel), MsgResult::Cancel);
    EXPECT_EQ(QtUiServices::ResultOf(0, MsgButtons::Ok), MsgResult::Ok);
}

TEST(QtUiServices, MessageAndInputBoxesReturnTheUsersAnswer)
{
    QtUiServices ui;
    {
        // The guard is alive while Message blocks, and the script clicks No from inside the modal
        // loop; leaving the braces destroys the guard, which checks that the dialog came.
        auto modal = testing::OnModal<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::No)->click(); });
        EXPECT_EQ(ui.Message("Save?", MsgButtons::YesNoCancel, MsgIcon::Question), MsgResult::No);
    }
    {
        auto modal = testing::OnModal<QInputDialog>([](QInputDialog& d) {
            d.setTextValue("12");
            d.accept();
        });
        // The accepted dialog returns the text it holds at that moment, not the default "1" passed
        // in.
        EXPECT_EQ(ui.InputBox("How many rows?", "Add Multiple Rows", "1"), std::optional<std::string>("12"));
    }
    {
        auto modal = testing::OnModal<QInputDialog>([](QInputDialog& d) { d.reject(); });
        // A rejected dialog gives nullopt, which keeps a cancel apart from an empty answer.
        EXPECT_EQ(ui.InputBox("How many rows?", "Add Multiple Rows"), std::nullopt);
    }
}

// The tests' helper for modal dialogs fails instead of hanging or silently
// skipping its action.
TEST(ModalScript, FailsWhenTheDialogNeverComesOrIsLeftOpen)
{
    // The guard is destroyed without any dialog having opened, so it reports a failure whose text
    // contains "never came".
    auto neverShown = [] { auto modal = testing::OnModal<QInputDialog>([](QInputDialog& d) { d.accept(); }); };
    EXPECT_NONFATAL_FAILURE(neverShown(), "never came");

    QtUiServices ui;
    MsgResult answer = MsgResult::Yes;
    auto leftOpen = [&] {
        // The script does nothing and the timeout is 200 ms, so the guard reports the box as left
        // open and closes it itself.
        auto modal = testing::OnModal<QMessageBox>([](QMessageBox&) {}, 200);
        answer = ui.Message("Replace it?", MsgButtons::YesNo, MsgIcon::Question);
    };
    EXPECT_NONFATAL_FAILURE(leftOpen(), "stayed open");
    EXPECT_EQ(answer, MsgResult::No); // closed by force, as the box's Escape would

    // Another window in the way: it is closed when the time is up.
    auto blocked = [&] {
        // The guard waits for a QInputDialog, but a QMessageBox opens instead; after 200 ms that
        // box is closed and the failure names the missing dialog type.
        auto modal = testing::OnModal<QInputDialog>([](QInputDialog& d) { d.accept(); }, 200);
        ui.Message("Save?", MsgButtons::YesNoCancel, MsgIcon::Question);
    };
    EXPECT_NONFATAL_FAILURE(blocked(), "no QInputDialog came");
}

TEST(QtUiServices, PointerPushesNestAndExtraPopsAreHarmless)
{
    QtUiServices ui;
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // The default BusyPointer shows the wait cursor; the inner one stacks a crosshair on top
        // of it.
        BusyPointer busy(ui);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        try {
            BusyPointer cross(ui, MousePointer::Crosshair);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
            // The throw leaves the inner scope by unwinding, and its destructor must still pop;
            // the next check sees the wait cursor back.
            throw std::runtime_error("a failing step");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // The depth stays at 0 rather than going negative.
    ui.PopPointer(); // one too many
    EXPECT_EQ(ui.PointerDepth(), 0);
    // A pointer someone else set survives it.
    QGuiApplication::setOverrideCursor(Qt::IBeamCursor);
    // With depth 0 the services pop nothing, so the IBeam cursor set directly stays; the test
    // restores it so that no override is left for later tests.
    ui.PopPointer();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::IBeamCursor);
    QGuiApplication::restoreOverrideCursor();
}

TEST(QtUiServices, AMessageShownWhileBusyHasTheArrowAndGivesTheHourglassBack)
{
    QtUiServices ui;
    BusyPointer busy(ui);
    Qt::CursorShape during = Qt::BlankCursor;
    // The script records the cursor while the box is open: an arrow over the hourglass. After the
    // box, the wait cursor is back and the depth is still 1.
    auto modal = testing::OnModal<QMessageBox>([&](QMessageBox& box) {
        during = QGuiApplication::overrideCursor()->shape();
        box.button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(ui.Message("Error 53", MsgButtons::Ok, MsgIcon::Exclamation), MsgResult::Ok);
    EXPECT_EQ(during, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    EXPECT_EQ(ui.PointerDepth(), 1);
}

TEST(QtUiServices, StatusTextIsThrottledButTheLastTextAlwaysArrives)
{
    QtUiServices ui;
    QLabel label;
    ui.SetStatusLabel(&label);
    ui.SetStatusText("Displaying Data... /");
    EXPECT_EQ(label.text(), "Displaying Data... /");
    // Seven updates come right after the first one; all are held back, and the label keeps the
    // first text.
    for (char c : std::string("-\\|/-\\|"))
        ui.SetStatusText(std::string("Displaying Data... ") + c);
    EXPECT_EQ(label.text(), "Displaying Data... /"); // held back
    // After 400 ms the label shows the last of the held texts, the one ending in "|".
    Wait(400);
    EXPECT_EQ(label.text(), "Displaying Data... |");
    ui.SetStatusText("x");
    // The "x" may be held back, but the empty text that follows replaces it at once, both on the
    // label and in StatusText.
    ui.SetStatusText(""); // clearing is never held back
    EXPECT_EQ(label.text(), "");
    EXPECT_EQ(ui.StatusText(), "");
}

// A file name may hold anything, markup included: the status line shows it
// as the text it is.
TEST(QtUiServices, TheStatusLineShowsPlainText)
{
    QtUiServices ui;
    QLabel label;
    ui.SetStatusLabel(&label);
    // Parsed as rich text, the tags would be interpreted rather than shown; PlainText keeps the
    // string exactly as given.
    ui.SetStatusText("Importing: /tmp/<b>big</b><img src=x>.txt");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), "Importing: /tmp/<b>big</b><img src=x>.txt");
}

// While a project opens or saves, or an analysis runs, pending events run
// so the window repaints; a command the user chooses meanwhile must not run
// on data half read (a Save All during an open once wrote every qc as 0).
TEST(QtUiServices, LetEventsRunRunsNoCommandOfTheUser)
{
    QtUiServices ui;
    QWidget window;
    // A click on the button and the Ctrl+S shortcut action each count as a user command.
    auto* button = new QPushButton("Save All", &window);
    button->setGeometry(10, 10, 100, 30);
    int commands = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++commands; });
    auto* action = new QAction(&window);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    window.addAction(action);
    QObject::connect(action, &QAction::triggered, [&] { ++commands; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    QApplication::processEvents();

    // The events are posted, not sent, so they wait in the queue until LetEventsRun pumps it; the
    // close event checks that the window is not closed either.
    auto postClickAndKey = [&] {
        const QPointF at(20, 15);
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, button->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, button->mapToGlobal(at),
                                                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        QCoreApplication::postEvent(&window, new QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier));
        QCoreApplication::postEvent(&window, new QCloseEvent);
    };
    bool timerRan = false;
    // A zero-delay timer and a pending repaint are queued along with the input. LetEventsRun must
    // run the timer while the press, release, key and close events cause no command.
    QTimer::singleShot(0, [&] { timerRan = true; });
    window.update();
    postClickAndKey();
    ui.LetEventsRun();
    EXPECT_EQ(commands, 0);
    EXPECT_TRUE(timerRan); // timers (and painting) go on
    EXPECT_TRUE(window.isVisible());

    // Outside the long work the same input is the user's command again.
    const QPointF at(20, 15);
    // QTest delivers the click outside LetEventsRun, so the button counts it.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at.toPoint());
    EXPECT_EQ(commands, 1);
}

TEST(QtUiServices, LetEventsRunNeverRunsInsideAPaintEvent)
{
    QtUiServices ui;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    {
        // While a PaintEventScope is alive, LetEventsRun does not pump events, so the zero-delay
        // timer stays pending until the scope ends.
        PaintEventScope painting;
        ui.LetEventsRun();
        EXPECT_FALSE(ran);
    }
    ui.LetEventsRun();
    EXPECT_TRUE(ran);
}

TEST(QtUiServices, ClipboardAndScreenSize)
{
    QtUiServices ui;
    // A tab-separated row with its CRLF ending comes back from the clipboard unchanged.
    ui.SetClipboardText("\t\t\t\tRt\tRs\tRu\r\n");
    EXPECT_EQ(ui.ClipboardText(), "\t\t\t\tRt\tRs\tRu\r\n");
    // Screen sizes are reported in twips at 15 per pixel, so both are multiples of 15.
    EXPECT_GT(ui.ScreenWidthTwips(), 0);
    EXPECT_EQ(ui.ScreenWidthTwips() % 15, 0);
    EXPECT_EQ(ui.ScreenHeightTwips() % 15, 0);
}

// The scripted stand-in that model tests use.
TEST(FakeUiServices, AnswersFromItsQueuesAndRecordsEverything)
{
    // Answers are taken from the front of the queue, and every call is recorded in messages,
    // unscripted ones included.
    testing::FakeUiServices ui;
    ui.answers = {MsgResult::No};
    EXPECT_EQ(ui.Message("Save?", MsgButtons::YesNoCancel, MsgIcon::Question), MsgResult::No);
    // With no answer queued a box with only OK is no question; a real
    // question fails the test that asked it, and is answered Cancel.
    EXPECT_EQ(ui.Message("Done", MsgButtons::Ok, MsgIcon::Information), MsgResult::Ok);
    MsgResult unscripted = MsgResult::Ok;
    // The failure text contains the prompt, and the call returns Cancel.
    EXPECT_NONFATAL_FAILURE(unscripted = ui.Message("Go on?", MsgButtons::YesNo, MsgIcon::Question, "Print"),
                            "Go on?");
    EXPECT_EQ(unscripted, MsgResult::Cancel);
    ASSERT_EQ(ui.messages.size(), 3u);
    // When no title is given, the application's title is recorded.
    EXPECT_EQ(ui.messages[0].title, "Sondrix");
    EXPECT_EQ(ui.messages[2].title, "Print");

    ui.inputs = {std::string("5")};
    EXPECT_EQ(ui.InputBox("Rows?", "Add"), std::optional<std::string>("5"));
    std::optional<std::string> unscriptedInput = std::string("x");
    // An input box with nothing queued fails with its prompt and returns nullopt, as a cancelled
    // dialog would.
    EXPECT_NONFATAL_FAILURE(unscriptedInput = ui.InputBox("Rows?", "Add"), "Rows?");
    EXPECT_EQ(unscriptedInput, std::nullopt);
    EXPECT_EQ(ui.inputPrompts.size(), 2u);

    {
        // The fake keeps its pointer stack and the deepest nesting seen, so tests can check that
        // pushes were balanced.
        BusyPointer busy(ui);
        BusyPointer cross(ui, MousePointer::Crosshair);
        EXPECT_EQ(ui.pointerStack.back(), MousePointer::Crosshair);
    }
    EXPECT_TRUE(ui.pointerStack.empty());
    EXPECT_EQ(ui.maxPointerDepth, 2);
    // Unlike the Qt services, which ignore an extra pop, the fake throws.
    EXPECT_THROW(ui.PopPointer(), std::logic_error); // an unbalanced pop is a fault the test sees

    // Every status text is recorded without throttling, the clearing one included.
    ui.SetStatusText("Refreshing Chart");
    ui.SetStatusText("");
    EXPECT_EQ(ui.statusTexts.size(), 2u);
    EXPECT_EQ(ui.LastStatus(), "");
}

} // namespace
} // namespace sondrix
