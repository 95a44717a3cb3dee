/*
 * Shows the player's guild's camps in the match being prepared, and the two pages for lent
 * monsters. A click on a camp opens its menu; from there the panel opens the page for withdrawing
 * loans if the camp is the player's own, and the page for lending if it is an ally's. Both pages
 * keep the camp they were given and send their requests through the model. Drawing only reads the
 * record, so Show has to be called again after a new one arrives.
 */
#include "game/guild/battle/ready_day_panel.h"

#include "base/debug.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/guild/battle/battle_dialogs.h"
#include "game/guild/battle/guild_battle_model.h"
#include "game/map/land/resident_queries.h"

REGISTER_COMPONENT(GuildUI_ActivityInterface_ReadyDaily_BeDonateItem)
REGISTER_COMPONENT(GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItem)
REGISTER_COMPONENT(GuildUI_ActivityInterface_ReadyDaily_Donate)
REGISTER_COMPONENT(GuildUI_ActivityInterface_ReadyDaily_BeDonate)
REGISTER_COMPONENT(GuildUI_ActivityInterface_ReadyDaily_Item_BaseCamp)
REGISTER_COMPONENT(GuildUI_ActivityInterface_ReadyDaily)

namespace {

constexpr int kLendEvent = 11719;

// Slots and loans are matched by position. Slots beyond the last loan are passed on too, so that
// they can clear themselves.
void ShowLoans(const GuildLoanSlots& slots, const GuildBattleActivityMemberData& camp) {
  for (int position = 0; position < std::ssize(slots); ++position) slots[position]->Show(camp, position);
}

/// Whether the player has lent it to any camp of the match that is being prepared.
bool IsLent(int monsterId) {
  // Needs a season record, which is there whenever a camp has been handed to a page. All camps are
  // searched, because a monster lent to one ally must appear as taken for every other.
  const auto side = GuildModel::guildBattleData->ReadyDailyBattleSelfGuild();
  return side && std::ranges::any_of(side->memberList, [monsterId](const auto& camp) {
           return camp->donateList.ValueOr(PlayerModel::AccountData().userId) == monsterId;
         });
}

}  // namespace

void GuildUI_ActivityInterface_ReadyDaily_BeDonateItem::OnAwake() {
  // The button goes away with the first click, so that a second cannot send the withdrawal again
  // while the first is on its way. It comes back with the next Show that finds a loan here.
  deleteButton->onClick.Add(this, [this] {
    Debug::Log("删除此栏位捐助生物");
    Event_DeleteButtonClick.Raise();
    deleteButton->SetActive(false);
  });
}

void GuildUI_ActivityInterface_ReadyDaily_BeDonateItem::Show(const GuildBattleActivityMemberData& camp, int position) {
  // A slot past the last loan has lender 0 and so no monster. With one loan and room for one,
  // position 0 shows the monster in its frame, while position 1 is hidden.
  lender_ = position < std::ssize(camp.donateList) ? camp.donateList.Keys()[position] : 0;
  const int monsterId = camp.donateList.ValueOr(lender_);
  kuangImage->SetActive(position < camp.canBeDonateCount);
  // A place that the camp does not accept and no loan fills takes no room, so that those shown stand centred.
  SetActive(position < camp.canBeDonateCount || monsterId > 0);
  // Both loan pages use this slot, but only the page of the player's own camp listens for the
  // deletion. The listener must therefore be added before Show, or the button stays hidden.
  deleteButton->SetActive(monsterId > 0 && !Event_DeleteButtonClick.Empty());
  monsterId > 0 ? ShowMonster(*itemComponent, monsterId) : HideMonster();
}

void GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItem::OnAwake() {
  // The mask marks a monster as lent and also blocks the click. It is set at once, not with the
  // reply, so that a quick second click lends nothing twice.
  selectButton->onClick.Add(this, [this] {
    if (maskSceneObject->ActiveSelf()) return;
    Event_SelectMonster.Raise(itemComponent->GetObjectInfo().Id);
    maskSceneObject->SetActive(true);
  });
}

void GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItem::Show(
    const GuildUI_ActivityInterface_ReadyDaily_Donate_MyMonsterItemData& data) {
  ShowMonster(*itemComponent, data.id);
  // Set in both cases, as the cell may still wear the mask of an earlier click.
  maskSceneObject->SetActive(data.alreadyDonate);
}

void GuildUI_ActivityInterface_ReadyDaily_Donate::OnAwake() {
  backButton->onClick.Add(this, &GuildUI_ActivityInterface_ReadyDaily_Donate::Hide);
  // The listener is added when a cell is made, not when it is filled; otherwise each filling would
  // add one more, and a click would lend several times.
  kDScroll->OnNewCell<Cell>(
      [this](Cell& cell) { cell.Event_SelectMonster.Add(this, &GuildUI_ActivityInterface_ReadyDaily_Donate::Lend); });
}

void GuildUI_ActivityInterface_ReadyDaily_Donate::Show(Ref<GuildBattleActivityMemberData> camp) {
  data_ = camp;
  SetActive(true);
  ShowLoans(donateList, *camp);
  // Rebuilt at each opening, so that loans made since the last one are masked.
  canDonateMonsterList.clear();
  for (const int monsterId : MapMgr::GetMonsterListByMonsterLevel(camp->canBeDonateMonsterLevel)) {
    canDonateMonsterList.push_back({.alreadyDonate = IsLent(monsterId), .id = monsterId});
  }
  kDScroll->Fill<Cell>(canDonateMonsterList, [](Cell& cell, const auto& row) { cell.Show(row); });
}

void GuildUI_ActivityInterface_ReadyDaily_Donate::Lend(int monsterId) {
  // Counted before the request goes out, so refused loans are in the figures too.
  GameAnalysisMgr::GameAnalysisMethod(kLendEvent, monsterId);
  // By the time this action runs, the model has entered the loan in the camp, so the page only has
  // to close. After a refusal it stays open.
  GuildModel::RequestAssistMember(data_->playerId, monsterId, Guarded(this, [this, monsterId] {
                                    Debug::LogFormat("选中捐给玩家的古兽{0}", monsterId);
                                    Hide();
                                  }));
}

void GuildUI_ActivityInterface_ReadyDaily_BeDonate::OnAwake() {
  backButton->onClick.Add(this, &GuildUI_ActivityInterface_ReadyDaily_BeDonate::Hide);
  // The event does not say which slot was clicked, so each listener carries its own.
  for (const auto& slot : beDonateList) slot->Event_DeleteButtonClick.Add(this, [this, slot] { Withdraw(slot); });
}

void GuildUI_ActivityInterface_ReadyDaily_BeDonate::Show(Ref<GuildBattleActivityMemberData> camp) {
  data_ = camp;
  SetActive(true);
  ShowLoans(beDonateList, *camp);
}

void GuildUI_ActivityInterface_ReadyDaily_BeDonate::Withdraw(
    Handle<GuildUI_ActivityInterface_ReadyDaily_BeDonateItem> slot) {
  Debug::LogFormat("将 第{0}个 的生物删除掉", slot->index);
  // The server finds the loan by its lender, and expects the slot's number in place of a monster.
  GuildModel::RequestDeleteAssist(slot->Lender(), slot->index, [slot, camp = data_, lender = slot->Lender()] {
    if (slot) slot->HideMonster();
    camp->donateList.erase(lender);
  });
}

void GuildUI_ActivityInterface_ReadyDaily_Item_BaseCamp::OnAwake() {
  // The order matters: on the event the panel closes the menus of all camps, this one included,
  // and only then does this one open. The other way round it would close again at once.
  itemButton->onClick.Add(this, [this] {
    if (popUpSceneObject->ActiveSelf()) return;
    Event_ItemBeClick.Raise();
    popUpSceneObject->SetActive(true);
  });
  scoutButton->onClick.Add(this, [this] {
    HideMenu();
    Event_ScoutButtonClick.Raise();
  });
  donateButton->onClick.Add(this, &GuildUI_ActivityInterface_ReadyDaily_Item_BaseCamp::Donate);
}

