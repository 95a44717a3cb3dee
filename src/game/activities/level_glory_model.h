// The rewards for reaching levels.
#pragma once

namespace LevelGloryModel {

int CanReceiveTipCount();

}  // namespace LevelGloryModel
