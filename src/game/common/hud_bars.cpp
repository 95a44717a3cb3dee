/*
 * Picks the HUD widget that fits the current game state from the handles that the HUDs have
 * stored. The getters share a rule: the defence map uses its own bar if there is one, and
 * otherwise the main one. Chapter bars and blind boxes are exceptions without a fallback.
 */
#include "game/common/hud_bars.h"

#include "engine/render/camera.h"
#include "engine/scene/node.h"
#include "game/app/game_mgr.h"
#include "game/hud/supply_bars.h"
#include "game/hud/widgets/blind_box_generate_components.h"
#include "game/hud/widgets/exp_component_bar.h"
#include "game/hud/widgets/pre_collect_gold_bar_component.h"
#include "game/map/input/screen_gesture_tool.h"

namespace ComUtil {
namespace {

bool In(GameState state) { return GameMgr::GetGameState() == state; }

// An empty defence handle counts as no bar, so on the defence map the main bar takes its place. In
// other states the defence bar is ignored even if it is set.
template <class Bar>
Handle<Bar> OnDefenceMapOrMain(const Handle<Bar>& defence, const Handle<Bar>& main) {
  return In(GameState::FightDefMap) && defence ? defence : main;
}

}  // namespace

Handle<ExpComponentBar> ExpBar() { return OnDefenceMapOrMain(expBarInFightDefMapSceneUI, expBarInMainUI); }

Handle<GoldBarComponent> GoldBar() {
  // Returned even if empty, unlike the fighting scene's bar below, which gives way to the main
  // bar.
  if (In(GameState::ChapterScene)) return goldBarInChapterSceneUI;
  if (In(GameState::FightingScene) && goldBarInFightingSceneUI) return goldBarInFightingSceneUI;
  return OnDefenceMapOrMain(goldBarInFightDefMapSceneUI, goldBarInMainUI);
}

Handle<DiamondBarComponent> DiamondBar() {
  if (In(GameState::ChapterScene)) return diamondBarInChapterSceneUI;
  return OnDefenceMapOrMain(diamondBarfightDefMapSceneUI, diamondBarInMainUI);
}

Handle<PreCollectGoldBarComponent> PreCollectGoldBar() {
  return OnDefenceMapOrMain(preCollectGoldBarInfightDefMapSceneUI, preCollectGoldBarInMainUI);
}

Handle<::BlindBoxGenerateComponents> BlindBoxGenerateComponents() {
  return In(GameState::FightDefMap) ? fightDefMapBlindBoxGenerateComponents : baseCampBlindBoxGenerateComponents;
}

// Needs a map camera to exist, since nothing here checks for one.
Vec3 CameraPostion() { return ScreenGestureTool::MapCamera()->GetNode().Position(); }

}  // namespace ComUtil
