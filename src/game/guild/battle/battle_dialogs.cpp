/*
 * Fills the windows behind the day panels' buttons and holds the checks that come before an
 * attack. The Open functions are the way in: some show a window directly, others send a request
 * and open it in the reply. The windows read the season, the rankings and the player's own camp
 * from GuildModel. The distribution window also writes its choices there, and keeps its own copy
 * of the members to match them by index. An attack runs through a chain of requests, and its
 * outcome is read from the season fetched at the end.
 */
#include "game/guild/battle/battle_dialogs.h"

#include "base/debug.h"
#include "game/account/player_model.h"
#include "game/guild/battle/guild_battle_model.h"
#include "game/guild/battle/sign_up_screens.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_replies.h"
#include "game/guild/guild_ui_ctrl.h"
#include "game/hud/player_widgets.h"
#include "game/pvp/battle_model.h"
#include "l10n/text_expansion.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(GuildBattleScheduleUI_Item)
REGISTER_COMPONENT(GuildBattleScheduleView)
REGISTER_COMPONENT(GuildBattleScheduleUICtrl)
REGISTER_COMPONENT(GuildBattleMemberRankedUI_Item)
REGISTER_COMPONENT(GuildBattleMemberRankedView)
REGISTER_COMPONENT(GuildBattleMemberRankedUICtrl)
REGISTER_COMPONENT(GuildBattleGuildRankedUI_Item)
REGISTER_COMPONENT(GuildBattleGuildRankedView)
REGISTER_COMPONENT(GuildBattleGuildRankedUICtrl)
REGISTER_COMPONENT(GuildActivityDistributionUI_Item)
REGISTER_COMPONENT(GuildActivityDistributionView)
REGISTER_COMPONENT(GuildActivityDistributionUICtrl)
REGISTER_COMPONENT(GuildActivityGuildBattleAttackConfirmView)
REGISTER_COMPONENT(GuildActivityGuildBattleAttackConfirmUICtrl)

namespace {

/// What a label shows whose number the season does not give: an attack costs nothing.
constexpr TextId kUnannouncedText{1000};
constexpr TextId kNotAFighterText{214000336}, kAttackedTodayText{214000337}, kCampTakenText{214000338};
constexpr TextId kScoutedText{214000339}, kNobodyChosenText{214000340}, kRewardedText{214000341};
constexpr TextId kOwnCampText{214000342}, kDayOverText{214000343}, kAttackResultText{214000344};
constexpr TextId kAttackedByText{214000346}, kUnderAttackText{290900001};

template <class Standing>
void ShowStanding(GuildRankedRow& row, int place, const std::string& name, const Standing& standing, bool own) {
  // Trophies 12 and destruction 85 become "x12" and "85%"; any record with these two counts will
  // do.
  row.Show(place, name, Format("x{0}", standing.trophyCount), Format("{0}%", standing.destroyCount), own);
}

void ShowSide(int guildIcon, const std::string& guildName, int trophyCount, Image& icon, Label& name, Label& trophies) {
  icon.SetSprite(SpriteAtlasUtil::GetGuildIcon(guildIcon));
  name.SetText(guildName);
  trophies.SetText(std::to_string(trophyCount));
}

/// As the server judged it.
void ShowAttackResult(int targetId) {
  // Runs after the season was requested anew, so it looks the target up again. If there is no
  // opponent now, or the target is not in its list, no tip appears.
  const auto season = GuildModel::guildBattleData;
  const auto enemy = season ? season->CurBattleGuild() : nullptr;
  if (!enemy) return;
  for (const auto& camp : enemy->memberList) {
    if (camp->playerId == targetId) GuildModel::ShowTip(kAttackResultText, camp->star, camp->beDestoryRate);
  }
}

}  // namespace

void GuildBattleScheduleUI_Item::Show(const GuildBattleScheduleData& match) {
  ShowSide(match.selfGuildIcon, match.selfGuildName, match.selfTrophyCount, *selfGuildIconImage, *selfGuildNameText,
           *selfGuildTrophyCountText);
  ShowSide(match.enemyGuildIcon, match.enemyGuildName, match.enemyTrophyCount, *enemyGuildIconImage,
           *enemyGuildNameText, *enemyGuildTrophyCountText);
  // Exactly one background is on. A win counts first; a match without one shows as failed if it
  // was fought and as not fought otherwise.
  winBGSceneObject->SetActive(match.isWin);
  failerBGSceneObject->SetActive(!match.isWin && match.isAlreadyBattle);
  didNotWarBGSceneObject->SetActive(!match.isWin && !match.isAlreadyBattle);
}

