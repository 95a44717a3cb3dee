// The guild's shop, and the donations and experience that only the client knows of.
#pragma once

#include <map>

#include "base/color.h"
#include "base/event.h"
#include "base/ref.h"
#include "data.pb.h"
#include "game/common/object_info.h"

class Label;
struct GuildShopTableData;

/// A good; none has a purchase limit.
struct GuildShopData {
  Ref<const GuildShopTableData> shopTableData;
  ObjectInfo tableData;
};

struct GuildDonateData {
  int itemId = 0;
  int curDonateCount = 0;
  std::int64_t nextRefreshTime = 0;  ///< Server seconds; 0 until it is set.
};

namespace GuildModel {

inline Event<int> Event_DonateValueChange;
inline Event<> Event_GuildExpChanged;
inline Event<> Event_GuildLevelChanged;

const std::vector<GuildShopData>& GuildShopDatas();
void GuildShopListIniit();
/// Grants and shows the goods; taking the price is left to the action, which runs after any reply.
void SendGuildShopBuyItemEvent(int shopId, int spendCount, std::function<void(bool bought)> action);
/// In `color` if the guild currency covers the price.
void SetGuildGoldText(Label& label, int price, Color color);

/// The player's contribution.
int DonateValue();
void SetDonateValue(int value);
/// By supply.
std::map<int, GuildDonateData>& DonateDataDict();
/// Counts for the tasks; the server is not told.
void SendGuildDonateEvent(data::Variable supply);
void AddGuildExp(int exp);

}  // namespace GuildModel
