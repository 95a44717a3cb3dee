// Where things are drawn: render layers, sorting layers, and the depths of widgets over the map.
#pragma once

#include <string_view>

namespace ComUtil {

// Render layers, by which cameras and queries choose nodes.

inline constexpr char L_MAP_LAND[] = "Land";
inline constexpr char L_UI[] = "UI";
inline constexpr char L_MAP_OBJECT[] = "MapObject";
inline constexpr char L_UI_INGAME[] = "UIInGame";
inline constexpr char L_CLOUD[] = "Cloud";
inline constexpr char L_SpriteUI[] = "SpriteUI";
inline constexpr char L_GuideUI[] = "GuideUI";
inline constexpr char L_FightingMapObject[] = "FightingMapObject";
inline constexpr char L_FightingUI[] = "FightingUI";
inline constexpr char L_HideInScene[] = "HideInScene";

// Sorting layers, from the back to the front.

inline constexpr char SL_SEA[] = "Sea";
inline constexpr char SL_RAND[] = "Sand";
inline constexpr char SL_GRASS[] = "Grass";
inline constexpr char SL_DECORATION[] = "Decoration";
inline constexpr char SL_SHADOW[] = "Shadow";
inline constexpr char SL_OBJECT[] = "Object";
inline constexpr char SL_OBJECT_MASK[] = "ObjectMask";
inline constexpr char SL_OBJECT_EFFECT[] = "ObjectEffect";
inline constexpr char SL_SEAL_LOCK[] = "SealLock";
inline constexpr char SL_ObjectCanvas[] = "ObjectCanvas";
inline constexpr char SL_FLOATIONG[] = "Floating";
inline constexpr char SL_FLOATING_EFFECT[] = "FloatingEffect";
inline constexpr char SL_FloatingCanvas[] = "FloatingCanvas";
inline constexpr char SL_UI[] = "UI";
inline constexpr char SL_UIObject[] = "UIObject";
inline constexpr char SL_Guide[] = "NoviceGuide";
inline constexpr char SL_Tip[] = "UITip";
inline constexpr char SL_UIEFFECT[] = "UIEffect";
inline constexpr char SL_Quit[] = "Quit";

/// Gives the renderer that order. `Framework::Initialize` does so.
void OrderSortingLayers();
/// The sorting layer just in front of that one; the front one, or a name not in the order, is its own.
std::string_view NextSortingLayer(std::string_view layer);

}  // namespace ComUtil

/// The kinds of widgets that are drawn in front of map entities, from the back to the front.
enum class EntityAndTipZDepthDelta {
  Vuzi_Z_DepthDelta = 1,
  Vuzi_Tip_Z_DepthDelta,
  Collection_Tip_Z_DepthDelta,
  Purification_Tip_Z_DepthDelta,
  Unlock_SealLock_Tip_Z_DepthDelta,
  Aron_Collection_Tip_Z_DepthDelta,
  Monster_Z_DepthDelta,
  TrophyBall_Z_DepthDelta,
  Vuzi_Expression_Z_DepthDelta,
  Click_PopUp_Tip,
};

namespace ComUtil {

/// The z of a widget of that kind.
constexpr float GetEntityAndTipZDepthDelta(EntityAndTipZDepthDelta type) {
  constexpr float kStep = 0.1f;
  constexpr float kLeast = 4;
  return -(static_cast<float>(type) * kStep + kLeast);
}

}  // namespace ComUtil