void GuildBattleScheduleUICtrl::OnCreate() {
  for (int day = 1; day <= std::ssize(view->tabs); ++day) {
    // Turning a tab off is ignored, so a change of tab draws only the day that was turned on.
    view->tabs[day - 1]->onValueChanged.Add(this, [this, day](bool on) {
      if (on) ShowDay(day);
    });
  }
}

void GuildBattleScheduleUICtrl::OnShow() {
  // Cleared without notice so that no handler redraws a day; ShowDay then turns on the tab of the
  // current day.
  for (const auto& tab : view->tabs) tab->SetIsOnWithoutNotify(false);
  if (GuildModel::guildBattleData) ShowDay(GuildModel::guildBattleData->curBattleDay);
}

// The lookup adds an empty list for a day without matches, so such a day draws no rows. The
// reference is good only until ShowSchedule replaces the map.
const std::vector<GuildBattleScheduleData>& GuildBattleScheduleUICtrl::schedultDatas() { return dict[showDay_]; }

void GuildBattleScheduleUICtrl::ShowDay(int day) {
  // A day without a tab changes nothing: on a season's day 0 the list and showDay_ stay as they
  // were.
  if (day < 1 || day > std::ssize(view->tabs)) return;
  showDay_ = day;
  view->tabs[day - 1]->SetIsOnWithoutNotify(true);
  view->kDScrollView->Fill<GuildBattleScheduleUI_Item>(
      schedultDatas(), [](GuildBattleScheduleUI_Item& row, const auto& match) { row.Show(match); });
}

void GuildBattleScheduleUICtrl::ShowSchedule(GuildBattleScheduleDays days) {
  dict = std::move(days);
  // The day was picked before the matches came, so the same day is drawn again with them; day 1
  // stands in if none was picked.
  ShowDay(showDay_ > 0 ? showDay_ : 1);
}

void GuildBattleMemberRankedUI_Item::SetData(const GuildBattleMemberRankedData& member) {
  ShowStanding(*this, member.index, member.name, member, member.playerId == PlayerModel::AccountData().userId);
  avatarComponent->GetComponent<KDAvatarComponent>()->ShowAvatar(member.head, member.level, false);
}

void GuildBattleMemberRankedUICtrl::OnShow() {
  view->kDScrollView->Fill<GuildBattleMemberRankedUI_Item>(
      GuildModel::guildBattleMemberRankedDatas,
      [](GuildBattleMemberRankedUI_Item& row, const auto& member) { row.SetData(member); });
}

void GuildBattleGuildRankedUI_Item::SetData(const GuildBattleGuildRankedData& guild) {
  ShowStanding(*this, guild.index, guild.name, guild, guild.guildId == GuildModel::GuildId);
  guildIcon->SetSprite(SpriteAtlasUtil::GetGuildIcon(guild.guildIcon));
}

void GuildBattleGuildRankedUICtrl::OnShow(std::vector<GuildBattleGuildRankedData> guilds) {
  view->kDScrollView->Fill<GuildBattleGuildRankedUI_Item>(
      std::move(guilds), [](GuildBattleGuildRankedUI_Item& row, const auto& guild) { row.SetData(guild); });
}

void GuildActivityDistributionUI_Item::OnAwake() {
  for (const char* name : {"choiceButton", "cancelButton"}) {
    // Both buttons get the same handler, since the choice is simply turned over. The index is read
    // at the click, so it is that of the row which the cell shows then.
    GetNode().FindDescendant(name)->GetComponent<Button>()->onClick.Add(
        this, [this] { Event_SelectDistributionReward.Raise(Index()); });
  }
}

void GuildActivityDistributionUICtrl::OnCreate() {
  view->confirmButton->onClick.Add(this, [this] {
    Debug::Log("确认奖励分配");
    Confirm();
  });
  view->kDScrollView->OnNewCell<GuildActivityDistributionUI_Item>([this](GuildActivityDistributionUI_Item& cell) {
    cell.Event_SelectDistributionReward.Add(this, [this](int index) {
      auto& rows = GuildModel::guildBattleDistributionRewardDatas;
      // The rows live in the model and can be rebuilt there, so the index is checked against their
      // present number.
      if (index < 0 || index >= std::ssize(rows)) return;
      rows[index].distributionReward = !rows[index].distributionReward;
      Fill();
    });
  });
}

