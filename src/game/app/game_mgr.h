// The root of the client's run: the game state, the ways into each state, and the two connections.
// More of `GameMgr` is in reconnection.h, lifecycle.h, chat_connection.h and scene_mgr.h.
#pragma once

#include <cstdint>
#include <string>

#include "base/event.h"
#include "data.pb.h"
#include "game/app/game_state.h"

class NetMgr;
enum class ChapterType;

namespace GameMgr {

/// Both carry the previous and the new state: one is raised before the change, the other after it.
extern Event<GameState, GameState> OnGameStateLeave;
extern Event<GameState, GameState> OnGameStateEnter;
/// The old and the new index, before the change.
extern Event<int, int> Event_MapIndexChange;
/// At the end of a logout.
extern Event<> OnLogout;

/// True while the player edits the terrain of the defence map. The map manager sets it.
extern bool editorTerrain;

GameState GetGameState();
void SetGameState(GameState state);
/// The state before the last change.
GameState LastGameState();
/// The own map that the player was on before the current state: `MainScene` or `FightDefMap`.
GameState LastSelfGameState();

int MapIndex();
void SetMapIndex(int index);

/// `None` during play.
LaunchTypeEnum LaunchType();
void SetLaunchType(LaunchTypeEnum type);

// Entering a state. Most change it only once the clouds have covered the screen.

void InMainScene();
void InFightDefScene();
void InChapterState(int index, ChapterType type);
void InFriendMainScene();
void InFriendFightDef();
void InPVEFightingScene(int chapterId);
void InSelfFightingScene();
void InPVPFightingScene();
/// Enters the first state after a login.
void LaunchCompleted();

NetMgr& GameNetMgr();
NetMgr& ChatNetMgr();

/// Sets the server's clock, and asks for it again in an hour.
void ResetTime(std::int64_t timestamp, int offset);

/// The app version of the last run.
const std::string& CurrentVersion();
void SetCurrentVersion(std::string version);
/// Also stores it for the next run.
void ResetVersion(std::string version);

data::EquipmentType GetEquipmentType();

void Quit();

}  // namespace GameMgr
