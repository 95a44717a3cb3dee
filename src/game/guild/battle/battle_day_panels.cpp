/*
 * Draws a battle day as two sides of camps and the settlement day as a ranked list of guilds. A
 * click on a camp opens its menu, whose buttons raise events that Connect turns into a log line
 * and a call of a dialog function. Both sides share one chosen camp, so opening a menu closes the
 * one before it. The day shown is held within the season in GuildModel::guildBattleData, and with
 * no season both sides stay hidden. The settlement list is drawn from the model at once and again
 * when the requested ranking arrives.
 */
#include "game/guild/battle/battle_day_panels.h"

#include "base/debug.h"
#include "game/guild/battle/battle_dialogs.h"
#include "game/guild/battle/guild_battle_model.h"
#include "game/guild/guild_model.h"
#include "game/guild/screens/guild_widgets.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildUI_ActivityInterface_BattleDaily_BaseCampItem)
REGISTER_COMPONENT(GuildBattleSideView)
REGISTER_COMPONENT(GuildUI_ActivityInterface_BattleDaily)
REGISTER_COMPONENT(GuildUI_ActivityInterface_SettlementDaily_MemberItem)
REGISTER_COMPONENT(GuildUI_ActivityInterface_SettlementDaily)

void GuildUI_ActivityInterface_BattleDaily_BaseCampItem::OnAwake() {
  itemButton->onClick.Add(this, [this] {
    if (popUpSceneObject->ActiveSelf()) return;
    // Raised before the menu opens, because the panel's handler hides the menu of the camp chosen
    // last. That can be this same camp, clicked again after its menu was closed; in the other
    // order the handler would shut the menu just opened.
    Event_ShowMemberInfo.Raise();
    backPlayButton->SetActive(data_->BeAttack());
    popUpSceneObject->SetActive(true);
  });
  backPlayButton->onClick.Add(this, [this] { Choose("回放", Event_BackPlayButtonClick); });
  scoutButton->onClick.Add(this, [this] { Choose("侦察", Event_ScoutButtonClick); });
  attackButton->onClick.Add(this, [this] { Choose("攻击", Event_AttackButtonClick); });
}

void GuildUI_ActivityInterface_BattleDaily_BaseCampItem::Show(Ref<GuildBattleActivityMemberData> camp) {
  data_ = camp;
  nameText->SetText(camp->name);
  ShowFirst(starArray, camp->star);
}

void GuildUI_ActivityInterface_BattleDaily_BaseCampItem::Choose(std::string_view entry, const Event<>& event) {
  Debug::LogFormat("点击了联盟活动 战斗日 的{0}按钮", entry);
  event.Raise();
  HideMenu();
  Event_HideMemberInfo.Raise();
}

void GuildBattleSideView::Show(const GuildBattleActivityGuildData& side) {
  guildIcon->SetSprite(SpriteAtlasUtil::GetGuildIcon(side.guildIcon));
  guildNameText->SetText(side.guildName);
  starCountText->SetText(std::to_string(side.star));
  starSliderValue->SetFillAmount(side.star / GuildModel::GuildActivityTotalStarCont);
  // The slots are fixed and the members vary: with 10 slots and 7 members the last 3 slots are
  // hidden, and members beyond the last slot are not drawn.
  for (size_t i = 0; i < camps.size(); ++i) {
    camps[i]->SetActive(i < side.memberList.size());
    if (i < side.memberList.size()) camps[i]->Show(side.memberList[i]);
  }
}

void GuildUI_ActivityInterface_BattleDaily::OnAwake() {
  LogOnClick(guildScheduleButton, "公会战 战斗日点击了 公会赛程按钮", OpenGuildBattleSchedule);
  LogOnClick(guildRangeButton, "公会战 战斗日点击了 公会排名按钮", OpenGuildBattleGuildRanking);
  LogOnClick(memberRangeButton, "公会战 战斗日点击了 成员排名按钮", OpenGuildBattleMemberRanking);
  LogOnClick(tipButton, "公会战 战斗日点击了 工会战玩法提示按钮", OpenGuildBattleTip);
  LogOnClick(rightButton, "公会战 战斗日点击了 查看下一天准备日的按钮", [this] { Forward(); });
  LogOnClick(leftButton, "公会战 战斗日点击了 查看前一天比赛记录的按钮", [this] { ShowDay(shownDay_ - 1); });
  for (const auto& side : {selfSide, enemySide}) {
    for (const auto& item : side->camps) Connect(item);
  }
}

