// How often each package has been bought in its period.

#include "framework/timer_mgr.h"
#include "game/account/purchase/purchase_model.h"
#include "game/app/game_mgr.h"
#include "game/map/land/seal_locks.h"
#include "net/net_mgr.h"
#include "tables/purchase_terms.h"
#include "tables/table_data_mgr.h"

namespace {

// A stored count holds only while its refreshtime equals the end of the running day, week or month
// exactly, so one kept from an earlier period fails the comparison. Other kinds have no period
// here and always pass.
bool IsOfCurrentPeriod(const data::PurchaseItem& counter, const PurchaseTableData& row) {
  switch (row.type) {
    case PurchaseKind::kDailyPackage:
      return counter.refreshtime() == TimerMgr::EndOfDayTimestampSecond();
    case PurchaseKind::kWeeklyPackage:
      return counter.refreshtime() == TimerMgr::EndOfWeekTimestampSecond();
    case PurchaseKind::kMonthlyPackage:
      return counter.refreshtime() == TimerMgr::EndOfMonthTimestampSecond();
    default:
      return true;
  }
}

void OnPurchaseData(const recharge::GetPurchaseDataResponse& reply) {
  MapMgr::isPayPalyer = reply.totalrecharge() > 0;
  std::vector<data::PurchaseItem> counters;
  for (const auto& row : TableDataMgr::GetAllPurchaseTableData()) {
    // Every table row gets a counter, even without a current entry in the reply; its buycount is
    // then simply not set. If several entries match, the last one wins.
    data::PurchaseItem& counter = counters.emplace_back();
    counter.set_purchaseid(row->id);
    for (const data::PurchaseItem& stored : reply.list()) {
      if (stored.purchaseid() == counter.purchaseid() && IsOfCurrentPeriod(stored, *row)) {
        counter.set_buycount(stored.buycount());
      }
    }
  }
  // Raised last, so that listeners already find isPayPalyer up to date.
  PurchaseModel::Event_GetNewPurchaseData.Raise(counters);
}

}  // namespace

void PurchaseModel::PurchaseGetData() {
  GameMgr::GameNetMgr().Send(cmd::PurchaseGetData, OnReply<recharge::GetPurchaseDataResponse>(OnPurchaseData),
                             "获取充值数据");
}
