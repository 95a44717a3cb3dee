#include <gtest/gtest.h>

#include "game/map/input/screen_gesture_tool.h"

namespace {

TEST(MapCamera, TheZoomRestsWithinItsLimitsAndStretchesALittleBeyondThem) {
  const Rect range{{-50, 3}, {50, 53}};
  struct Case {
    float minSize, maxSize;
    Vec2 rest;     ///< Where a pinch springs back to.
    Vec2 stretch;  ///< How far a pinch or the wheel may go.
  };
  const Case cases[] = {
      {5, 18, {5, 18}, {4.2f, 19.2f}},
      // Without a greatest size, the view may grow to show the range's whole height.
      {5, 0, {5, 25}, {4.2f, 26.2f}},
      // A least size above the greatest rests on the greatest, and the stretch, taken from the least as it was
      // given, leaves no room at all.
      {8, 6, {6, 6}, {7.2f, 7.2f}},
  };
  for (const Case& c : cases) {
    ScreenGestureTool::Init(c.minSize, range, c.maxSize);
    EXPECT_EQ(ScreenGestureTool::ZoomRange(), c.rest) << c.minSize << " to " << c.maxSize;
    EXPECT_FLOAT_EQ(ScreenGestureTool::CorrectScale(1), c.stretch.x) << c.minSize << " to " << c.maxSize;
    EXPECT_FLOAT_EQ(ScreenGestureTool::CorrectScale(100), c.stretch.y) << c.minSize << " to " << c.maxSize;
  }
}

}  // namespace
