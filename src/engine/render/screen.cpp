/*
 * Holds the size of the surface and raises `onResized` only when it really changes.
 */
#include "engine/render/screen.h"

namespace Screen {
namespace {

glm::ivec2 size{kDesignWidth, kDesignHeight};

}  // namespace

Event<> onResized;

int Width() { return size.x; }
int Height() { return size.y; }
Vec2 Size() { return size; }

void SetSize(int width, int height) {
  // At least 1 each way: 0 by 0 becomes 1 by 1, so dividing by the size stays possible.
  const glm::ivec2 wanted = glm::max(glm::ivec2(width, height), 1);
  if (wanted == size) return;
  size = wanted;
  onResized.Raise();
}

}  // namespace Screen
