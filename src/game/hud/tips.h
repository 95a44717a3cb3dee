// Short messages to the player.
#pragma once

#include <string>
#include "base/geometry.h"
#include "base/handle.h"
#include "tables/article.h"

class MapObject;

namespace AnimMgr {
/// A toast over all screens.
void ShowThirdLevelTip(const std::string& text);
/// In the companion's speech bubble.
void ShowVuziTip(const std::string& text, bool withButton);

/// Floats up from the object.
void ShowChapterGoldLimitTip(Handle<MapObject> mapObject, const std::string& text);
/// Flies the gain from a place on the map to its counter.
void AddRewardDataAnimation(Article gain, Vec3 position);
/// A copy flies, and the object shows when it lands.
void PlayTipFlyAnimation(Handle<MapObject> mapObject, Vec3 startPos, Vec3 endPos);
void ShowLevelUpTip(int oldLevel, int newLevel);
/// Takes away every toast and level-up show.
void ClearAnimMgr_KP();

}  // namespace AnimMgr
