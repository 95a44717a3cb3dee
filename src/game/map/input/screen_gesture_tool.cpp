/*
 * Moves and zooms the map camera within viewRange and the zoom limits. Gestures and direct calls
 * go through CorrectScale and CorrectPosition, and the second depends on the current size, so a
 * change of zoom is followed by a fresh correction of the position. There are two kinds of motion:
 * tweens for glides and springs, and the coasting after a fling, which Coast advances once a
 * frame. A glide shuts out drags and pinches until it ends and stops any coasting as it starts, so
 * that the two do not pull on the camera together.
 */
#include "game/map/input/screen_gesture_tool.h"

#include "base/debug.h"
#include "battle/fight_camera.h"
#include "engine/input/gestures.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/tween/tween.h"
#include "game/app/game_mgr.h"
#include "game/effects/boundary_limit.h"
#include "game/map/input/glide.h"

namespace ScreenGestureTool {
namespace {

/// How far a pinch may stretch the zoom beyond its limits; what a battle shows counts on it.
constexpr float kMaxSizeExceed = FightCamera::kPinchStretch;
constexpr float kMinSizeExceed = 0.8f;
constexpr float correctOrthographicSizeTime = 0.25f;
constexpr float correctPosTime = 0.3f;
constexpr float kShortestGlideSeconds = 0.3f;
constexpr float dragEndMoveLerpStrength = 5;
/// In pixels a frame.
constexpr float kSlowestCoast = 1;
constexpr float kShiftZoomFactor = 10;
constexpr float kEdgeWidth = 0.5f;
constexpr float kEdgeScrollShare = 0.5f;
constexpr float kEdgeScrollSeconds = 0.2f;

Handle<Camera> mapCamera, uiCamera;
Rect viewRange{};
/// Where the zoom comes to rest, and what it never passes.
float minOrthographicSize = 2, maxOrthographicSize = 6;
float minOrthographicSizeLimit = 1, maxOrthographicSizeLimit = 5;
float widestHalfWidth = kUnboundedWidth;
Tween mapCameraMoveTween, scaleTween, zoomSpring;
/// Whether the camera coasts after a fling, and the last movement of the pan, in pixels a frame, which fades as it
/// coasts.
bool shouldMoveAfterDragEnd = false;
Vec2 dragEndDeltaMove{0};

// The search is repeated on each call for as long as the handle is empty. CameraNode and the size
// functions use the result unchecked, so they need a scene that holds the camera.
Handle<Camera> Found(Handle<Camera>& camera, std::string_view name) {
  if (camera) return camera;
  if (const Handle<Node> node = Scene::Find(name)) camera = node->GetComponent<Camera>();
  return camera;
}

Node& CameraNode() { return MapCamera()->GetNode(); }
bool IsCameraScaling() { return scaleTween.IsPlaying(); }

void StopCoasting() {
  shouldMoveAfterDragEnd = false;
  dragEndDeltaMove = Vec2(0);
}
Vec2 HalfView() { return {CameraOrthoHalfWidth(), CameraOrthoHalfHeight()}; }

/// The greatest size at which the view is no wider than it may be.
float WidestSize() {
  // With a half width of 10 on a screen of 1600 by 900, the greatest size is 10 * 900 / 1600 =
  // 5.625.
  return widestHalfWidth * static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width());
}

/// A window that is resized, such as one made wider, keeps its view no wider than it may be, and inside the range.
void FitResizedScreen() {
  if (widestHalfWidth == kUnboundedWidth || !MapCamera()) return;
  // The size comes first, because the correction of the position reckons with the half view that
  // results from it.
  ScaleCameraInstant(CameraOrthoHalfHeight());
  MoveCameraInstant(CameraNode().Position());
}

float PixelToOrthographicSizeRatio() {
  // World units per pixel, measured along the shorter side. At size 5 on 1600 by 900 pixels that
  // is 10 / 900, so 90 pixels make one unit.
  return 2 * CameraOrthoHalfHeight() / std::min(MapCamera()->PixelWidth(), MapCamera()->PixelHeight());
}

/// True while the camera must ignore gestures: during a glide, and while the zoom limits contradict each other.
bool IsGestureEnable() {
  if (IsCameraMoving()) return true;
  const bool consistent =
      minOrthographicSize <= maxOrthographicSize && minOrthographicSizeLimit <= maxOrthographicSizeLimit;
  if (!consistent) Debug::LogWarning("Orthographic值设置错误");
  return !consistent;
}

/// The map follows the finger.
void PanBy(Vec2 pixels) { MoveCameraInstant(Vec3(MapCameraPos() - pixels * PixelToOrthographicSizeRatio(), 0)); }

void ZoomBy(float pixels) {
  // A spring still running would overwrite the new size in its next step.
  zoomSpring.Kill();
  // More pixels make the view smaller, which zooms in. The ratio grows with the size, so the same
  // pinch changes a wide view by more than a close one.
  ScaleCameraInstant(CameraOrthoHalfHeight() - pixels * PixelToOrthographicSizeRatio() * pinchSpeed);
}

// Sets the size without CorrectScale, so callers must pass one that is already within the limits.
Tween TweenSize(float size, float seconds) {
  return Tweens::Property(MapCamera(), &Camera::OrthographicSize, &Camera::SetOrthographicSize, size, seconds);
}

/// The former range of the defence map follows a camera that moves away from its edges.
void ShrinkOldRange(Vec2 move) {
  Rect& old = defFightMapOldRect;
  for (const int axis : {0, 1}) {
    // If the view range starts at 0 and the old one at -6, a move of +2 brings the old edge to -4.
    // Once that edge is inside the view range it no longer counts, because CorrectPosition takes
    // the union of both.
    if (move[axis] > 0 && old.min[axis] < viewRange.min[axis]) old.min[axis] += move[axis];
    if (move[axis] < 0 && old.max[axis] > viewRange.max[axis]) old.max[axis] += move[axis];
  }
}

void EndPan(Vec2 lastMove) {
  const Vec2 inside = glm::clamp(MapCameraPos(), viewRange.min, viewRange.max);
  dragEndDeltaMove = lastMove;
  // Coasting starts only from inside the view range and after a last move of more than one pixel.
  // A camera outside the range is drawn back into it instead.
  shouldMoveAfterDragEnd = inside == MapCameraPos() && glm::length(lastMove) > kSlowestCoast;
  if (inside != MapCameraPos()) Tweens::Move(CameraNode(), Vec3(inside, kCameraDepth), correctPosTime);
}

std::optional<Rect> DrawnBounds(const Node& node) {
  std::optional<Rect> bounds;
  for (const Handle<Renderer>& renderer : node.GetComponentsInChildren<Renderer>()) {
    const Rect drawn = renderer->WorldBounds();
    // The first renderer counts even when its bounds are empty, so there is no result only for a
    // node without renderers.
    if (!bounds) bounds = drawn;
    if (!drawn.Empty()) bounds = bounds->Union(drawn);
  }
  return bounds;
}

}  // namespace

