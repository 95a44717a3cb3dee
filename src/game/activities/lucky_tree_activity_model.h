// The activity of the lucky tree.
#pragma once

namespace LuckyTreeActivityModel {

void UpdateLuckyTreeActivity();

}  // namespace LuckyTreeActivityModel
