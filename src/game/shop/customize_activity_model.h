// The gift packages that the server makes for this player: held until the player's online time reaches their end,
// sold for a currency or through the store, and counted for the gift centre's badge until they are looked at.
#pragma once

#include <vector>

#include "base/event.h"
#include "base/ordered_map.h"
#include "base/ref.h"
#include "data.pb.h"
#include "game/shop/gift_ui_model.h"
#include "network.pb.h"

struct ActivityTemplateTableData;

/// One held package. Kept in memory only.
struct CustomizeActivitySqliteData {
  data::CustomPackageItem customPackageItem;
  Ref<const ActivityTemplateTableData> tableData;
  int remainTimer = 0;
  Event<const data::CustomPackageItem&> Event_CustomizeActivityTimerOver;

  int CustomizeActivityType() const;
  /// 0 once the timer has closed.
  float RemainTime() const;
};

namespace CustomizeActivityModel {

/// The number of unseen keys.
inline Event<int> Event_RefreshRedDot;
/// A package came or went, or a store purchase of one completed.
inline Event<> Event_CustomizeActivityDataChange;

/// By `onlyId`, in the order of arrival.
const OrderedMap<uint32_t, Ref<CustomizeActivitySqliteData>>& DataDic();
/// Seen keys, stored for the account: a package's kind + its `onlyId` × 1000.
inline std::vector<int> cacheRedDotList;
/// The packages that have not been looked at.
inline std::vector<int> redDotList;
int KeyOf(int activityType, int onlyId);
/// Stores the seen keys for the account.
void SaveSeenKeys();

void AddOneActivityPackage(const data::CustomPackageItem& package);
void RemoveActivityCustomPackage(const Ref<CustomizeActivitySqliteData>& record);
void BuyOneCustomPackage(const Ref<CustomizeActivitySqliteData>& record);
void BuyOneCustomPackage(uint32_t onlyId);
std::string GetActivityName(int activityType, int level);
void Event_OnGetActivityDataHandler(GiftType type, std::vector<Ref<GiftActivityData>>& entries);
std::vector<Ref<CustomizeActivitySqliteData>> GetActivityList();
int GetNumberofActiveActivity();
void Server_CreateCustomPackageHandler(const network::CreateCustomPackageResponse& push);

}  // namespace CustomizeActivityModel
