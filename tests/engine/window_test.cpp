// Runs the real frame loop in a real window, which another program clicks and types into.

#include <gmock/gmock.h>

#include <thread>

#include "base/format.h"
#include "base/strings.h"
#include "engine/application.h"
#include "engine/canvas/button.h"
#include "engine/canvas/slider.h"
#include "engine/canvas/toggle.h"
#include "engine/input/gestures.h"
#include "engine/layout/templates.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/time.h"
#include "engine/text/input_field.h"
#include "support/error_watch.h"
#include "support/virtual_display.h"

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;

/// Notes what reaches the scene, and quits on the back key.
class Witness : public Component {
 public:
  std::vector<std::string> seen;
  std::string typed;
  /// Each frame takes long, as on a busy machine.
  bool busyFrames = false;

 private:
  void OnAwake() override {
    const auto gestures = GetNode().AddComponent<GestureRecognizer>();
    gestures->onFingerDown.Add(this, [this](const Gesture& finger) { Note("down", finger.position); });
    gestures->onDrag.Add(this, [this](const DragGesture& drag) {
      if (drag.phase == GesturePhase::Ended) Note("dragged", drag.position);
    });
  }
  void OnUpdate() override {
    if (busyFrames) std::this_thread::sleep_for(150ms);
    for (const TypingEvent& event : Input::Typing()) {
      typed += event.text;
      if (event.key == Key::Return) Input::EndTextEntry();
    }
    if (Input::Wheel() > 0) seen.emplace_back("wheel");
    if (Input::GetKeyDown(Key::Z)) seen.emplace_back("z");
    if (Input::GetMouseButtonDown(MouseButton::Right) && Input::GetMouseButton(MouseButton::Right)) {
      seen.emplace_back("right held");
    }
    if (Input::BackPressed() || Time::UnscaledNow() > 60) Application::Quit();
  }
  void OnPause(bool paused) override { seen.emplace_back(paused ? "pause" : "resume"); }
  void OnQuit() override { seen.emplace_back("quit"); }

  void Note(std::string_view what, glm::ivec2 position) {
    seen.push_back(Format("{0} {1},{2}", what, position.x, position.y));
  }
};

class WindowTest : public testing::Test {
 protected:
  explicit WindowTest(glm::ivec2 size = {1334, 750}) { Application::Open({.title = "Window test", .size = size}); }
  ~WindowTest() override { Application::Close(); }

  /// Runs the loop while xdotool carries out its commands; %1 is the window, and y counts from the top.
  void RunWith(const std::string& commands) {
    const ChildProcess user(Strings::Words("xdotool search --sync --onlyvisible --name Window.test " + commands));
    Application::Run();
  }

  VirtualDisplay display;
  ErrorWatch errors;
  Handle<Witness> witness = Node::Create("witness")->AddComponent<Witness>();
};

TEST_F(WindowTest, AnswersTheMouseAndTheKeys) {
  RunWith(
      "mousemove 100 49 sleep 0.2 mousedown 1 mousemove 300 149 sleep 0.2 mouseup 1 sleep 0.5 "
      "click 4 sleep 0.2 key z sleep 0.2 key Escape");
  EXPECT_THAT(witness->seen, ElementsAre("down 100,700", "dragged 300,600", "wheel", "z", "quit"));
}

TEST_F(WindowTest, AClickOnAButtonStartsTextEntry) {
  Node::Create("camera")->AddComponent<Camera>();
  const Handle<Node> canvas = Node::Create("canvas");
  canvas->AddComponent<Canvas>();
  const Handle<Button> button = Node::Create("button", canvas)->AddComponent<Button>();
  button->GetRect().SetSize({100, 50});
  button->GetRect().SetAnchoredPosition({0, 200});
  button->onClick.Add([] { Input::BeginTextEntry({}); });

  RunWith("mousemove 667 175 sleep 0.5 click 1 sleep 1.5 key z o o 7 Return sleep 1 key Escape");
  EXPECT_EQ(witness->typed, "zoo7");
  EXPECT_THAT(witness->seen, ElementsAre("down 667,574", "quit"));
}

