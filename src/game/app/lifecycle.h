// Going to the background, coming back and quitting; saving every local cache; handing in the log files.
#pragma once

namespace GameMgr {

/// False while a data repair deletes the local data.
inline bool CanSaveData = true;

void OnApplicationPause(bool paused);
void OnApplicationQuit();

/// Writes every feature's local cache. Does nothing during a repair, or while a map loads.
void SaveAllData();
/// In one second.
void RestartTheGame();
/// Blocks until every file has been tried.
void UploadLog();

}  // namespace GameMgr