Handle<Camera> MapCamera() { return Found(mapCamera, "MapCamera"); }

Handle<Camera> UICamera() { return Found(uiCamera, "UICamera"); }

Vec2 MapCameraPos() { return CameraNode().Position(); }

float CameraOrthoHalfHeight() { return MapCamera()->OrthographicSize(); }

float CameraOrthoHalfWidth() { return CameraOrthoHalfHeight() * Screen::Width() / Screen::Height(); }

Vec2 ScreenToMap(Vec2 screenPoint) { return MapCamera()->ScreenToWorldPoint(screenPoint); }

void Init(float minSize, const Rect& range, float maxSize, float widestHalf) {
  // Zero stands for the size that shows the full height of the range: a range 20 high gives 10.
  if (maxSize == 0) maxSize = range.Height() / 2;
  widestHalfWidth = widestHalf;
  Screen::onResized.Add(&FitResizedScreen);
  viewRange = range;
  // Keeps the minimum from passing the maximum when the range is small.
  minOrthographicSize = std::min(minSize, maxSize);
  maxOrthographicSize = maxSize;
  // A pinch may go a little past the resting sizes: with a minimum of 2 it reaches 1.2, and
  // PinchOver then springs back to 2.
  minOrthographicSizeLimit = minSize - kMinSizeExceed;
  maxOrthographicSizeLimit = maxSize + kMaxSizeExceed;
}

