// Which kind of map the manager is running.
#pragma once

#include "game/app/game_mgr.h"

namespace MapMgr {

inline bool InBaseCamp() { return GameMgr::GetGameState() == GameState::MainScene; }
inline bool OnDefenceMap() { return GameMgr::GetGameState() == GameState::FightDefMap; }
inline bool InChapter() { return GameMgr::GetGameState() == GameState::ChapterScene; }

}  // namespace MapMgr
