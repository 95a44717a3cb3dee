// Pans, zooms and shakes the map camera, and keeps it inside the map. Sizes are half the height of the view.
#pragma once

#include <limits>

#include "base/event.h"
#include "base/geometry.h"
#include "engine/tween/ease.h"

class Camera;
class Node;
struct DragGesture;
struct PinchGesture;

namespace ScreenGestureTool {

inline constexpr float ENTER_GAME_ORTHOGRAPHIC_SIZE = 6.5f;
inline constexpr float kCameraDepth = -10;

/// The share of a pinch's pixels by which the view's half height changes.
inline float pinchSpeed = 0.5f;

/// With the displacement of every move that is not a glide to a target.
inline Event<Vec3> Event_CameraMove;
/// In every frame in which the camera coasts after a fling.
inline Event<> Event_DragNoJuge;
/// After every step of the wheel.
inline Event<> Event_OnPinch;

/// The scene's nodes "MapCamera" and "UICamera".
Handle<Camera> MapCamera();
Handle<Camera> UICamera();
Vec2 MapCameraPos();
float CameraOrthoHalfHeight();
float CameraOrthoHalfWidth();
/// The point of the map under a point of the screen.
Vec2 ScreenToMap(Vec2 screenPoint);

/// Of a view that may be as wide as the screen makes it.
inline constexpr float kUnboundedWidth = std::numeric_limits<float>::infinity();

/// A `maxSize` of 0 means half the height of the range. A view is never wider than twice `widestHalfWidth`: a wider
/// screen sees less above and below.
void Init(float minSize, const Rect& viewRange, float maxSize, float widestHalfWidth = kUnboundedWidth);
/// The part of the world that the camera may show.
Rect ViewRange();
/// The zoom range that the view eases back into: its least and its greatest size.
Vec2 ZoomRange();
/// For the developer's menu: sets that range, and the hard limits past it to the same sizes.
void SetZoomRange(float minSize, float maxSize);
void SetViewRange(const Rect& viewRange);
/// On the defence map the camera may stay in this former range, which shrinks as the camera leaves it.
inline Rect defFightMapOldRect{};
Vec3 ReturnLeftUpPos();
Vec3 ReturnRightDownPos();

/// The nearest allowed size, which may exceed the limits a little, and the nearest allowed position.
float CorrectScale(float size);
Vec3 CorrectPosition(Vec3 position);

void MoveCameraInstant(Vec3 position);
/// A short way takes less time. Without any time the camera jumps, and `onEnd` is not called.
void MoveCamera(Vec3 position, float seconds, Action onEnd = {}, Ease ease = Ease::OutQuad);
/// Ignored while another one runs.
void ScaleCamera(float size, float seconds, Action onEnd = {});
void ScaleCameraInstant(float size);
bool IsCameraMoving();
/// Ends a glide and a coast where the camera stands, without calling the glide's `onEnd`.
void StopCamera();
/// Glides just far enough to show all that the node draws.
void MoveCameraToIncludePosition(const Node& node, float seconds);
/// Scrolls one step if the point is at the edge of the view.
void MoveCameraToIncludePosition(Vec2 position);
void ShakeCamera(float seconds, Vec2 strength, int vibrato, float randomness);

void OnDrag(const DragGesture& drag);
void OnPinch(const PinchGesture& pinch);
/// One step of zoom, as if two fingers had moved that many pixels apart.
void OnPinch(float pixels);
/// Lets the zoom spring back into its limits.
void PinchOver();
/// Late in every frame.
void Coast();

}  // namespace ScreenGestureTool
