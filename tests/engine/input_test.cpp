/*
 * Puts raw events into InputFeed and checks what Input shows frame by frame. Nothing becomes
 * visible before Step, so the tests queue events first, then step, then read.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>

#include "engine/input/input_feed.h"
#include "support/engine_test.h"

namespace {

using InputTest = EngineTest;

TEST_F(InputTest, ClicksQuickerThanAFrameAreNotLost) {
  for (const float x : {10.f, 200.f}) {
    InputFeed::MouseMove({x, 5});
    InputFeed::MouseDown(MouseButton::Left);
    InputFeed::MouseUp(MouseButton::Left);
  }
  // Two clicks queued without a frame between them are spread over four frames, a press and a
  // release for each. The position goes with the click being read, so it is 10 at first although
  // the mouse is already at 200.
  for (const float x : {10.f, 200.f}) {
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
      Step();
      ASSERT_EQ(Input::TouchCount(), 1);
      EXPECT_EQ(Input::Touches()[0].phase, phase);
      EXPECT_EQ(Input::PointerPosition(), Vec2(x, 5));
      EXPECT_EQ(Input::GetMouseButtonDown(), phase == TouchPhase::Began);
      EXPECT_EQ(Input::GetMouseButtonUp(), phase == TouchPhase::Ended);
    }
  }
  Step();
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, LosingTheFocusLetsGoOfEverything) {
  InputFeed::KeyDown(Key::LeftShift);
  Press({10, 10});
  InputFeed::Focus(false);
  Step();
  // The touch is still listed for this frame, so that its end can be noticed.
  EXPECT_EQ(Input::Touches()[0].phase, TouchPhase::Canceled);
  EXPECT_FALSE(Input::GetKey(Key::LeftShift));
  EXPECT_FALSE(Input::GetMouseButton());
  EXPECT_FALSE(Input::HasFocus());
}

TEST_F(InputTest, TypingKeepsItsOrderAndTriggersNoShortcut) {
  Input::BeginTextEntry({});
  InputFeed::Text("岛");
  InputFeed::KeyDown(Key::LeftControl);
  InputFeed::KeyDown(Key::Escape);
  Step();
  ASSERT_EQ(Input::Typing().size(), 3u);
  EXPECT_EQ(Input::Typing()[0].text, "岛");
  EXPECT_EQ(Input::Typing()[2].key, Key::Escape);
  EXPECT_TRUE(Input::Typing()[2].control);
  EXPECT_FALSE(Input::BackPressed());

  Input::EndTextEntry();
  // Without a KeyUp in between this is no new press, so closing a text field with Escape does not
  // also go back.
  InputFeed::KeyDown(Key::Escape);  // The held key repeats.
  Step();
  EXPECT_FALSE(Input::BackPressed());
  InputFeed::KeyUp(Key::Escape);
  InputFeed::KeyDown(Key::Escape);
  Step();
  EXPECT_TRUE(Input::BackPressed());
}

}  // namespace
