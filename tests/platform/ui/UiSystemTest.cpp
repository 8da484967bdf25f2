// Routing of presses, drags and releases to the user-interface controls, and text-field focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIInputField.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIScrollBar.h"
#include "platform/ui/UiSystem.h"

namespace {

using plat::PointerPhase;
using plat::Vec2;

/// A control that records what reached it.
class Probe : public plat::Component, public plat::PointerTarget {
public:
    // The probe must sit on an object that already has a UIRect, since the result of get() is used
    // without a check; the tests build it with rect(), which adds one first. A hidden or disabled
    // probe stops at the first condition and is not hit.
    bool hitTest(Vec2 p) const override { return isActiveAndEnabled() && object().get<plat::UIRect>()->contains(p); }
    void onPointerDown(const plat::PointerEvent&) override { events.push_back("down"); }
    // Records x cut to a whole number and leaves y out, so a move to {500, 0} becomes "drag 500".
    // The order of the entries is what the tests compare.
    void onDrag(const plat::PointerEvent& e) override { events.push_back("drag " + std::to_string(int(e.position.x))); }
    void onPointerUp(const plat::PointerEvent&) override { events.push_back("up"); }
    std::vector<std::string> events;
};

// gtest builds a new fixture for each test, so every test starts with an empty engine. The tests
// lay out controls with canvas(), rect() and button(), then feed pointer events straight into
// engine.ui() without running a frame.
class Routing : public ::testing::Test {
protected:
    // Returns the object rather than the Canvas component, so that it can serve as the parent of
    // controls and be hidden as a whole.
    plat::SceneObject* canvas(const std::string& name, int order) {
        plat::SceneObject* c = engine.createObject(name);
        c->add<plat::Canvas>()->sortingOrder = order;
        return c;
    }
    // The position is relative to the parent. The tests count on the rectangle being centred on it
    // while the pivot is left alone: size {100, 100} at x = 150 covers 100 to 200.
    plat::SceneObject* rect(const std::string& name, plat::SceneObject* parent, Vec2 at, Vec2 size) {
        plat::SceneObject* o = engine.createObject(name, parent);
        o->setLocalPosition({at.x, at.y, 0});
        o->add<plat::UIRect>()->size = size;
        return o;
    }
    // The callback keeps the caller's pointer, so the counter has to live for as long as the test
    // sends presses. Returning the component lets a test lock the button, hide its object or add
    // more callbacks.
    plat::UIButton* button(const std::string& name, plat::SceneObject* parent, Vec2 at, Vec2 size, int* clicks) {
        auto* b = rect(name, parent, at, size)->add<plat::UIButton>();
        b->onClick = [clicks] { ++*clicks; };
        return b;
    }
    // PointerEvent is filled in the order phase, finger, position, which differs from the
    // parameter order here. Tests with one finger leave it at 0.
    void send(PointerPhase phase, Vec2 at, int finger = 0) { engine.ui().handlePointer({phase, finger, at}); }
    // Down and Up come at the same point with no Move between them, so a click cannot depend on a
    // drag having been seen.
    void tap(Vec2 at) {
        send(PointerPhase::Down, at);
        send(PointerPhase::Up, at);
    }

