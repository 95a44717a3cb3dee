/*
 * Stores a map's camera view as a row of text, the position (1.5, 2.5, -3.5) becoming
 * "1.5_2.5_-3.5".
 */
#include "storage/cache_rows.h"

#include <fmt/format.h>

void SqliteMgr_SceneVideoCamera::SaveChapterCamera(int mapIndex, Vec3 position, float orthographicSize) {
  ReplaceInto(MakeRef<SceneVideoCamera>(SceneVideoCamera{
      .sceneIndex = mapIndex,
      .postion = fmt::format("{}_{}_{}", position.x, position.y, position.z),
      .cameraScale = fmt::format("{}", orthographicSize),
  }));
}
