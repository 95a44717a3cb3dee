#include "base/pending.h"

#include "game/app/game_mgr.h"
#include "game/app/start_game.h"

PENDING void StartGame(const StartOptions&) {}

PENDING void GameMgr::InMainScene() {}
PENDING void GameMgr::InFightDefScene() {}
PENDING void GameMgr::InChapterState(int, ChapterType) {}
PENDING void GameMgr::InFriendMainScene() {}
PENDING void GameMgr::InFriendFightDef() {}
PENDING void GameMgr::InPVEFightingScene(int) {}
PENDING void GameMgr::InSelfFightingScene() {}
PENDING void GameMgr::InPVPFightingScene() {}
PENDING NetMgr& GameMgr::GameNetMgr() { throw std::logic_error("There is no connection"); }
PENDING NetMgr& GameMgr::ChatNetMgr() { throw std::logic_error("There is no connection"); }
