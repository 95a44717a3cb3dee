// The wind of a chapter, which blows small objects across its map.
#pragma once

namespace FlyMapObjectModel {

/// Starts the wind of that level, if it has one.
void ChapterInit(int levelIndex);
void StopTimer();
/// For the developer's menu: ends the wind, and releases one of its objects at the camera.
void DebugUIBuild();

}  // namespace FlyMapObjectModel
