/*
 * Plays short scripts of pointer input against small canvases and compares the strings collected
 * in a log vector with the expected sequence. Lines turns shorthand such as "d 100 300" into the
 * JSON lines that UiFixture::Script parses, and UiFixture::Frames then steps the runtime through
 * them, one line per frame. Handlers append to the log as events reach them, so comparing the
 * whole vector catches a missing, extra or misordered event alike. The final test sends no input
 * and checks the object order that UiOrder::Collect returns after changes to canvases and
 * hierarchy.
 */
#include <gtest/gtest.h>

#include "runtime/ui/UiOrder.h"
#include "tests/ui/UiFixture.h"

namespace rt::test {
namespace {

// Lines of an input script, one frame after another from frame 0.
std::string Lines(const std::vector<std::string>& pointerLines) {
  std::string s;
  for (std::size_t i = 0; i < pointerLines.size(); ++i) {
    const std::string& l = pointerLines[i];
    // "d 540 1200 [finger]" = down, "m" = move, "u" = up; line i is frame i.
    std::size_t frame = i;
    char kind = l[0];
    // Any first letter other than d or m ends up as "up", so a mistyped line plays as a release
    // instead of being rejected.
    const char* phase = kind == 'd' ? "down" : kind == 'm' ? "move" : "up";
    // These zeros stand for whatever sscanf doesn't find. A line with two numbers leaves finger at
    // 0, so just the multi-touch case needs the third number.
    float x = 0, y = 0;
    int finger = 0;
    std::sscanf(l.c_str() + 1, "%f %f %d", &x, &y, &finger);
    // Doubled braces are fmt's escape for literal ones. At index 2, "m 130 960" becomes {"frame":
    // 2, "pointer": "move", "x": 130, "y": 960, "finger": 0}.
    s += fmt::format(R"({{"frame": {}, "pointer": "{}", "x": {}, "y": {}, "finger": {}}})", frame, phase, x,
                     y, finger) +
         "\n";
  }
  return s;
}

// One table row: the script, the exact log it must produce, and whether the button accepts
// presses. Rows are aggregates, so one that leaves out the last value gets an interactable button.
struct RoutingCase {
  const char* name;
  std::vector<std::string> lines;
  std::vector<std::string> log;
  bool buttonInteractable = true;
  // Test listings show the case's name rather than its bytes.
  friend void PrintTo(const RoutingCase& c, std::ostream* os) { *os << c.name; }
};

class PointerRouting : public ::testing::TestWithParam<RoutingCase> {};

// The input area fills the screen; a 200 x 100 button sits in the middle (x 440..640, y 910..1010
// from the top).
TEST_P(PointerRouting, DeliversTheRightEventsInTheRightOrder) {
  const RoutingCase& c = GetParam();
  UiFixture ui;
  std::vector<std::string> log;
  // Added before the button, so the button lies on top where the two overlap. Stretching makes
  // AddRect ignore the empty size and position.
  auto& area = ui.AddRect("area", {}, {}, nullptr, true);
  // An alpha of 0 does not stop the area from receiving the pointer, as the tap case shows.
  area.Object().AddComponent<Image>().color = {0, 0, 0, 0};
  area.Object().AddComponent<PointerLog>(&log);
  auto& button = ui.AddRect("button", {200, 100});
  button.Object().AddComponent<Image>();
  auto& b = button.Object().AddComponent<Button>();
  // The button has no PointerLog, so a press it takes leaves at most this one line. An empty
  // expected log therefore also proves that the area behind got nothing.
  b.onClick.Add([&] { log.push_back("button onClick"); });
  b.interactable = c.buttonInteractable;

  ui.Script(Lines(c.lines));
  // The two frames beyond the script let anything delivered late still reach the log and fail the
  // comparison.
  ui.Frames(int(c.lines.size()) + 2);
  EXPECT_EQ(log, c.log);
}

// The wiggle case ends 7 right and 7 down, about 9.9 pixels from the press, just short of the 10
// that start a drag. Once a drag has begun, the release gives up and then end, with no click.
// Script y runs down while logged deltas run up, so going from y 700 to 960 logs -260; that case
// has no move line, so the release itself must first deliver begin and drag.
INSTANTIATE_TEST_SUITE_P(
    Table, PointerRouting,
    ::testing::Values(
        RoutingCase{
            "tap", {"d 100 300", "u 100 300"}, {"area down 0", "area up 0 touches 1", "area click 0"}},
        RoutingCase{"wiggle_below_threshold",
                    {"d 100 300", "m 106 306", "u 107 307"},
                    {"area down 0", "area up 0 touches 1", "area click 0"}},
        RoutingCase{"nine_pixels_is_no_drag",
                    {"d 100 300", "m 109 300", "u 109 300"},
                    {"area down 0", "area up 0 touches 1", "area click 0"}},
        RoutingCase{"ten_pixels_start_a_drag_with_the_whole_movement",
                    {"d 100 300", "m 110 300", "u 110 300"},
                    {"area down 0", "area begin 0", "area drag 0 10,0", "area up 0 touches 1", "area end 0"}},
        // 30 right, then 40 up the screen (y falls from the top): the deltas add up to (30, 40).
        RoutingCase{"drag_deltas_sum_to_the_movement",
                    {"d 100 1000", "m 130 1000", "m 130 960", "u 130 960"},
                    {"area down 0", "area begin 0", "area drag 0 30,0", "area drag 0 0,40",
                     "area up 0 touches 1", "area end 0"}},
        RoutingCase{"release_movement_belongs_to_the_drag",
                    {"d 100 1000", "m 150 1000", "u 170 1000"},
                    {"area down 0", "area begin 0", "area drag 0 50,0", "area drag 0 20,0",
                     "area up 0 touches 1", "area end 0"}},
        RoutingCase{"second_finger_released_during_a_drag",
                    {"d 100 1000 0", "m 200 1000 0", "d 800 400 1", "u 800 400 1", "u 200 1000 0"},
                    {"area down 0", "area begin 0", "area drag 0 100,0", "area down 1", "area up 1 touches 2",
                     "area click 1", "area up 0 touches 1", "area end 0"}},
        RoutingCase{"button_takes_the_tap", {"d 540 960", "u 540 960"}, {"button onClick"}},
        RoutingCase{
            "disabled_button_ignores_the_tap_and_blocks_the_area", {"d 540 960", "u 540 960"}, {}, false},
        RoutingCase{"press_on_button_released_elsewhere", {"d 540 960", "m 540 700", "u 540 700"}, {}},
        RoutingCase{
            "press_on_area_released_over_button",
            {"d 540 700", "u 540 960"},
            {"area down 0", "area begin 0", "area drag 0 0,-260", "area up 0 touches 1", "area end 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PointerRoutingExtra, HiddenObjectsCatchNothing) {
  UiFixture ui;
  std::vector<std::string> log;
  auto& area = ui.AddRect("area", {}, {}, nullptr, true);
  area.Object().AddComponent<PointerLog>(&log);  // a handler alone catches the pointer, no image needed
  auto& panel = ui.AddRect("panel", {600, 600});
  panel.Object().AddComponent<Image>();
  // The same tap twice, at frames 0 and 1 and again at frames 2 and 3, so the panel's state
  // between them is the one difference.
  ui.Script(Lines({"d 540 960", "u 540 960", "d 540 960", "u 540 960"}));
  // Stops exactly after the first tap. Running further before the panel is hidden would feed it
  // part of the second one.
  ui.Frames(2);
  EXPECT_TRUE(log.empty());  // the panel blocks the area behind it
  panel.Object().SetActive(false);
  ui.Frames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"area down 0", "area up 0 touches 1", "area click 0"}));
}

TEST(PointerRoutingExtra, HandlersOnAnAncestorReceiveWhatTheirChildrenCatch) {
  UiFixture ui;
  std::vector<std::string> log;
  auto& area = ui.AddRect("area", {}, {}, nullptr, true);
  area.Object().AddComponent<PointerLog>(&log);
  auto& picture = ui.AddRect("picture", {100, 100}, {}, &area.Object());
  picture.Object().AddComponent<Image>();
  // Added after the picture and large enough to cover the whole gesture, so a label that caught
  // the pointer would be the first thing hit.
  auto& label = ui.AddRect("label", {1000, 1000}, {}, &area.Object());
  label.Object().AddComponent<Text>().text = "over everything";  // labels let the pointer through
  ui.Script(Lines({"d 540 960", "m 560 960", "u 560 960"}));
  ui.Frames(4);
  EXPECT_EQ(log, (std::vector<std::string>{"area down 0", "area begin 0", "area drag 0 20,0",
                                           "area up 0 touches 1", "area end 0"}));
}

TEST(PointerRoutingExtra, LaterCanvasesAndSiblingsLieOnTop) {
  UiFixture ui;
  std::vector<std::string> log;
  auto& first = ui.AddRect("first", {400, 400});
  first.Object().AddComponent<PointerLog>(&log);
  auto& second = ui.AddRect("second", {400, 400});
  second.Object().AddComponent<PointerLog>(&log);
  // A second root canvas. Its sort order of 1 against 0 puts its content above both siblings on
  // the fixture's canvas.
  SceneObject& overlay = ui.runtime.CreateObject("Overlay");
  auto& oc = overlay.AddComponent<Canvas>();
  oc.referenceResolution = {0, 0};
  oc.sortOrder = 1;
  ui.canvas->GetComponent<Canvas>()->sortOrder = 0;
  auto& top = ui.AddRect("top", {100, 100}, {}, &overlay);
  top.Object().AddComponent<PointerLog>(&log);
  // At x 540 all three rects overlap. At x 700 just the two 400-wide ones do (340..740), since top
  // spans 490..590, so the later sibling wins there.
  ui.Script(Lines({"d 540 960", "u 540 960", "d 700 960", "u 700 960"}));
  ui.Frames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"top down 0", "top up 0 touches 1", "top click 0", "second down 0",
                                           "second up 0 touches 1", "second click 0"}));
}