    plat::Engine engine{plat::EngineConfig{.headless = true}};
};

TEST_F(Routing, TheLastDrawnControlUnderTheFingerWins) {
    plat::SceneObject* c = canvas("Canvas", 0);
    int below = 0, above = 0, child = 0;
    // In x, "below" covers -200 to 200, "above" -100 to 100 and "child" 100 to 200. The tap at 0
    // is over the first two and the tap at 150 over "below" and "child"; in both the later drawn
    // one must win.
    button("below", c, {0, 0}, {400, 400}, &below);
    plat::UIButton* top = button("above", c, {0, 0}, {200, 200}, &above);
    button("child", &top->object(), {150, 0}, {100, 100}, &child);  // drawn after its parent

    tap({0, 0});
    tap({150, 0});   // on the child only
    tap({-180, 0});  // only the big one reaches here
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(child, 1);
}

/// A probe that also takes presses on the free part of the screen.
class FreeProbe : public Probe {
public:
    // hitTest() stays as Probe has it, so a press inside the rectangle still arrives the ordinary
    // way and this answer matters for presses outside it.
    bool takesFreePresses() const override { return isActiveAndEnabled(); }
};

// Presses nobody takes go to the control taking free presses, unless a picture of any canvas is
// drawn there; buttons keep theirs even when drawn below it, and its own pictures cover nothing.
TEST_F(Routing, FreePressesGoWhereNothingElseIsDrawnOrTakesThem) {
    plat::SceneObject* scene = canvas("SceneCanvas", 0);
    int clicks = 0;
    button("pauseBtn", scene, {500, 300}, {80, 80}, &clicks);                // drawn below the probe
    // Covers x 300 to 500 and y -300 to -100. The tap at {0, 0} is therefore outside it and can
    // reach the probe only as a free press.
    plat::SceneObject* stick = rect("stick", scene, {400, -200}, {200, 200});
    stick->add<plat::UIImage>();
    auto* probe = stick->add<FreeProbe>();
    // The knob is a child of the probe and lies under the tap at {400, -200}. It shows that a
    // picture below the probe in the hierarchy does not block the probe's own press.
    rect("knob", stick, {0, 0}, {60, 60})->add<plat::UIImage>();
    rect("board", scene, {-500, 300}, {200, 100})->add<plat::UIImage>();       // a picture of the HUD
    plat::SceneObject* faded = rect("faded", scene, {0, -300}, {300, 100});
    // The picture stays active and keeps its size, but its tint has alpha 0. A picture that cannot
    // be seen must not hold back a free press.
    faded->add<plat::UIImage>()->setTint(plat::Color::hex(0xFFFFFF, 0.0f));
    plat::SceneObject* kit = canvas("KitCanvas", 10);
    plat::SceneObject* page = rect("page", kit, {-300, -200}, {300, 200});
    page->add<plat::UIImage>();
    // The page is on the canvas with the higher order and would cover {-300, -200}. While it is
    // inactive, that spot still counts as free.
    page->setActive(false);

    struct Case { const char* where; Vec2 at; bool toProbe; };
    const Case cases[] = {
        {"the free arena", {0, 0}, true},
        {"its own picture", {400, -200}, true},
        {"a button drawn below it", {500, 300}, false},
        {"a picture of the interface", {-500, 300}, false},
        {"a picture faded out", {0, -300}, true},
        {"where a hidden page would be", {-300, -200}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        // The same probe serves all the cases, so without this the events of an earlier tap would
        // make a later case look as if it had reached the probe.
        probe->events.clear();
        tap(c.at);
        EXPECT_EQ(!probe->events.empty(), c.toProbe);
    }
    // The count runs over all six taps: the one on pauseBtn clicked it, and none of the free
    // presses did.
    EXPECT_EQ(clicks, 1);

    page->setActive(true);  // a page of a higher canvas now covers that spot
    probe->events.clear();
    tap({-300, -200});
    EXPECT_TRUE(probe->events.empty());
}

TEST_F(Routing, AHigherCanvasWinsWhateverTheHierarchyOrder) {
    plat::SceneObject* kit = canvas("KitCanvas", 10);
    plat::SceneObject* scene = canvas("SceneCanvas", 0);  // later in the hierarchy, lower order
    int kitClicks = 0, sceneClicks = 0;
    button("kitBtn", kit, {0, 0}, {100, 100}, &kitClicks);
    button("sceneBtn", scene, {0, 0}, {100, 100}, &sceneClicks);
    tap({0, 0});
    // Both buttons cover the same square. Going by the hierarchy, sceneBtn would be drawn last and
    // win, so a kit click shows that sorting order 10 against 0 is compared first.
    EXPECT_EQ(kitClicks, 1);
    EXPECT_EQ(sceneClicks, 0);

    kit->setActive(false);  // a hidden canvas takes nothing
    tap({0, 0});
    EXPECT_EQ(sceneClicks, 1);
}

TEST_F(Routing, HiddenDisabledAndNonInteractableButtonsDoNotClick) {
    plat::SceneObject* c = canvas("Canvas", 0);
    int clicks = 0;
    plat::UIButton* b = button("btn", c, {0, 0}, {100, 100}, &clicks);
    struct Case {
        const char* what;
        // Passing true switches the button off in one particular way and passing false undoes
        // exactly that. The lambdas in the table capture nothing, which is what lets them convert
        // to a plain function pointer.
        void (*set)(plat::UIButton&, bool off);
    };
    const Case cases[] = {
        {"object hidden", [](plat::UIButton& x, bool off) { x.object().setActive(!off); }},
        {"parent hidden", [](plat::UIButton& x, bool off) { x.object().parent()->setActive(!off); }},
        {"component disabled", [](plat::UIButton& x, bool off) { x.setEnabled(!off); }},
        {"not interactable", [](plat::UIButton& x, bool off) { x.interactable = !off; }},
    };
    // One button goes through all the cases, so each must restore it. The second tap checks this,
    // and also shows that the missing click came from the case's own setting and not from a tap
    // that missed.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        clicks = 0;
        k.set(*b, true);
        tap({0, 0});
        EXPECT_EQ(clicks, 0);
        k.set(*b, false);
        tap({0, 0});
        EXPECT_EQ(clicks, 1);
    }
}

TEST_F(Routing, ANonInteractableButtonStillCoversWhatIsBelow) {
    plat::SceneObject* c = canvas("Canvas", 0);
    int below = 0, greyed = 0;
    button("below", c, {0, 0}, {300, 300}, &below);
    button("greyed", c, {0, 0}, {100, 100}, &greyed)->interactable = false;
    tap({0, 0});
    // Counters only go up, so a sum of 0 means that neither button clicked: the greyed one took
    // the press without acting on it, and the press did not fall through to the larger button.
    EXPECT_EQ(below + greyed, 0);
}

TEST_F(Routing, ReleasingOffTheButtonDoesNotClickEvenAfterComingBack) {
    plat::SceneObject* c = canvas("Canvas", 0);
    int clicks = 0, other = 0;
    plat::UIButton* b = button("btn", c, {0, 0}, {100, 100}, &clicks);
    button("other", c, {300, 0}, {100, 100}, &other);

    send(PointerPhase::Down, {0, 0});
    EXPECT_TRUE(b->isPressed());
    send(PointerPhase::Move, {300, 0});
    // The button covers x -50 to 50, so a finger at 300 is off it. The pressed state follows the
    // finger while it is held, not just the Down and the Up.
    EXPECT_FALSE(b->isPressed());
    send(PointerPhase::Up, {300, 0});  // over another button: neither clicks
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(other, 0);

    send(PointerPhase::Down, {0, 0});
    send(PointerPhase::Move, {300, 0});
    send(PointerPhase::Move, {10, 10});  // back over it
    send(PointerPhase::Up, {10, 10});
    // The place of the release decides. Leaving the button and coming back to {10, 10} before
    // letting go still clicks, which takes the count from 0 to 1.
    EXPECT_EQ(clicks, 1);

    send(PointerPhase::Down, {300, 0});  // a press elsewhere, released on the button
    send(PointerPhase::Up, {0, 0});
    // A click needs the press to have started on the same button: the finger went down on "other",
    // so a release over this one leaves the count at 1.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, AHeldButtonHearsItsPressAndItsReleaseEvenWhenLockedMeanwhile) {
    plat::SceneObject* c = canvas("Canvas", 0);
    int clicks = 0;
    plat::UIButton* b = button("btn", c, {0, 0}, {100, 100}, &clicks);
    std::string heard;
    b->onPress = [&] { heard += 'p'; };
    b->onRelease = [&] { heard += 'r'; };

    send(PointerPhase::Down, {0, 0});
    send(PointerPhase::Up, {0, 0});
    EXPECT_EQ(heard, "pr");
    send(PointerPhase::Down, {0, 0});
    b->interactable = false;  // locked under the finger
    // The finger also leaves the button, so the release arrives both off the rectangle and while
    // locked. It must still be heard, or whatever onPress started would never be ended.
    send(PointerPhase::Move, {400, 0});
    send(PointerPhase::Up, {400, 0});
    EXPECT_EQ(heard, "prpr") << "the release of a heard press always comes";
    send(PointerPhase::Down, {0, 0});  // a press on a locked button is not heard at all
    send(PointerPhase::Up, {0, 0});
    EXPECT_EQ(heard, "prpr");
    // The one click comes from the first tap. The second press was released at x = 400, and the
    // third met a locked button.
    EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, DragAndReleaseGoToThePressedControlPerFinger) {
    plat::SceneObject* c = canvas("Canvas", 0);
    auto* left = rect("left", c, {-200, 0}, {100, 100})->add<Probe>();
    auto* right = rect("right", c, {200, 0}, {100, 100})->add<Probe>();

    send(PointerPhase::Down, {-200, 0}, 0);
    send(PointerPhase::Down, {200, 0}, 1);
    // Each finger crosses to the far side of the screen. Were drags routed by position or by the
    // latest press, they would be lost or land in the wrong list; the finger number ties them to
    // the control that took its Down.
    send(PointerPhase::Move, {500, 0}, 0);  // far off its control
    send(PointerPhase::Move, {-500, 0}, 1);
    send(PointerPhase::Up, {500, 0}, 0);
    send(PointerPhase::Move, {7, 0}, 0);  // no finger down: nobody
    send(PointerPhase::Up, {-500, 0}, 1);
    EXPECT_EQ(left->events, (std::vector<std::string>{"down", "drag 500", "up"}));
    EXPECT_EQ(right->events, (std::vector<std::string>{"down", "drag -500", "up"}));
}

TEST_F(Routing, AControlHiddenMidDragGetsNoDragButItsRelease) {
    plat::SceneObject* c = canvas("Canvas", 0);
    auto* probe = rect("stick", c, {0, 0}, {100, 100})->add<Probe>();
    send(PointerPhase::Down, {0, 0});
    // From here the probe's hitTest() is false. The system must still remember who holds the
    // finger, so that the control gets its "up" and can end its press, while the move at x = 20
    // leaves no entry.
    probe->object().setActive(false);
    send(PointerPhase::Move, {20, 0});
    send(PointerPhase::Up, {20, 0});
    EXPECT_EQ(probe->events, (std::vector<std::string>{"down", "up"}));
}

TEST_F(Routing, OnlyControlsUnderACanvasTakePresses) {
    int clicks = 0;
    plat::SceneObject* loose = engine.createObject("loose");
    button("btn", loose, {0, 0}, {100, 100}, &clicks);
    // The button has its rectangle, and the point is inside it. The missing Canvas above it is
    // what keeps it from being a target.
    EXPECT_EQ(engine.ui().targetAt({0, 0}), nullptr);
    tap({0, 0});
    EXPECT_EQ(clicks, 0);
}

TEST_F(Routing, RotatedAndScaledRectanglesAreHitWhereTheyAreDrawn) {
    plat::SceneObject* c = canvas("Canvas", 0);
    // The holder is there to pass on an offset and a scale. With scale 2, the button's local x of
    // 50 lands at 100 + 2 × 50 = 200.
    plat::SceneObject* holder = rect("holder", c, {100, 0}, {1, 1});
    holder->setLocalScale({2, 2, 1});
    int clicks = 0;
    plat::UIButton* b = button("btn", holder, {50, 0}, {100, 20}, &clicks);  // canvas centre (200, 0), 200×40
    b->object().setLocalEuler({0, 0, 90});                                     // now 40 wide, 200 high
    // After the turn the button covers x 180 to 220 and y -100 to 100. {200, 90} is inside only
    // because of the turn, and {290, 0} would have been inside without it, when x ran from 100 to
    // 300.
    EXPECT_EQ(engine.ui().targetAt({200, 90}), b);
    EXPECT_EQ(engine.ui().targetAt({290, 0}), nullptr);
    const Vec2 centre = plat::canvasCentre(b->object());
    EXPECT_NEAR(centre.x, 200, 1e-3);
    EXPECT_NEAR(centre.y, 0, 1e-3);
    // The box is measured along the canvas axes after the turn, so width and height change places:
    // 200 × 40 becomes 40 × 200. The tolerance absorbs rounding in the rotation.
    const plat::CanvasBox box = plat::canvasRect(b->object());
    EXPECT_NEAR(box.size().x, 40, 1e-3);
    EXPECT_NEAR(box.size().y, 200, 1e-3);
}

TEST_F(Routing, APivotMovesTheRectangleAndItsCentre) {
    plat::SceneObject* c = canvas("Canvas", 0);
    plat::SceneObject* o = rect("corner", c, {0, 0}, {100, 50});
    o->get<plat::UIRect>()->pivot = {1, 0};  // hangs to the left of and above its position
    o->add<plat::UIButton>();
    // Pivot {1, 0} puts the right bottom corner at the position, so the rectangle covers x -100 to
    // 0 and y 0 to 50, with its centre at {-50, 25}. A centred rectangle would not contain {-90,
    // 40}, so that hit shows the pivot is used for presses too.
    const Vec2 centre = plat::canvasCentre(*o);
    EXPECT_NEAR(centre.x, -50, 1e-3);
    EXPECT_NEAR(centre.y, 25, 1e-3);
    EXPECT_NE(engine.ui().targetAt({-90, 40}), nullptr);
    EXPECT_EQ(engine.ui().targetAt({10, 40}), nullptr);
}

TEST_F(Routing, AFieldTakesFocusOnPressAndEndsItsEditOnAPressElsewhere) {
    plat::SceneObject* c = canvas("Canvas", 0);
    auto* field = rect("nameField", c, {0, 0}, {300, 60})->add<plat::UIInputField>();
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged = [&](const std::string& s) { changes.push_back(s); };
    field->onEndEdit = [&](const std::string& s) { ends.push_back(s); };

    engine.ui().typeText("ignored");  // nobody has the focus yet
    tap({0, 0});
    EXPECT_TRUE(field->isFocused());
    // The limit counts characters, not bytes: "Zoë" is three characters but four bytes in UTF-8,
    // so two of the five places are left.
    engine.ui().typeText("Zoë");
    engine.ui().typeText("xyz");  // only two more fit
    engine.ui().editKey(plat::EditKey::Backspace);
    tap({0, 300});  // elsewhere
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(field->text(), "Zoëx");
    // Each accepted edit reports the whole text, not the part that was added. "xyz" is cut to "xy"
    // and reported once, and the text typed before the field had focus is not in the list.
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë", "Zoëxy", "Zoëx"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoëx"}));
}

