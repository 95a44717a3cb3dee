// The companion's numbers: its name, its meals and the action points that they bring, its emotions and its gifts.
#pragma once

#include <vector>

#include "base/event.h"
#include "base/point.h"
#include "game/companion/vuzi_eat_data.h"
#include "game/companion/vuzi_emotion_data.h"

namespace VuziModel {

inline constexpr int VUZIID = 601901;
inline constexpr int VUZIHOUSEID = 602101;
inline constexpr int kActionPointsFullText = 206000031;

inline Event<> Event_VuziEatingProgressRefresh;
inline Event<> Event_ActionPointRecieve;
inline Event<> Event_VuziNameChanged;
inline Event<> Event_VuziNameShowChanged;

/// The own companion comes first.
const std::vector<Ref<VuziEatData>>& VuziList();
/// Empty before the login.
Ref<VuziEatData> SelfVuziData();
std::string SelfVuziName();
Ref<VuziEatData> AddOneVuziData(int onlyId, bool isSelf);

/// Books and reports the meal of the object that stood on that cell.
void AddVuziFeedProgressValue(VuziEatData& record, int foodId, Point cell);
/// Hands over as many stored points as the player has room for, and sends the companion home. Their icon flies from
/// that place on the map.
void RequestReceiveVuziOutput(VuziEatData& record, Vec3 from);

/// The current visit may still roll for the gift.
inline bool CanGetAp = false;
/// Rolls for the action points that the companion brings home from a visit.
void CheckVisitOtherGetAP();

/// Whether the own companion shows its name on the map. It is not saved.
bool IsShowVuziName();
void RequestVuziNameShowStateChanged(bool shown);
void RequestUpdateVuziName(const std::string& name);

const std::vector<Ref<VuziEmotionData>>& VuziEmotionDataList();
/// A random unlocked emotion, or none.
Ref<VuziEmotionData> GetVuziExpressionSprite();

}  // namespace VuziModel
