/*
 * Keeps the shop's goods, buys them from the server and tracks the donation figures held on the
 * client. The goods are built from the tables by GuildShopListIniit, which has to run before
 * GuildShopDatas has anything to give. A purchase goes out as a request, and its reply grants the
 * reward, shows it and then tells the caller; setters store first and raise their event
 * afterwards.
 */
#include "game/guild/guild_shop.h"

#include "base/debug.h"
#include "framework/com_util/constants.h"
#include "game/common/com_util/rewards.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/guild/guild_model.h"
#include "game/guild/guild_replies.h"
#include "game/tasks/task_mgr.h"
#include "schema/member_name.h"
#include "schema/sorted_map.h"
#include "tables/table_data_mgr.h"

namespace GuildModel {
namespace {

constexpr int kBoughtEvent = 11721;

std::vector<GuildShopData> guildShopList;
int donateValue = 0;

// Lists the three kinds of reward one after another, each sorted by id, because a protobuf map has
// no fixed order. Materials {3: 4, 1: 9} come out as (1, 9), (3, 4) after the other two kinds. An
// id found in two kinds is listed twice.
std::vector<Article> ArticlesOf(const data::RewardData& reward) {
  std::vector<Article> articles;
  const auto append = [&articles](const auto& counts) {
    for (const auto& [id, count] : Schema::SortedByKey(counts)) {
      articles.push_back({static_cast<int>(id), static_cast<int>(count)});
    }
  };
  append(reward.floating().list());
  append(reward.blindbox());
  append(reward.materialmap());
  return articles;
}

void GuildShopBuyItemCallback(const network::CommonRewardResponse& reply, const std::function<void(bool)>& action) {
  ComUtil::ReceiveServerReward(reply.reward());
  std::vector<Article> articles = ArticlesOf(reply.reward());
  for (const Article& article : articles) GameAnalysisMgr::GameAnalysisMethod(kBoughtEvent, article.id);
  UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(articles);
  action(true);
}

}  // namespace

const std::vector<GuildShopData>& GuildShopDatas() { return guildShopList; }

void GuildShopListIniit() {
  // Emptied first, so that a repeated call does not double the goods. References to earlier
  // entries do not survive it.
  guildShopList.clear();
  for (const auto& row : TableDataMgr::GetAllGuildShopTableData()) {
    guildShopList.push_back({row, ObjectInfo(row->buyItem->id)});
  }
}

// The action is called without a test on success and on refusal alike, so it must not be empty.
void SendGuildShopBuyItemEvent(int shopId, int spendCount, std::function<void(bool)> action) {
  network::GuildShopBuyItemEvent event;
  event.set_shopid(shopId);
  event.set_spendcount(spendCount);
  const auto onReply =
      OnReply<network::CommonRewardResponse>([action](const auto& reply) { GuildShopBuyItemCallback(reply, action); });
  GameMgr::GameNetMgr().Send(
      cmd::GuildShopBuyItem, event,
      Logged("请求购买联盟商店物品服务器反馈错误 Code : {0} - {1}", onReply.OnError([action](int) { action(false); })),
      "购买联盟商店物品");
}

void SetGuildGoldText(Label& label, int price, Color color) {
  label.SetText(std::to_string(price));
  // An exact match is enough: with 100 in hand a price of 100 keeps the given colour and 101 does
  // not.
  label.SetColor(GuildGold() >= price ? color : ComUtil::InsufficientSuppliesColor);
}

int DonateValue() { return donateValue; }

void SetDonateValue(int value) {
  donateValue = value;
  Event_DonateValueChange.Raise(value);
}

// Gives the shared entries themselves, so a caller's changes to counts and times last as long as
// the program runs.
std::map<int, GuildDonateData>& DonateDataDict() {
  static std::map<int, GuildDonateData> entries{{data::VariableMoney, {.itemId = data::VariableMoney}},
                                                {data::VariableDiamond, {.itemId = data::VariableDiamond}}};
  return entries;
}

void SendGuildDonateEvent(data::Variable supply) {
  // Donated money alone advances the task; diamonds are just logged.
  if (supply == data::VariableMoney) TaskMgr::UpdateTask(TaskType::Guild_Donate_Gold, 1);
  Debug::LogFormat("用户捐献了联盟物资{0}", Schema::MemberName(supply));
}

// Call it only while there is a guild, since it writes straight into the record.
void AddGuildExp(int exp) {
  guildData->exp += exp;
  Event_GuildExpChanged.Raise();
}

}  // namespace GuildModel
