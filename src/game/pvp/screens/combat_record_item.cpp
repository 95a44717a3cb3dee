#include "game/pvp/screens/combat_record_item.h"

#include "game/pvp/hud/battle_texts.h"
#include "l10n/time_texts.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(CombatRecordItem)

namespace {

/// A grey button still answers, with the reason.
void Dress(Button& button, bool available, std::string_view sprite) {
  button.GetImage()->SetSprite(SpriteAtlasUtil::LoadSprite(available ? sprite : "button_grey"));
}

}  // namespace

void CombatRecordItem::OnAwake() {
  replyButton->onClick.Add(this, [this] { Event_OnReplyButtonClick.Raise(*record_); });
  revengeButton->onClick.Add(this, [this] { Event_OnRevengeButtonClick.Raise(*record_); });
  avatar->Event_OnAvatarClick.Add(this, [this] { Event_OnAvatarClick.Raise(record_, avatar->GetNode().Position()); });
}

void CombatRecordItem::RefreshUI(Ref<CombatRecordItemData> record) {
  record_ = record;
  const data::FightHistoryItem& item = record->serverData;
  const data::PlayerData& other = record->OtherPlayer();
  const bool attacked = record->IsAttacker();

  ShowResult(attacked, record->OwnTrophyChange(), ComUtil::ConverTimestampToTimeString(item.finishtimestamp()));
  avatar->ShowAvatar(other.avatarurl(), other.level(), /*clickable=*/true);
  playerName->SetText(other.nickname());
  BattleTexts::ShowStars(starList, item.stars());
  destructPercent->SetText(BattleTexts::Percent(item.destructionrate()));
  trophyCount->SetText(BattleTexts::Trophies(record->OwnTrophyChange()));
  goldCount->SetText(std::to_string(attacked ? item.plunder().plunder() : item.plunder().plundered()));
  CombatUnitItem::ShowAll(combatUnitList, record->battleLineup);

  revengeButton->SetActive(!attacked);
  Dress(*revengeButton, !item.revenge(), "button_red");
  Dress(*replyButton, record->HasCurrentVersion() && !item.cheat(), "button_green");
}
