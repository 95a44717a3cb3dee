// The kinds of battle.
#pragma once

enum class BattleType {
  None,
  PVE,  ///< A fight level.
  Debug,
  Match,
  Revenge,
  Display,  ///< A defence map that is only looked at.
  Fencing,  ///< A friendly match.
  FencingReply,
  Replay,
};

constexpr bool IsReplay(BattleType type) { return type == BattleType::Replay || type == BattleType::FencingReply; }
