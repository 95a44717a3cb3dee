/*
 * Shows the level and the share of experience gathered; it follows no change until the first
 * `Refresh`, which subscribes that same method to both events.
 */
#include "game/hud/widgets/exp_component_bar.h"

#include "game/account/player_model.h"
#include "game/hud/hud_util.h"
#include "sound/sound_mgr.h"
#include "tables/rows/player.h"

REGISTER_COMPONENT(ExpComponentBar)

void ExpComponentBar::Refresh() {
  PlayerGameData& player = PlayerModel::GameData();
  player.Event_OnLevelChanged.Add(this, &ExpComponentBar::Refresh);
  player.Event_OnExpChanged.Add(this, &ExpComponentBar::Refresh);

  const int needExp = player.CurrentLevelTableData()->needExp;
  expCount->SetText(std::to_string(player.Level()));
  // With 30 of 100 it reads 30/100; a level that needs 0 leaves the text empty.
  expText->SetText(needExp > 0 ? Format("{0}/{1}", player.Exp(), needExp) : "");
  slider->SetValue(Hud::Share(player.Exp(), needExp));
}

void ExpComponentBar::PlayEffect(const TipFlyMessage&) {
  PopIcon();
  SoundMgr::PlayGameVioce(Sounds::kStone);
  Sparkle(tipButton->GetNode());
}
