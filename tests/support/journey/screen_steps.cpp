/*
 * Screen helpers for journey scripts, built on Player's taps and waits and on direct reads of the
 * scene and the game's managers. Those that tap run frames, so the game moves on while they work;
 * IsShown and Speak run none themselves. FollowTheNewDefence chains its waits, each of which makes
 * the next read meaningful.
 */
#include "support/journey/screen_steps.h"

#include "base/strings.h"
#include "engine/canvas/button.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/text/input_field.h"
#include "engine/text/label.h"
#include "game/app/game_mgr.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/view/map_object.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/table_data_mgr.h"

// Searches all scene roots for a part of a label's text, and passes over labels that are not
// running.
bool IsShown(std::string_view text) {
  for (const Handle<Node>& root : Scene::Roots()) {
    for (const Handle<Label>& label : root->GetComponentsInChildren<Label>()) {
      if (label->IsRunning() && Strings::Contains(label->Text(), text)) return true;
    }
  }
  return false;
}

void Speak(int language) {
  L10Mgr::SetCurrentLanguage(TableDataMgr::GetSingleLanguageTableData(language));
  TextExpansion::ChangeTextLanguage();
}

void ChooseAnotherLanguage(Player& player) {
  player.Tap("languageSettingButton");
  player.RunFor(700ms);
  // A row that cannot be pressed is skipped. The loop ends with the first tap, since that runs
  // frames in which the list may change.
  for (const auto& row : player.Find("kDScrollView")->GetComponentsInChildren<Button>()) {
    if (!row->Interactable()) continue;
    player.Tap(row->GetNode());
    break;
  }
  player.Tap("ChooseCountryUI/confirmButton");
  player.RunFor(700ms);
}

// The tap comes first because Type sends its text to the input feed and names no field.
void FillIn(Player& player, std::string_view field, std::string text) {
  player.Tap(field);
  player.Find(field)->GetComponent<InputField>()->SetText("");
  player.Type(std::move(text));
}

Loan<MapObject> FollowTheNewDefence(Player& player, const std::string& shot) {
  // Gives an empty handle while the HUD is missing or its menu inactive, so it serves both as a
  // wait condition and as the way to the building.
  const auto menu = [] {
    const Handle<DefensiveSceneUICtrl> hud = UIMgr::GetUI<DefensiveSceneUICtrl>();
    return hud && hud->view->semicircleComponentUI->GetNode().ActiveInHierarchy() ? hud->view->semicircleComponentUI
                                                                                  : Handle<SemicircleComponentUI>();
  };
  player.WaitUntil([&] { return player.CanTap("DefenItemUnlockUI/goRepairButton"); });
  player.RunFor(1s);  // the buttons answer once the light behind the building plays
  player.Shot(shot);
  player.Tap("DefenItemUnlockUI/goRepairButton");
  player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
  // The camera must have come to rest, or the screen position checked below would be that of a
  // passing moment.
  player.WaitUntil([&] { return menu() && !ScreenGestureTool::IsCameraMoving(); }, 10s);
  player.RunFor(1s);
  player.Shot(shot + "_shown");
  const Loan<MapObject> building = menu()->Subject();
  EXPECT_TRUE(building && building->IsPurified());
  const Vec2 onScreen{ScreenGestureTool::MapCamera()->WorldToScreenPoint(building->GetNode().Position())};
  EXPECT_TRUE((Rect{{0, 0}, {Screen::Width(), Screen::Height()}}).Contains(onScreen)) << "the building is out of view";
  return building;
}
