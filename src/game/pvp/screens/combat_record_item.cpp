/*
 * Fills one row of the combat records and turns taps into events that carry its record. OnAwake
 * wires the buttons once, while RefreshUI swaps record_ each time the row is given another battle.
 * ShowResult paints the shared part, and the palette it returns colours the parts that only this
 * row has.
 */
#include "game/pvp/screens/combat_record_item.h"

#include "framework/math_util.h"
#include "game/pvp/hud/battle_texts.h"
#include "l10n/text_expansion.h"
#include "l10n/time_texts.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(CombatRecordItem)

namespace {

constexpr ResultColours kVictory{CombatRecordItem::Background_Victory, CombatRecordItem::BattleResultBg_Victory,
                                 CombatRecordItem::BattleResultText_Victory, CombatRecordItem::Time_Victory,
                                 CombatRecordItem::Line_Victory};
constexpr ResultColours kDefeat{CombatRecordItem::Background_Defeat, CombatRecordItem::BattleResultBg_Defeat,
                                CombatRecordItem::BattleResultText_Defeat, CombatRecordItem::Time_Defeat,
                                CombatRecordItem::Line_Defeat};

constexpr TextId kReplyText{209000008};
constexpr TextId kRevengeText{209000009};

/// A grey button still answers, with the reason.
void Dress(Image& image, bool available, std::string_view sprite) {
  image.SetSprite(SpriteAtlasUtil::LoadSprite(available ? sprite : "button_grey"));
}

}  // namespace

void CombatRecordItem::OnAwake() {
  TextExpansion::SetText(replyText, kReplyText);
  TextExpansion::SetText(revengeText, kRevengeText);
  // record_ is read when the tap comes, so a reused row reports the battle it shows now. RefreshUI
  // must have run before that.
  replyButton->onClick.Add(this, [this] { Event_OnReplyButtonClick.Raise(*record_); });
  revengeButton->onClick.Add(this, [this] { Event_OnRevengeButtonClick.Raise(*record_); });
  // Passes the Ref itself, so a handler can hold on to the record after the row has moved to
  // another.
  avatar->Event_OnAvatarClick.Add(this, [this] { Event_OnAvatarClick.Raise(record_, avatar->GetNode().Position()); });
}

void CombatRecordItem::RefreshUI(Ref<CombatRecordItemData> record) {
  record_ = record;
  const data::FightHistoryItem& item = record->serverData;
  const data::PlayerData& other = record->OtherPlayer();
  const bool attacked = record->IsAttacker();

  const ResultColours& colours = ShowResult(
      attacked, record->OwnSideWon(), ComUtil::ConverTimestampToTimeString(item.finishtimestamp()), kVictory, kDefeat);
  line->SetColor(ColorUtil::ParseHexString(colours.line));
  destructPercent->SetColor(ColorUtil::ParseHexString(colours.text));
  avatar->ShowAvatar(other.avatarurl(), other.level(), /*clickable=*/true);
  playerName->SetText(other.nickname());
  // Stars and destruction are shown as recorded for attacks and defences alike, unlike the outcome
  // and the trophies, which are taken for the player's own side.
  BattleTexts::ShowStars(starList, item.stars());
  destructPercent->SetText(BattleTexts::Percent(item.destructionrate()));
  trophyCount->SetText(BattleTexts::Trophies(record->OwnTrophyChange()));
  // The record has separate amounts for the two sides: plunder for the player's own attack,
  // plundered for a defence.
  goldCount->SetText(std::to_string(attacked ? item.plunder().plunder() : item.plunder().plundered()));
  CombatUnitItem::ShowAll(combatUnitList, record->battleLineup);

  // Revenge exists only for defences, so the button is hidden on the player's own attacks.
  revengeButton->SetActive(!attacked);
  // A record whose revenge field is set turns the button grey.
  Dress(*revengeImage, !item.revenge(), "button_red");
  // Both conditions are needed: a record of another version, or one marked as a cheat, gets the
  // grey picture.
  Dress(*replyImage, record->HasCurrentVersion() && !item.cheat(), "button_green");
}
