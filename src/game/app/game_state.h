// The top-level states of the client, and the reasons for which the launch sequence runs.
#pragma once

#include <string_view>

/// All states share the scene "Main"; the map manager loads the map that belongs to each.
enum class GameState {
  Login,      ///< The launch sequence is running, and there is no map.
  MainScene,  ///< The player's base camp.
  ChapterScene,
  FightingScene,
  VisitOthersBaseCamp,
  FightDefMap,  ///< The player's defence map.
  VisitOthersFightDef,
  Guide,  ///< Never entered.
};
std::string_view ToString(GameState state);

enum class LaunchTypeEnum { None, NormalLogin, AutoReconnection, ManualReconnection, Logout, RepairData };

/// The map index that goes with each state. A chapter and its battle use the level's id instead.
namespace MapIndexOf {

inline constexpr int kBaseCamp = 0;
inline constexpr int kDefenceMap = -1;
inline constexpr int kVisitedBaseCamp = -2;
inline constexpr int kVisitedDefenceMap = -3;
inline constexpr int kOwnCampBattle = -4;
inline constexpr int kPvpBattle = -5;

}  // namespace MapIndexOf
