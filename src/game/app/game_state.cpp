/*
 * Keeps the current state, the one before it and a list of those entered, and tells listeners of
 * each change. `SetGameState` updates these in a fixed order around its two events, and the list
 * lets `LastSelfGameState` find the way back to a map of the player's own.
 */
#include "game/app/game_state.h"

#include "base/debug.h"
#include "game/app/game_mgr.h"

std::string_view ToString(GameState state) {
  // In the order of the enum, which a new state must keep. A value beyond the end makes `at`
  // throw.
  static constexpr std::array kNames{
      "Login",       "MainScene",           "ChapterScene", "FightingScene", "VisitOthersBaseCamp",
      "FightDefMap", "VisitOthersFightDef", "Guide"};
  return kNames.at(static_cast<size_t>(state));
}

namespace GameMgr {

Event<GameState, GameState> OnGameStateLeave;
Event<GameState, GameState> OnGameStateEnter;
Event<int, int> Event_MapIndexChange;
Event<> OnLogout;
bool editorTerrain = false;

namespace {

GameState gameState = GameState::Login;
GameState lastGameState = GameState::Login;
std::vector<GameState> stateLinkList;  // the states entered, oldest first
int mapIndex = 0;
LaunchTypeEnum launchType = LaunchTypeEnum::None;

bool IsOwnMap(GameState state) { return state == GameState::MainScene || state == GameState::FightDefMap; }

}  // namespace

GameState GetGameState() { return gameState; }
GameState LastGameState() { return lastGameState; }

void SetGameState(GameState state) {
  Debug::Log(Format("游戏状态离开{0}状态", gameState));
  lastGameState = gameState;
  // Listeners here still get the old state from `GetGameState()`, and the same from
  // `LastGameState()`.
  OnGameStateLeave.Raise(lastGameState, state);
  gameState = state;
  OnGameStateEnter.Raise(lastGameState, state);
  // Entering the same state again adds nothing once the list holds two entries. The new state is
  // added only after both events.
  if (stateLinkList.size() <= 1 || state != lastGameState) stateLinkList.push_back(state);
  Debug::Log(Format("游戏状态进入{0}状态", state));
}

GameState LastSelfGameState() {
  if (stateLinkList.empty()) return GameState::MainScene;
  // Skips the newest entry, the current state: after MainScene, FightDefMap, FightingScene the
  // answer is FightDefMap.
  const auto found = std::find_if(stateLinkList.rbegin() + 1, stateLinkList.rend(), IsOwnMap);
  return found != stateLinkList.rend() ? *found : GameState::MainScene;
}

int MapIndex() { return mapIndex; }

void SetMapIndex(int index) {
  Event_MapIndexChange.Raise(mapIndex, index);
  mapIndex = index;
}

LaunchTypeEnum LaunchType() { return launchType; }
void SetLaunchType(LaunchTypeEnum type) { launchType = type; }

}  // namespace GameMgr
