// The kinds of battle.
#pragma once

enum class BattleType { None, PVE, Debug, Match, Revenge, Display, Fencing, FencingReply, Replay };
