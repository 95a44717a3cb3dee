// The props that the player holds, by supply kind. No game data grants any, so the game never fills it.
#pragma once

#include <map>

#include "data.pb.h"

namespace PropsModel {

/// Supply kind to count; a kind not held counts as 0.
std::map<data::Variable, int>& PropsDataDic();
int Count(data::Variable kind);

}  // namespace PropsModel