/// A row for each member's score line, in the member ranking's order.
void GuildActivityDistributionUICtrl::OnShow() {
  // The copy and the rows are built together, so index i means the same member in both; Fill and
  // Confirm depend on that. Clearing the rows also drops the choices of an earlier opening.
  members_ = GuildModel::guildBattleMemberRankedDatas;
  GuildModel::guildBattleDistributionRewardDatas.clear();
  for (const auto& member : members_) {
    GuildModel::guildBattleDistributionRewardDatas.push_back({{.guildRanked = member.index,
                                                               .guildName = member.name,
                                                               .trophyCount = member.trophyCount,
                                                               .destroyCount = member.destroyCount}});
  }
  Fill();
}

void GuildActivityDistributionUICtrl::Fill() {
  view->kDScrollView->Fill<GuildRankedRow>(
      GuildModel::guildBattleDistributionRewardDatas, [this](GuildRankedRow& row, const auto& entry) {
        // The background that marks the player's own row in the rankings marks the chosen rows
        // here.
        ShowStanding(row, entry.guildRanked, entry.guildName, entry, entry.distributionReward);
        // Either button turns the choice over; each shows where it does what it says.
        row.GetNode().FindDescendant("choiceButton")->SetActive(!entry.distributionReward);
        row.GetNode().FindDescendant("cancelButton")->SetActive(entry.distributionReward);
        // Uses the checked lookup, which throws if the model ever holds more rows than the copy
        // has members.
        const auto& member = members_.at(row.Index());
        row.avatarComponent->GetComponent<KDAvatarComponent>()->ShowAvatar(member.head, member.level, false);
      });
}

void GuildActivityDistributionUICtrl::Confirm() {
  std::vector<int> chosen;
  const auto& rows = GuildModel::guildBattleDistributionRewardDatas;
  // Pairs rows with members by index: members 11, 12 and 13 with rows 0 and 2 chosen give 11 and
  // 13. Stopping at the shorter list keeps both lookups in range.
  for (size_t i = 0; i < rows.size() && i < members_.size(); ++i) {
    if (rows[i].distributionReward) chosen.push_back(members_[i].playerId);
  }
  if (chosen.empty()) return GuildModel::ShowTip(kNobodyChosenText);
  // The dialog closes only in the reply, so until then the choices stay on the screen.
  GuildModel::RequestAllotReward(chosen, Guarded(this, [this] {
                                   GuildModel::ShowTip(kRewardedText);
                                   Close();
                                 }));
}

void GuildActivityDistributionUICtrl::OnHide() { Debug::Log("关闭奖励分配UI"); }

void GuildActivityGuildBattleAttackConfirmUICtrl::OnCreate() {
  TextExpansion::SetText(view->actionPointCostText, kUnannouncedText);
  view->attackButton->onClick.Add(this, [this] {
    Debug::LogFormat("玩家确认过自身被捐献阵容，并攻击 Id 为 {0} 的玩家", targetId_);
    // The server judges an attack whose report names no result.
    GuildModel::RequestAttack(targetId_, Guarded(this, [this] {
                                // Each request waits for the reply to the one before: first the
                                // attack, then its result, then the season that carries the
                                // judgement.
                                GuildModel::RequestAttackResult(Guarded(this, [this] {
                                  Close();
                                  // The window has just been closed, so this reply takes the
                                  // target by value and does not touch the window. The reply's
                                  // flag is ignored: the tip is tried and the event raised either
                                  // way.
                                  GuildModel::RequestGetGuildBattleData([target = targetId_](bool) {
                                    ShowAttackResult(target);
                                    GuildModel::Event_GuildBattleActivityStateChange.Raise();
                                  });
                                }));
                              }));
  });
}

