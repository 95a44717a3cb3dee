// Positions between the world and a canvas, and small services for labels, images and nodes.
#pragma once

#include <string_view>

#include "base/geometry.h"

class Camera;
class Image;
class Label;
class Node;
class RectTransform;
class TextElement;

namespace UIUtil {

/// Where the camera shows a world point, from the pivot of a canvas that covers the screen.
Vec2 WorldToCanvasPosition(const RectTransform& canvas, const Camera& camera, Vec3 position);
/// The reverse, on the plane of the canvas.
Vec3 CanvasToWorldPosition(const RectTransform& canvas, const Camera& camera, Vec2 anchoredPosition);

void ApplyTexturePivotToImage(Image& image);
/// Writes "1000", but "1.5K" above that.
void ToText(TextElement& text, int mount);
/// Shows the text in a label that does not wrap, cut short with an ellipsis where even its smallest size would run
/// past the label's width.
void SetTextCutToWidth(Label& label, std::string_view text);

}  // namespace UIUtil

namespace ComUtil {

using UIUtil::CanvasToWorldPosition;
using UIUtil::WorldToCanvasPosition;

/// Cuts the text to `maxCount` UTF-8 bytes and an ellipsis, and further while it takes more than one line.
void SetTextWithEllipsis(Label& label, std::string_view value, int maxCount);

}  // namespace ComUtil

namespace SceneObjectExtend {

void SetLayerRecursively(Node& obj, std::string_view layerName);

}  // namespace SceneObjectExtend