// The order is kept between frames; every change that moves it shows at the next ask.
TEST(UiOrderKept, EveryChangeShowsAtTheNextAsk) {
  UiFixture ui;
  // Asks for the order afresh on each call, so an order kept too long shows up as a wrong string.
  auto names = [&] {
    std::string out;
    for (auto& n : UiOrder::Collect(ui.runtime)) out += (out.empty() ? "" : " ") + n.object->Name();
    return out;
  };
  ui.AddRect("a", {10, 10});
  auto& b = ui.AddRect("b", {10, 10});
  SceneObject& overlay = ui.runtime.CreateObject("Overlay");
  auto& oc = overlay.AddComponent<Canvas>();
  oc.sortOrder = 1;
  // With a rect of its own the overlay is listed by name, marking where its canvas falls. The
  // fixture's canvas has no rect and so never appears.
  overlay.AddComponent<RectTransform>();
  EXPECT_EQ(names(), "a b Overlay");

  oc.sortOrder = -1;
  EXPECT_EQ(names(), "Overlay a b") << "a canvas re-sorted";
  oc.SetEnabled(false);
  EXPECT_EQ(names(), "a b") << "a canvas switched off";
  oc.SetEnabled(true);
  // The overlay still sorts at -1, so joining it moves b ahead of a.
  b.Object().SetParent(&overlay);
  EXPECT_EQ(names(), "Overlay b a") << "a rect moved to another canvas";
  ui.AddRect("c", {10, 10}, {}, &b.Object());
  EXPECT_EQ(names(), "Overlay b c a") << "a rect added";
  b.Object().SetActive(false);
  EXPECT_EQ(names(), "Overlay a") << "a tree hidden";
  b.Object().SetActive(true);
  // Removes the component but leaves the object, so c still has its parent and must stay listed. A
  // frame runs before the order is asked for again.
  ui.runtime.Destroy(*b.Object().GetComponent<RectTransform>());
  ui.runtime.Frame();
  EXPECT_EQ(names(), "Overlay c a") << "a rect removed, its child kept";
}

}  // namespace
}  // namespace rt::test
