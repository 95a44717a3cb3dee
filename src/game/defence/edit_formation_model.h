// The working layout of the defence map's formation editor.
#pragma once

namespace EditFormationModel {

/// Whether the editor is open.
bool StartOperation();
void SaveCacheData();

}  // namespace EditFormationModel