Rect ViewRange() { return viewRange; }

void SetViewRange(const Rect& range) { viewRange = range; }

Vec2 ZoomRange() { return {minOrthographicSize, maxOrthographicSize}; }

// Limits equal to the range leave no room to stretch. After a call with 3 and 6, CorrectScale
// turns 2.5 into 3 at once.
void SetZoomRange(float minSize, float maxSize) {
  minOrthographicSize = minOrthographicSizeLimit = minSize;
  maxOrthographicSize = maxOrthographicSizeLimit = maxSize;
}

Vec3 ReturnLeftUpPos() { return {viewRange.min.x, viewRange.max.y, 0}; }

Vec3 ReturnRightDownPos() { return {viewRange.max.x, viewRange.min.y, 0}; }

float CorrectScale(float size) {
  const float stretched = Clamp(size, minOrthographicSize - kMinSizeExceed, maxOrthographicSize + kMaxSizeExceed);
  // The bound on the width is applied last and so wins over the minimum size.
  return std::min(Clamp(stretched, minOrthographicSizeLimit, maxOrthographicSizeLimit), WidestSize());
}

Vec3 CorrectPosition(Vec3 position) {
  Rect range = viewRange;
  if (GameMgr::GetGameState() == GameState::FightDefMap && !defFightMapOldRect.Empty()) {
    // This changes defFightMapOldRect, so CorrectPosition is more than a query: each call counts
    // the way from the camera to the position as a move.
    ShrinkOldRange(Vec2(position) - MapCameraPos());
    range = range.Union(defFightMapOldRect);
  }
  // A view that is wider than the range stays in its middle.
  const Vec2 play = glm::max(range.Size() / 2.f - HalfView(), Vec2(0));
  // In a range from 0 to 30, a half view of 10 leaves 5 of play around the centre at 15, so the
  // camera stays between 10 and 20. With a half view of 20 the play is 0 and it stays at 15.
  return {glm::clamp(Vec2(position), range.Center() - play, range.Center() + play), kCameraDepth};
}

void MoveCameraInstant(Vec3 position) {
  const Vec3 before = CameraNode().Position();
  CameraNode().SetPosition(CorrectPosition(position));
  // Reports the movement that was really made, which is zero when the correction holds the camera
  // in place.
  Event_CameraMove.Raise(CameraNode().Position() - before);
}

void MoveCamera(Vec3 position, float seconds, Action onEnd, Ease ease) {
  Debug::LogFormat("MoveCamera ({0}, {1}, {2})", position.x, position.y, position.z);
  if (seconds <= 0) return MoveCameraInstant(position);

  const Vec3 end = CorrectPosition(position);
  const float share = glm::distance(Vec2(end), MapCameraPos()) / CameraOrthoHalfHeight();
  // A glide shorter than the half height of the view takes less time, but no less than 0.3
  // seconds. At size 5 with 1 second asked, a distance of 2 takes 0.4 seconds, and one of 0.5
  // takes 0.3.
  if (share < 1) seconds = std::max(seconds * share, kShortestGlideSeconds);
  StopCoasting();
  mapCameraMoveTween.Kill();
  mapCameraMoveTween = Tweens::Move(CameraNode(), end, seconds).SetEase(ease).OnComplete(std::move(onEnd));
}

void ScaleCamera(float size, float seconds, Action onEnd) {
  // While one scaling runs, a new request is ignored together with its onEnd.
  if (!IsCameraScaling()) scaleTween = TweenSize(CorrectScale(size), seconds).OnComplete(std::move(onEnd));
}

void ScaleCameraInstant(float size) { MapCamera()->SetOrthographicSize(CorrectScale(size)); }

bool IsCameraMoving() { return mapCameraMoveTween.IsPlaying(); }

void StopCamera() {
  StopCoasting();
  mapCameraMoveTween.Kill();
}

