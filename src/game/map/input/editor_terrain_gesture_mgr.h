// While the player edits the terrain, a touch turns an empty, cured cell from grass to water or back.
#pragma once

namespace EditorTerrainGestureMgr {

void Connect();

}  // namespace EditorTerrainGestureMgr