void GuildActivityGuildBattleAttackConfirmUICtrl::OnShow(int targetId) {
  targetId_ = targetId;
  const auto camp = GuildModel::guildBattleMemberData;
  // Without a camp of his own the player sees no monsters and no slots. With 2 loans and room for
  // 3, two cells and three slot images are on, as far as the layout has them.
  const std::vector<int> monsters = camp ? camp->donateList.Values() : std::vector<int>();
  for (size_t i = 0; i < view->itemComponents.size(); ++i) {
    const Handle<MapObjectItemComponent>& cell = view->itemComponents[i];
    i < monsters.size() ? ShowMonster(*cell, monsters[i]) : cell->SetActive(false);
  }
  ShowFirst(view->canDonateImages, camp ? camp->canBeDonateCount : 0);
}

void OpenGuildBattleTip() { UIMgr::ShowUI<GuildActivityTipUICtrl>(); }

void OpenGuildBattleSchedule() {
  GuildModel::RequestMatchSchedule(
      [](GuildBattleScheduleDays days) { UIMgr::ShowUI<GuildBattleScheduleUICtrl>()->ShowSchedule(std::move(days)); });
}

void OpenGuildBattleGuildRanking() {
  // The list is read in the reply, not at the click, so the window opens with what the model holds
  // by then.
  GuildModel::RequestGuildBattleRank(
      [] { UIMgr::ShowUI<GuildBattleGuildRankedUICtrl>(GuildModel::guildBattleGuildRankedDatas); });
}

// Sends no request: the window draws the member ranking that the model already has.
void OpenGuildBattleMemberRanking() { UIMgr::ShowUI<GuildBattleMemberRankedUICtrl>(); }

void OpenGuildBattleDefence() {
  const GameState state = GameMgr::GetGameState();
  // In any other state the button does nothing. On the defence map only the guild screen is
  // hidden; from the main scene the map is entered as well, unless the player is under attack.
  if (state != GameState::FightDefMap && state != GameState::MainScene) return;
  if (state == GameState::MainScene && BattleModel::BeAttacking()) return GuildModel::ShowTip(kUnderAttackText);
  UIMgr::HideUI<GuildUICtrl>();
  // The guild hall stands on the defence map, so the screen is mostly opened there already.
  if (state == GameState::MainScene) GameMgr::InFightDefScene();
}

void OpenGuildBattleAttack(const GuildBattleActivityMemberData& camp) {
  const auto season = GuildModel::guildBattleData;
  const auto enemy = season ? season->CurBattleGuild() : nullptr;
  const int self = PlayerModel::AccountData().userId;
  const auto own = GuildModel::guildBattleMemberData;
  // Must come first: the checks below use the season and its opponent without testing them again.
  if (!enemy || !own) return GuildModel::ShowTip(kNotAFighterText);
  const auto holds = [&camp](const auto& side) {
    return std::ranges::count(side->memberList, camp.playerId, [](const auto& member) { return member->playerId; });
  };
  // Tested before the opponent's list, where a camp of the player's own side is missing too and
  // would get the tip that the day is over.
  if (holds(season->CurBattleSelfGuild())) return GuildModel::ShowTip(kOwnCampText);
  // The panel can show earlier days, so the camp may belong to an opponent who is not today's.
  if (!holds(enemy)) return GuildModel::ShowTip(kDayOverText);
  // The player's attack is recorded on the camp that he attacked, so the whole opposing side is
  // searched. A player who returns to that camp gets this tip rather than the one that the camp is
  // taken.
  if (std::ranges::any_of(enemy->memberList,
                          [self](const auto& member) { return member->beAttackedPlayerId == self; })) {
    return GuildModel::ShowTip(kAttackedTodayText);
  }
  if (camp.BeAttack()) return GuildModel::ShowTip(kCampTakenText);
  UIMgr::ShowUI<GuildActivityGuildBattleAttackConfirmUICtrl>(camp.playerId);
}

void ScoutGuildBattleCamp(const GuildBattleActivityMemberData& camp) {
  // What scouting finds is what the season tells of the camp: the loans that defend it with its owner.
  GuildModel::RequestInvestigation(camp.playerId, [name = camp.name, loans = camp.donateList.size()] {
    GuildModel::ShowTip(kScoutedText, name, loans);
  });
}

void ShowGuildBattleAttackOn(const GuildBattleActivityMemberData& camp) {
  GuildModel::ShowTip(kAttackedByText, camp.beAttackedPlayerName, camp.star, camp.beDestoryRate);
}