void MoveCameraToIncludePosition(const Node& node, float seconds) {
  const std::optional<Rect> bounds = DrawnBounds(node);
  if (!bounds) return;
  const Vec2 offset = bounds->Center() - MapCameraPos();
  // The least move that brings the node into view on each axis. With a half view of 8, a node of
  // half width 1 whose centre is 9 away gives 9 - (8 - 1) = 2; a node already in view gives 0.
  const Vec2 excess = glm::max(glm::abs(offset) - (HalfView() - bounds->Size() / 2.f), Vec2(0));
  MoveCamera(Vec3(MapCameraPos() + excess * glm::sign(offset), 0), seconds);
}

void MoveCameraToIncludePosition(Vec2 position) {
  // A carried object calls this again with each drag report. Letting the running glide finish
  // keeps it from being restarted each time.
  if (IsCameraMoving()) return;
  // The bands over the edges of the interface scroll too.
  const std::optional<Vec3> band = BoundaryLimit::CheckCanMoveCamer();
  // The band lies in the space of the interface camera, so its place goes through the screen to
  // reach the map.
  if (band) position = ScreenToMap(UICamera()->WorldToScreenPoint(*band));
  const Vec2 offset = position - MapCameraPos();
  const Vec2 toEdge = HalfView() - glm::abs(offset);
  if (!band && std::min(toEdge.x, toEdge.y) > kEdgeWidth) return;
  // Goes half the way to the position: a finger 8 units right of the centre moves the camera by 4.
  // The linear ease lets one scroll run evenly into the next.
  MoveCamera(Vec3(MapCameraPos() + offset * kEdgeScrollShare, 0), kEdgeScrollSeconds, {}, Ease::Linear);
}

void ShakeCamera(float seconds, Vec2 strength, int vibrato, float randomness) {
  Tweens::Shake(CameraNode(), seconds, strength, vibrato, randomness);
}

void OnDrag(const DragGesture& drag) {
  if (IsGestureEnable()) return;
  if (drag.phase == GesturePhase::Updated) PanBy(drag.deltaMove);
  if (drag.phase == GesturePhase::Ended) EndPan(drag.deltaMove);
}

void OnPinch(const PinchGesture& pinch) {
  if (IsGestureEnable()) return;
  StopCoasting();
  if (pinch.phase == GesturePhase::Ended) return PinchOver();
  ZoomBy(pinch.delta * (Input::GetKey(Key::LeftShift) ? kShiftZoomFactor : 1));
  // Comes after the zoom, so that the pixels are converted at the new size and the position is
  // corrected for the new view.
  PanBy(pinch.deltaMove);
}

void OnPinch(float pixels) {
  ZoomBy(pixels);
  // A move by nothing still corrects the position, which a wider view may have pushed over the
  // edge of the range.
  PanBy(Vec2(0));
  Event_OnPinch.Raise();
}

void PinchOver() {
  // A view stretched to 6.5 with a maximum of 6 comes to rest at 6, or lower if the screen's width
  // demands it.
  const float rest = std::min(Clamp(CameraOrthoHalfHeight(), minOrthographicSize, maxOrthographicSize), WidestSize());
  if (rest == CameraOrthoHalfHeight()) return;
  zoomSpring.Kill();
  // A view that widens again must not reach out of the range.
  zoomSpring = TweenSize(rest, correctOrthographicSizeTime).OnUpdate([] { PanBy(Vec2(0)); });
}

void Coast() {
  // A new press catches the coasting map before it moves again.
  if (Input::GetMouseButtonDown()) StopCoasting();
  if (!shouldMoveAfterDragEnd) return;
  // At 60 frames a second SpringLerp counts 17 steps, which keeps about 0.918 of the motion: 20
  // pixels become 18.4, then 16.9, until less than one is left.
  dragEndDeltaMove *= 1 - SpringLerp(dragEndMoveLerpStrength, Time::UnscaledDelta());
  PanBy(dragEndDeltaMove);
  if (glm::length(dragEndDeltaMove) < kSlowestCoast) StopCoasting();
  Event_DragNoJuge.Raise();
}

}  // namespace ScreenGestureTool