TEST_F(WindowTest, TheThemesControlsAnswerRealInput) {
  Node::Create("camera")->AddComponent<Camera>();
  const Handle<Node> screen = Templates::InstantiateText(R"(
      <Window><CheckBox pos="0 100"/><InputField pos="0 0"/><Slider pos="0 -100"/></Window>)");

  RunWith(
      "mousemove 667 286 sleep 1 click 1 sleep 0.5 mousemove 667 486 mousedown 1 sleep 0.5 mousemove 900 486 "
      "sleep 0.5 mouseup 1 sleep 0.5 mousemove 667 386 click 1 sleep 1.5 key i s l e Return sleep 1 key Escape");
  EXPECT_TRUE(screen->GetComponentInChildren<Toggle>()->IsOn());
  EXPECT_EQ(screen->GetComponentInChildren<Slider>()->Value(), 1);
  EXPECT_EQ(screen->GetComponentInChildren<InputField>()->Text(), "isle");
}

TEST_F(WindowTest, AFieldTakesTheKeysTypedAtOnceAfterTheClickThatFocusedIt) {
  Node::Create("camera")->AddComponent<Camera>();
  const Handle<Node> screen = Templates::InstantiateText(R"(<Window><InputField pos="0 0"/></Window>)");
  witness->busyFrames = true;

  // On a busy machine the first keys reach the window with the click, before the field has taken the caret.
  RunWith("mousemove 667 386 sleep 0.5 click 1 key h o l l y R o b i n Return sleep 0.5 key Escape");
  EXPECT_EQ(screen->GetComponentInChildren<InputField>()->Text(), "hollyRobin");
}

TEST_F(WindowTest, PausesWhileItIsOffTheScreen) {
  RunWith("sleep 0.3 windowunmap --sync %1 sleep 1 windowmap --sync %1 sleep 0.5 mousemove 9 9 key Escape");
  EXPECT_THAT(witness->seen, ElementsAre("pause", "resume", "quit"));
}

TEST_F(WindowTest, KeepsToItsFrameRate) {
  Application::SetTargetFrameRate(30);
  RunWith("mousemove 9 9 sleep 1 key Escape");
  EXPECT_LT(Time::FrameCount() / Time::UnscaledNow(), 31);
}

TEST_F(WindowTest, AtOneFrameASecondInputWakesTheNextFrameAndAShortPressIsSeenHeld) {
  Application::SetTargetFrameRate(1);
  Application::SetWakeOnInput(true);
  // Frames a second apart would take both ends of the press in one frame, and see it released.
  RunWith("mousemove 9 9 sleep 2.2 mousedown 3 sleep 0.15 mouseup 3 sleep 0.3 key Escape");
  EXPECT_THAT(witness->seen, ElementsAre("right held", "quit"));
}

/// The display is 1334 x 750: a window asked for at 750 x 1334 would stand over its top and foot, with the buttons at
/// its foot out of the pointer's reach. A click 10 pixels above its foot lands 9 above the lowest row.
class TallWindowTest : public WindowTest {
 protected:
  TallWindowTest() : WindowTest({750, 1334}) {}
};

TEST_F(TallWindowTest, IsMadeToFitTheDisplayInItsShapeAndAnswersAClickAtItsFoot) {
  const Vec2 size = Screen::Size();
  EXPECT_LE(size.y, 750);
  EXPECT_LT(size.x, size.y) << "it stays tall, as wide as the smallest window at least";
  RunWith(Format("mousemove --window %1 10 {0} sleep 0.2 click 1 sleep 0.2 key Escape", static_cast<int>(size.y) - 10));
  EXPECT_THAT(witness->seen, ElementsAre("down 10,9", "quit"));
}

}  // namespace
