// The surface that the game is drawn on. Screen points are pixels from its bottom left corner.
#pragma once

#include "base/event.h"
#include "base/geometry.h"

namespace Screen {

/// The size that the game is designed for, and the screen's until a window says otherwise.
inline constexpr int kDesignWidth = 1334;
inline constexpr int kDesignHeight = 750;

int Width();
int Height();
Vec2 Size();

/// Called by whoever owns the window.
void SetSize(int width, int height);
extern Event<> onResized;

}  // namespace Screen
