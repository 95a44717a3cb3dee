// The numbers that designers tune: ConstValue(GameConst::kFriendLimit). The names are in game_constants.def.
#pragma once

enum class GameConst {
#define CONSTANT(name, id) name = id,
#include "tables/game_constants.def"
};

/// The value in the constant table now. Throws, naming the id, when the table lacks the row.
int ConstValue(GameConst constant);