TEST_F(Routing, TextSetAsTypedIsLimitedAndReported) {
    plat::SceneObject* c = canvas("Canvas", 0);
    auto* field = rect("nameField", c, {0, 0}, {300, 60})->add<plat::UIInputField>();
    field->characterLimit = 3;
    int changes = 0;
    std::string ended;
    field->onValueChanged = [&](const std::string&) { ++changes; };
    field->onEndEdit = [&](const std::string& s) { ended = s; };
    // No tap has focused the field, yet the text is still cut to three characters and both
    // callbacks run, as after an edit by hand.
    field->setTextAsTyped("abcdef");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(ended, "abc");
    field->setTextAsTyped("abc");  // unchanged: no change call, but the edit still ends
    EXPECT_EQ(changes, 1);
}

TEST_F(Routing, AScrollBarHandleFollowsTheFinger) {
    plat::SceneObject* c = canvas("Canvas", 0);
    auto* bar = rect("bar", c, {0, 0}, {20, 200})->add<plat::UIScrollBar>();
    bar->handleSize = 0.5f;  // the handle's middle travels from y = -50 to 50
    // Starts outside the range of values, so a callback that never ran would not pass for a
    // reported one.
    float reported = -1;
    bar->onValueChanged = [&](float v) { reported = v; };
    send(PointerPhase::Down, {0, -50});  // on the handle, at its middle
    send(PointerPhase::Move, {0, 0});
    // The handle is 0.5 × 200 = 100 high, which leaves its middle 100 units of travel. At y = 0 it
    // is 50 above the lowest point, so the value is 50 / 100 = 0.5.
    EXPECT_NEAR(bar->value(), 0.5f, 1e-4);
    send(PointerPhase::Move, {40, 500});  // off the bar: clamped
    EXPECT_NEAR(bar->value(), 1.0f, 1e-4);
    send(PointerPhase::Up, {40, 500});
    EXPECT_FLOAT_EQ(reported, 1.0f);
}

}  // namespace