void GuildUI_ActivityInterface_ReadyDaily_Item_BaseCamp::Show(Ref<GuildBattleActivityMemberData> camp) {
  data_ = camp;
  nameText->SetText(Format("{0}.{1}", camp->index, camp->name));
  // The hint stands as long as the camp has room: with one place it shows at no loans and goes at
  // the first.
  canDonateTipSceneObject->SetActive(!camp->GiveFull());
}

void GuildUI_ActivityInterface_ReadyDaily_Item_BaseCamp::Donate() {
  Debug::Log("捐助指定大本营");
  HideMenu();
  // Asked again at the click, since the hint reflects only the moment of the last Show.
  if (data_->GiveFull()) return Debug::Log("此玩家不需要再捐献了");
  Debug::Log("打开捐献页");
  Event_DonateButtonClick.Raise();
}

void GuildUI_ActivityInterface_ReadyDaily::OnAwake() {
  LogOnClick(tipButton, "打开工会战提示页", OpenGuildBattleTip);
  LogOnClick(guildScheduleButton, "打开公会赛程列表", OpenGuildBattleSchedule);
  LogOnClick(guildRangeButton, "打开公会排名列表", OpenGuildBattleGuildRanking);
  LogOnClick(memberRangeButton, "打开成员排名列表", OpenGuildBattleMemberRanking);
  LogOnClick(editorButton, "进入编辑公会战防御阵容场景", OpenGuildBattleDefence);
  LogOnClick(rightButton, "查看后一天的公会战记录");
  LogOnClick(leftButton, "查看前一天的公会战记录", [this] { Event_ShowBattleDay.Raise(); });
  for (const auto& item : ourMemberBaseCampList) {
    // The camp is read from the item at the click, so these listeners, added once, follow whatever
    // camp the item shows by then.
    item->Event_DonateButtonClick.Add(this, [this, item] { OpenLoans(item->Data()); });
    item->Event_ScoutButtonClick.Add(this, [item] {
      Debug::Log("侦察指定大本营");
      ScoutGuildBattleCamp(*item->Data());
    });
    item->Event_ItemBeClick.Add(this, [this] {
      for (const auto& other : ourMemberBaseCampList) other->HideMenu();
    });
  }
}

void GuildUI_ActivityInterface_ReadyDaily::Show() {
  SetActive(true);
  // An open loan page would still hold a camp of the former record, so both close before the camps
  // are drawn again.
  readyDialyDonate->Hide();
  readyDialyBeDonate->Hide();
  const auto season = GuildModel::guildBattleData;
  // Only the match being prepared is shown here; the days before it are on the battle-day page.
  leftButton->SetActive(season && season->curBattleDay > 0);
  rightButton->SetActive(false);
  const auto side = season ? season->ReadyDailyBattleSelfGuild() : nullptr;
  // Goes over the places of the panel, not the members: with 10 members and 15 places the last
  // five are hidden, and without a match all are.
  for (size_t i = 0; i < ourMemberBaseCampList.size(); ++i) {
    const bool used = side && i < side->memberList.size();
    ourMemberBaseCampList[i]->SetActive(used);
    if (used) ourMemberBaseCampList[i]->Show(side->memberList[i]);
  }
}

// Nobody lends to himself: the player's own camp leads to the loans received, any other to the
// choice of a monster to lend.
void GuildUI_ActivityInterface_ReadyDaily::OpenLoans(const Ref<GuildBattleActivityMemberData>& camp) {
  if (camp->playerId == PlayerModel::AccountData().userId) {
    Debug::Log("打开自己的被捐献页面");
    readyDialyBeDonate->Show(camp);
  } else {
    Debug::Log("打开给别人捐献的页面");
    readyDialyDonate->Show(camp);
  }
}
