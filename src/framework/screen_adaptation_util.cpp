/*
 * Fits the interface to the screen's safe area. Adapt reads the screen's size, orientation and
 * safe area, turns the pixel margins into design units, sets them as the rectangle's offsets and
 * then raises its event. The size, safe area and UITopCanvasOffset are static, so one adaptation
 * serves other components too: UITopCanvasMaskOffset follows the offset by polling. UprightScale
 * works apart from this and reads the screen's size itself.
 */
#include "framework/screen_adaptation_util.h"

#include "base/debug.h"
#include "engine/render/screen.h"
#include "engine/scene/attributes.h"
#include "engine/scene/time.h"
#include "platform/device.h"

REGISTER_COMPONENT(ScreenAdaptationUtil)
REGISTER_COMPONENT(UITopCanvasMaskOffset)
REGISTER_COMPONENT(UprightScale)

namespace {

constexpr float SCREEN_DESIGN_WIDTH = Screen::kDesignWidth;
constexpr float SCREEN_DESIGN_HEIGHT = Screen::kDesignHeight;
constexpr float DESIGN_ASPECT = SCREEN_DESIGN_WIDTH / SCREEN_DESIGN_HEIGHT;
constexpr float MAX_ASPECT = 20.f / 9;
constexpr float MIN_ASPECT = 1.071578f;
// x limits a wide canvas, which is as high as the design, and y a tall one, which is as wide as
// the design.
constexpr Vec2 kLargestUseful{SCREEN_DESIGN_HEIGHT * MAX_ASPECT, SCREEN_DESIGN_WIDTH / MIN_ASPECT};
/// A margin up to this counts as none.
constexpr float kThreshold = 0.1f;

bool canPrintLog = true;

bool IsCheckFrame() {
  constexpr int kFramesPerCheck = 10;
  return Time::FrameCount() % kFramesPerCheck == 0;
}

Vec2 LongSideFirst(Vec2 size) { return {std::max(size.x, size.y), std::min(size.x, size.y)}; }

std::string Describe(const Rect& area) {
  return Format("(x:{0:F2}, y:{1:F2}, width:{2:F2}, height:{3:F2})", area.min.x, area.min.y, area.Width(),
                area.Height());
}

/// `screen` is the longer side, then the shorter.
std::optional<Rect> ParseNativeArea(const std::string& raw, Vec2 screen) {
  Vec4 insets{0};
  // On a 2400 by 1080 screen "100,0,0,40" gives an area at (100, 40) that measures 2300 by 1040,
  // with y counted from the bottom. Text without four readable numbers gives no area, and the
  // caller falls back.
  if (Strings::Split(raw, ',').size() != 4 || !ParseAttribute(Strings::Replace(raw, ",", " "), insets)) return {};
  const float left = insets[0], top = insets[1], right = insets[2], bottom = insets[3];
  return Rect::FromSize({left, bottom}, LongSideFirst(screen - Vec2(left + right, bottom + top)));
}

}  // namespace

Rect ScreenAdaptationUtil::GetDeviceSafeArea() {
  // Only the first call logs.
  const bool print = std::exchange(canPrintLog, false);
  const Rect area = Device::SafeArea(Screen::Size());
  const std::string raw = nativeSafeArea ? nativeSafeArea() : "";
  const std::optional<Rect> native = ParseNativeArea(raw, Vec2(screenWidth, screenHeight));
  if (print) {
    Debug::Log("Screen.safeArea: " + Describe(area));
    Debug::Log("androidRawSafeArea: " + raw);
    if (native) Debug::Log("Android native safeArea: " + Describe(*native));
  }
  return native.value_or(area);
}