void GuildUI_ActivityInterface_BattleDaily::Connect(Handle<GuildUI_ActivityInterface_BattleDaily_BaseCampItem> item) {
  // Builds the handler of one menu button. It keeps the bare pointer, so `line` must be a string
  // literal, and it reads the camp's data at the click, so a slot that has since been given
  // another member reports that one.
  const auto logs = [item](const char* line, void (*then)(const GuildBattleActivityMemberData&) = nullptr) {
    return [item, line, then] {
      Debug::LogFormat(line, item->Data().playerId);
      if (then) then(item->Data());
    };
  };
  item->Event_AttackButtonClick.Add(this, logs("攻击id为{0}的大本营", OpenGuildBattleAttack));
  item->Event_ScoutButtonClick.Add(this, logs("侦察id为{0}的大本营", ScoutGuildBattleCamp));
  item->Event_BackPlayButtonClick.Add(this, logs("回放id为{0}的大本营被攻击记录", ShowGuildBattleAttackOn));
  item->Event_HideMemberInfo.Add(this, &GuildUI_ActivityInterface_BattleDaily::HideMemberInfo);
  item->Event_ShowMemberInfo.Add(this, [this, item] {
    // Stores the new choice and hides the old one's menu in one step; the old handle is empty on
    // the first click.
    if (const auto previous = std::exchange(chosen_, item)) previous->HideMenu();
    ShowMemberInfo(item->Data());
  });
}

void GuildUI_ActivityInterface_BattleDaily::Show() {
  SetActive(true);
  ShowDay(GuildModel::guildBattleData ? GuildModel::guildBattleData->curBattleDay : 0);
}

void GuildUI_ActivityInterface_BattleDaily::ShowDay(int day) {
  HideMemberInfo();
  const auto season = GuildModel::guildBattleData;
  const int today = season ? season->curBattleDay : 0;
  // The lower bound is min(1, today) because std::clamp needs its bounds in order. With today 3,
  // day 0 becomes 1 and day 5 becomes 3; with no season both bounds are 0 and so is the day.
  shownDay_ = std::clamp(day, std::min(1, today), today);
  const bool matched = season && season->SideOf(shownDay_, 1);
  selfSide->SetActive(matched);
  enemySide->SetActive(matched);
  leftButton->SetActive(shownDay_ > 1);
  // On an earlier day the arrow leads towards today; on today it shows only if a guild for the
  // ready page exists.
  rightButton->SetActive(season && (shownDay_ < today || season->ReadyDailyBattleSelfGuild()));
  if (!matched) return;
  selfSide->Show(*season->SideOf(shownDay_, 0));
  enemySide->Show(*season->SideOf(shownDay_, 1));
}

void GuildUI_ActivityInterface_BattleDaily::Forward() {
  const auto season = GuildModel::guildBattleData;
  // With today 3, the arrow on day 2 shows day 3, and on day 3 it raises the event and leaves this
  // panel's day as it is.
  if (season && shownDay_ < season->curBattleDay) return ShowDay(shownDay_ + 1);
  Event_ShowNextReadyDay.Raise();
}

void GuildUI_ActivityInterface_BattleDaily::ShowMemberInfo(const GuildBattleActivityMemberData& camp) {
  memberInfoShowSceneObject->SetActive(true);
  memberNameText->SetText(camp.name);
  destoryText->SetText(Format("{0}%", camp.beDestoryRate));
  ShowFirst(memberStars, camp.star);
}

void GuildUI_ActivityInterface_SettlementDaily::OnAwake() {
  LogOnClick(tipButton, "在结算日点击了 工会战提示按钮", OpenGuildBattleTip);
  LogOnClick(distriButton, "在结算日点击了 工会公会奖励分配按钮", [] {
    // The rank is tested again at the click, since Show set the button's visibility from the rank
    // held at that time.
    if (GuildModel::IsOfficer()) UIMgr::ShowUI<GuildActivityDistributionUICtrl>();
  });
  scrollView->OnNewCell<GuildUI_ActivityInterface_SettlementDaily_MemberItem>(
      [](GuildRankedRow& row) { LogOnClick(row.GetComponent<Button>(), "点击了此联盟成员， 需要弹出按钮框"); });
}

void GuildUI_ActivityInterface_SettlementDaily::OnUpdate() {
  ShowCountdown(*timerText, GuildModel::GuildActivityInNextStateTimer);
}

void GuildUI_ActivityInterface_SettlementDaily::Show() {
  SetActive(true);
  distriButton->SetActive(GuildModel::IsOfficer());
  Fill();
  GuildModel::RequestGuildBattleRank(Guarded(this, [this] { Fill(); }));
}

void GuildUI_ActivityInterface_SettlementDaily_MemberItem::SetData(
    const GuildBattleSettlementDailyGuildRankedData& guild) {
  // The last argument keeps the own-row background off for every guild, the player's included.
  Show(guild.guildRanked, guild.guildName, ToText(guild.trophyCount), ToText(guild.destroyCount), false);
  guildIcon->SetSprite(SpriteAtlasUtil::GetGuildIcon(guild.guildIcon));
  guildGoldText->SetText(ToText(guild.guildGlodCount));
  rankedUpSceneObject->SetActive(guild.isUp);
  rankedDownSceneObject->SetActive(guild.isDown);
}

void GuildUI_ActivityInterface_SettlementDaily::Fill() {
  using Row = GuildUI_ActivityInterface_SettlementDaily_MemberItem;
  scrollView->Fill<Row>(GuildModel::settlementDailyGuildRankedDatas,
                        [](Row& row, const auto& guild) { row.SetData(guild); });
}
