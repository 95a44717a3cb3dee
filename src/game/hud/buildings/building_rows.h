// What the panels and the menu of the defence map look up about a building.
#pragma once

#include "game/map/model/map_fwd.h"
#include "l10n/text_id.h"
#include "tables/article.h"

namespace Buildings {

inline constexpr TextId kTopLevelText{213000090};
/// Steps of the repair tutorial.
inline constexpr int kTapRuinStep = 13010;
inline constexpr int kTapRepairStep = 13020;

/// The id of the highest level of a tower, wall, trap or headquarters; 0 for anything else.
int TopLevelId(const MapObjectGameData& building);
Article RepairCost(const MapObjectGameData& ruin);
bool IsAtRepairStep(int step);
/// A text whose two arguments, the object's name and its level, form a link to that object.
std::string TextWithLink(TextId text, int objectId);

}  // namespace Buildings