// Reads screenWidth, screenHeight and orientation_, so Adapt must have set them. Though const, it
// also writes the static UITopCanvasOffset.
void ScreenAdaptationUtil::AdjustUILayoutForNotch(RectTransform& outline, const Rect& safeArea) const {
  const Vec2 screen(screenWidth, screenHeight);
  const float aspect = screen.x / screen.y;
  const bool wide = aspect >= DESIGN_ASPECT;
  const int longAxis = wide ? 0 : 1;  // The one along which the canvas exceeds the design size.
  // Design units per pixel, taken from the axis on which the canvas keeps its design size.
  const float scale = wide ? SCREEN_DESIGN_HEIGHT / screen.y : SCREEN_DESIGN_WIDTH / screen.x;

  // The margins on the left and bottom, and on the right and top.
  Vec2 low = safeArea.min * scale;
  Vec2 high = (screen - safeArea.max) * scale;

  const bool extreme = aspect >= MAX_ASPECT || aspect <= MIN_ASPECT;
  const float excess = safeArea.Size()[longAxis] * scale - kLargestUseful[longAxis];
  // Margins of 80 on the left and 20 on the right move the middle by 30 to the right. Less extreme
  // screens get no shift.
  UITopCanvasOffset = extreme ? (low - high) / 2.f : Vec2(0);
  const bool limited = extreme && excess >= 0;
  if (limited) {
    // Splits the surplus evenly. A wide 2520 by 1080 screen without a notch is 120 pixels longer
    // than 20:9 allows, so each end gives up the equivalent of 60.
    low[longAxis] += excess / 2;
    high[longAxis] += excess / 2;
  }
  // Judged before customPatch is added, so the patch has no say in it.
  const bool hasMargin = low[longAxis] + high[longAxis] > kThreshold;
  if (!limited) {
    if (low.x > kThreshold) low.x += customPatch.y;
    if (low.y > kThreshold) low.y += customPatch.z;
    if (high.x > kThreshold) high.x += customPatch.w;
  }
  if (!hasMargin) low[longAxis] = high[longAxis] = 0;

  if (orientation_ == ScreenOrientation::LandscapeRight) {
    // The margins change sides in this orientation, and the sign of the sideways shift must change
    // with them.
    std::swap(low.x, high.x);
    if (wide) UITopCanvasOffset.x = -UITopCanvasOffset.x;
  } else if (orientation_ != ScreenOrientation::LandscapeLeft) {
    // Other orientations keep the outline's present offsets.
    return;
  }
  // The upper offsets point inward, so a right margin of 60 is passed as -60.
  outline.SetOffsets(low, -high);
}

ScreenOrientation ScreenAdaptationUtil::CurrentOrientation() const {
  if (isTest) return testOrientation;
  return Device::Orientation(Screen::Size());
}

void ScreenAdaptationUtil::Adapt() {
  screenSize_ = Screen::Size();
  const Vec2 sides = LongSideFirst(screenSize_);
  // Both sides must be stored before the steps below, which read them for the native area and the
  // margins.
  screenWidth = static_cast<int>(sides.x);
  screenHeight = static_cast<int>(sides.y);
  orientation_ = CurrentOrientation();
  safeArea_ =
      isTest ? Rect::FromSize({testSafeArea.x, testSafeArea.y}, {testSafeArea.z, testSafeArea.w}) : GetDeviceSafeArea();
  AdjustUILayoutForNotch(GetRect(), safeArea_);
  Event_AdaptationChange.Raise(GetRect());
}

void ScreenAdaptationUtil::CheckOrientation() {
  if (orientation_ != CurrentOrientation()) Adapt();
}

void ScreenAdaptationUtil::OnUpdate() {
  if (screenSize_ != Screen::Size()) Adapt();
  // Turning from one landscape side to the other keeps the screen's size, so the test above can't
  // notice it.
  if (IsCheckFrame()) CheckOrientation();
}

void ScreenAdaptationUtil::ReadAttributes(Attributes& attributes) {
  attributes.Read("customPatch", customPatch);
  attributes.Read("isTest", isTest);
  attributes.Read("testOrientation", testOrientation);
  attributes.Read("testSafeArea", testSafeArea);
}

void UITopCanvasMaskOffset::OnUpdate() {
  // Starts from the stored position each time, so repeated shifts don't add up.
  if (IsCheckFrame()) GetRect().SetAnchoredPosition(initialPosition_ + ScreenAdaptationUtil::UITopCanvasOffset);
}

float UprightScale::Factor(Vec2 screen, float width, float margin) {
  if (screen.y <= screen.x) return 1;
  const float upright = std::min(screen.x / SCREEN_DESIGN_WIDTH, screen.y / SCREEN_DESIGN_HEIGHT);
  const float sideways = std::min(screen.y / SCREEN_DESIGN_WIDTH, screen.x / SCREEN_DESIGN_HEIGHT);
  const float across = screen.x / upright;
  // A node 1000 units wide with a margin of 48, on a canvas 1334 across, has room for a factor of
  // (1334 - 96) / 1000, about 1.24. Without a width there is nothing to divide by, and the room
  // sets no limit.
  const float room = width > 0 ? (across - 2 * margin) / width : sideways / upright;
  // The lower bound of 1 holds even where the node is wider than its room.
  return std::max(1.f, std::min(sideways / upright, room));
}

void UprightScale::OnUpdate() {
  const float scale = Factor(Screen::Size(), GetRect().Width(), margin);
  if (GetNode().LocalScale() == Vec3(scale)) return;
  GetNode().SetLocalScale(scale);
  // Scales the layout's own position, not the current one, so a later factor of 1 restores it
  // exactly.
  GetRect().SetAnchoredPosition(place_ * scale);
}

void UprightScale::ReadAttributes(Attributes& attributes) { attributes.Read("margin", margin); }
