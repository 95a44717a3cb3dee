#include "game/guild/battle/battle_dialogs.h"

#include "base/debug.h"
#include "game/account/player_model.h"
#include "game/guild/battle/guild_battle_model.h"
#include "game/guild/guild_model.h"
#include "game/hud/player_widgets.h"
#include "l10n/text_expansion.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildBattleScheduleUI_Item)
REGISTER_COMPONENT(GuildBattleScheduleUICtrl)
REGISTER_COMPONENT(GuildBattleMemberRankedUICtrl)
REGISTER_COMPONENT(GuildBattleGuildRankedUICtrl)
REGISTER_COMPONENT(GuildActivityDistributionUI_Item)
REGISTER_COMPONENT(GuildActivityDistributionUICtrl)
REGISTER_COMPONENT(GuildActivityGuildBattleAttackConfirmUICtrl)

namespace {

/// What a label shows whose number the season does not yet give.
constexpr TextId kUnannouncedText{1000};

template <class Standing>
void ShowStanding(GuildRankedRow& row, int place, const std::string& name, const Standing& standing, bool own) {
  row.Show(place, name, Format("x{0}", standing.trophyCount), Format("{0}%", standing.destroyCount), own);
}

void ShowSide(const GuildBattleScheduleData::Side& side, Image& icon, Label& name, Label& trophies) {
  icon.SetSprite(SpriteAtlasUtil::GetGuildIcon(side.guildIcon));
  name.SetText(side.guildName);
  trophies.SetText(std::to_string(side.trophyCount));
}

}  // namespace

void GuildBattleScheduleUI_Item::Show(const GuildBattleScheduleData& match) {
  ShowSide(match.self, *selfGuildIconImage, *selfGuildNameText, *selfGuildTrophyCountText);
  ShowSide(match.enemy, *enemyGuildIconImage, *enemyGuildNameText, *enemyGuildTrophyCountText);
  winBGSceneObject->SetActive(match.isWin);
  failerBGSceneObject->SetActive(!match.isWin && match.isAlreadyBattle);
  didNotWarBGSceneObject->SetActive(!match.isWin && !match.isAlreadyBattle);
}

void GuildBattleScheduleUICtrl::OnCreate() {
  for (int day = 1; day <= std::ssize(tabs); ++day) {
    tabs[day - 1]->onValueChanged.Add(this, [this, day](bool on) {
      if (on) ShowDay(day);
    });
  }
}

void GuildBattleScheduleUICtrl::OnShow() {
  for (const auto& tab : tabs) tab->SetIsOnWithoutNotify(false);
  if (GuildModel::guildBattleData) ShowDay(GuildModel::guildBattleData->curBattleDay);
}

void GuildBattleScheduleUICtrl::ShowDay(int day) {
  if (day < 1 || day > std::ssize(tabs)) return;
  tabs[day - 1]->SetIsOnWithoutNotify(true);
  kDScrollView->Fill<GuildBattleScheduleUI_Item>(
      dict[day], [](GuildBattleScheduleUI_Item& row, const auto& match) { row.Show(match); });
}

void GuildBattleMemberRankedUICtrl::OnShow() {
  kDScrollView->Fill<GuildRankedRow>(
      GuildModel::guildBattleMemberRankedDatas, [](GuildRankedRow& row, const auto& member) {
        ShowStanding(row, member.index, member.name, member, member.playerId == PlayerModel::AccountData().userId);
        row.avatar->GetComponent<KDAvatarComponent>()->ShowAvatar(member.head, member.level, false);
      });
}

void GuildBattleGuildRankedUICtrl::OnShow(std::vector<GuildBattleGuildRankedData> guilds) {
  kDScrollView->Fill<GuildRankedRow>(std::move(guilds), [](GuildRankedRow& row, const auto& guild) {
    ShowStanding(row, guild.index, guild.name, guild, guild.guildId == GuildModel::GuildId);
    row.guildIcon->SetSprite(SpriteAtlasUtil::GetGuildIcon(guild.guildIcon));
  });
}

void GuildActivityDistributionUI_Item::OnAwake() {
  for (const char* name : {"choiceButton", "cancelButton"}) {
    GetNode().FindDescendant(name)->GetComponent<Button>()->onClick.Add(
        this, [this] { Event_SelectDistributionReward.Raise(Index()); });
  }
}

void GuildActivityDistributionUICtrl::OnShow() {
  kDScrollView->Fill<GuildRankedRow>(
      GuildModel::guildBattleDistributionRewardDatas, [](GuildRankedRow& row, const auto& entry) {
        ShowStanding(row, entry.guildRanked, entry.guildName, entry, entry.distributionReward);
        row.guildIcon->SetSprite(SpriteAtlasUtil::GetGuildIcon(entry.guildIcon));
      });
}

void GuildActivityDistributionUICtrl::OnHide() { Debug::Log("关闭奖励分配UI"); }

void GuildActivityGuildBattleAttackConfirmUICtrl::OnCreate() {
  // No season reaches its battle days, so nothing prices an attack yet.
  TextExpansion::SetText(actionPointCostText, kUnannouncedText);
  attackButton->onClick.Add(
      this, [this] { Debug::LogFormat("玩家确认过自身被捐献阵容，并攻击 Id 为 {0} 的玩家", targetId_); });
}

void GuildActivityGuildBattleAttackConfirmUICtrl::OnShow(int targetId) {
  targetId_ = targetId;
  const auto camp = GuildModel::guildBattleMemberData;
  const std::vector<int> monsters = camp ? camp->donateList.Values() : std::vector<int>();
  for (size_t i = 0; i < itemComponents.size(); ++i) {
    i < monsters.size() ? ShowMonster(*itemComponents[i], monsters[i]) : itemComponents[i]->SetActive(false);
  }
  ShowFirst(canDonateImages, camp ? camp->canBeDonateCount : 0);
}
