/*
 * Keeps the list of goods sold by the defence map's shop building and carries out their purchase.
 * Login data fills the list, with lock and sold-out flags worked out from the keep's level and the
 * counts bought. A purchase first finds map cells for all its units, then settles how the price is
 * paid, then places the units and sends the request. Supplies and counts change only when the
 * reply comes, which also sorts the list, raises Event_RefreshItemUI and runs the caller's
 * callback.
 */
#include "game/shop/shop_building_model.h"

#include "base/debug.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/defence/building_upgrades.h"
#include "game/defence/fight_def_map_model.h"
#include "game/hud/insufficient_supplies_ui_ctrl.h"
#include "game/hud/tips.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/placement.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/shop/shop_building_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "net/net_mgr.h"
#include "tables/table_data_mgr.h"
#include "ui/ui_mgr.h"

namespace ShopBuildingModel {
namespace {

constexpr int kFirstRow = 101;
constexpr int kKeepId = 400101;
constexpr TextId kNoRoomText{201000021};
constexpr int kDiamondsForGoldEvent = 12204, kBoughtEvent = 12203;
constexpr float kAnswerWait = 0.1f;

std::vector<Ref<ShopBuildingData>> dataList;

// Reaching the level is enough: with 5 required, level 4 is locked and level 5 is not.
bool Locked(const DefensiveShopTableData& row, int keepLevel) { return keepLevel < RequiredLevel(row); }

void OnBaseCampLevelUp(int level) {
  for (const auto& goods : dataList) goods->isLock = Locked(*goods->defensiveShopTableData, level);
}

/// Runs the callback once: at the end of the purchase, or when the shortfall dialog goes without an answer.
struct Attempt {
  std::function<void()> callback;
  bool settled = false;
  void Settle() {
    if (settled) return;
    settled = true;
    if (callback) callback();
  }
};

}  // namespace

const std::vector<Ref<ShopBuildingData>>& DataList() { return dataList; }

int RequiredLevel(const DefensiveShopTableData& row) {
  const auto keep = TableDataMgr::TryGetSingleMapObjectTableData(row.houseLevel);
  // A houseLevel without a table row counts as level 0, so it locks nothing.
  return keep ? keep->level : 0;
}

void LoadGameDataFromServer(const network::GetLoginDataResponse& serverData) {
  dataList.clear();
  const auto& mapping = serverData.defensive().buildingmapping();
  const int keepLevel = mapping.contains(kKeepId) ? static_cast<int>(mapping.at(kKeepId).currentlevel()) : 0;
  const int rows = static_cast<int>(TableDataMgr::GetAllDefensiveShopTableData().size());
  for (int i = 0; i < rows; ++i) {
    // Ids are asked for in sequence from 101, as many as the table has rows: 8 rows read 101 to
    // 108. The ids must therefore run without gaps; one that is not found is logged and skipped.
    const auto row = TableDataMgr::TryGetSingleDefensiveShopTableData(kFirstRow + i);
    if (!row) {
      Debug::LogError(Format("DefensiveShop 表缺少第 {0} 行", kFirstRow + i));
      continue;
    }
    dataList.push_back(
        MakeRef<ShopBuildingData>(ShopBuildingData{.defensiveShopTableData = row, .isLock = Locked(*row, keepLevel)}));
  }
  if (serverData.defensive().has_shop()) {
    for (const auto& [id, count] : serverData.defensive().shop().purchasedata()) {
      for (const auto& goods : dataList) {
        if (std::cmp_not_equal(goods->defensiveShopTableData->id, id)) continue;
        goods->remainingCount = static_cast<int>(count);
        // Goods bought 3 times with a buyLimit of 3 leave 0, which is below 1, so they are sold
        // out.
        goods->isSellOut = goods->defensiveShopTableData->buyLimit - goods->remainingCount < 1;
      }
    }
  }
  SortList();
}

void SortList() {
  std::vector<Ref<ShopBuildingData>> sorted;
  // The three tests do not overlap and cover every case, so no goods are lost or doubled. Goods
  // both locked and sold out go with the locked.
  for (const auto& goods : dataList) {
    if (!goods->isLock && !goods->isSellOut) sorted.push_back(goods);
  }
  for (const auto& goods : dataList) {
    if (goods->isLock) sorted.push_back(goods);
  }
  for (const auto& goods : dataList) {
    if (!goods->isLock && goods->isSellOut) sorted.push_back(goods);
  }
  dataList = std::move(sorted);
}

void CheckCanBuy(const ShopBuildingItem& cell, std::function<void()> callback) {
  const Ref<ShopBuildingData> goods = cell.Data();
  if (!goods || goods->isLock || goods->isSellOut) return;
  const DefensiveShopTableData& row = *goods->defensiveShopTableData;
  const auto objectRow = TableDataMgr::GetSingleMapObjectTableData(row.objectId->id);

  // Each unit's whole footprint is kept free of the next unit's search, so that no two share a cell.
  std::vector<Point> cells;
  PlacementOptions options;
  for (int unit = 0; unit < row.objectId->count; ++unit) {
    const Point centre = MapMgr::GetPointByWorld(Vec3(ScreenGestureTool::MapCameraPos(), 0));
    const auto place = MapMgr::GetCanBePlaceGrids(centre, *objectRow, options);
    if (!place || place->empty()) {
      // One unit without room ends the whole purchase. Nothing has been placed or sent at this
      // point, so there is nothing to undo.
      if (callback) callback();
      AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kNoRoomText));
      return;
    }
    cells.push_back(place->front());
    options.ignored.insert(options.ignored.end(), place->begin(), place->end());
  }

  const auto currency = static_cast<data::Variable>(row.currency);
  if (ComUtil::AreSuppliesSufficient(currency, row.price)) {
    return Server_GetShopBuildingMessage(goods, row.price, 0, cells, std::move(callback));
  }
  const auto attempt = std::make_shared<Attempt>(Attempt{.callback = std::move(callback)});
  ComUtil::TryingToDoSomethingMayBeInsufficient(
      currency, row.price, [attempt, goods, cells, price = row.price](bool enough, int shortfall, int diamonds) {
        // Set before anything else, so that the timer started when the dialog hides finds the
        // attempt settled and leaves the callback to this handler or to the reply.
        attempt->settled = true;
        if (!enough) {
          if (attempt->callback) attempt->callback();
          return;
        }
        GameAnalysisMgr::GameAnalysisMethod(kDiamondsForGoldEvent, diamonds);
        // Only the part the player has is paid in the goods' currency: a price of 500 with a
        // shortfall of 200 sends 300, plus the diamonds.
        Server_GetShopBuildingMessage(goods, price - shortfall, diamonds, cells, attempt->callback);
      });
  // Closing the dialog answers nothing; the attempt then ends as well.
  const auto listener = std::make_shared<ListenerId>();
  *listener = UIMgr::Event_UIHide.Add([attempt, listener](UIBase& screen) {
    if (!dynamic_cast<InsufficientSuppliesUICtrl*>(&screen)) return;
    // One dialog ends one attempt, so the listener goes. Its id sits behind a shared pointer
    // because Add returns it only after this handler has been built.
    UIMgr::Event_UIHide.Remove(*listener);
    // The dialog hides before it answers, so the answer is awaited a moment.
    TimerMgr::StartOneTimerWithSecond(kAnswerWait, [attempt] { attempt->Settle(); }, true);
  });
}

void Server_GetShopBuildingMessage(const Ref<ShopBuildingData>& goods, int spendCount, int diamonds,
                                   const std::vector<Point>& cells, std::function<void()> callback) {
  const DefensiveShopTableData& row = *goods->defensiveShopTableData;
  network::ShopPurchaseEvent event;
  event.set_id(row.id);
  event.mutable_spend()->set_variable(static_cast<data::Variable>(row.currency));
  event.mutable_spend()->set_count(spendCount);
  event.set_diamond(diamonds);
  for (const Point cell : cells) {
    data::DefensiveCoordinateData& entry = *event.add_purchasedata();
    // The same new id goes into the request and onto the placed object, so that both name the same
    // unit.
    entry.set_onlyid(static_cast<uint32_t>(++FightDefMapModel::OnlyID));
    entry.mutable_data()->set_id(row.objectId->id);
    entry.mutable_data()->mutable_coordinate()->set_x(cell.x);
    entry.mutable_data()->mutable_coordinate()->set_y(cell.y);
    if (const Loan<MapObject> placed = MapMgr::AddOneMapObject_Ground(cell, row.objectId->id)) {
      placed->Data()->fixedOutPutOnlyId = static_cast<int>(entry.onlyid());
    }
  }
  GameAnalysisMgr::GameAnalysisMethod(kBoughtEvent, row.id);
  // The request is captured by value, so the reply takes exactly the amounts that were sent.
  const auto onReply = OnReply([goods, event, callback] {
    ComUtil::ModifySupplies(data::VariableDiamond, -static_cast<int>(event.diamond()));
    ComUtil::ModifySupplies(event.spend().variable(), -event.spend().count());
    // A purchase counts once, however many units it placed. With a buyLimit of 2 and 1 already
    // bought, this makes 2 and the goods are sold out.
    ++goods->remainingCount;
    if (goods->remainingCount >= goods->defensiveShopTableData->buyLimit) goods->isSellOut = true;
    // The flags must be final before the sort, and the sort done before the event, whose listener
    // refills the cells from this list.
    SortList();
    Event_RefreshItemUI.Raise();
    if (callback) callback();
  });
  GameMgr::GameNetMgr().Send(cmd::ShopPurchase, event, onReply, "在商店建筑中购买商品");
}

}  // namespace ShopBuildingModel

void RegisterShopBuildingModel() {
  using namespace ShopBuildingModel;
  ModelMgr::RegisterModel({.Initialize = [] { MapMgr::Event_BaseCampLevelUp.Add(OnBaseCampLevelUp); },
                           .LoadGameDataFromServer = LoadGameDataFromServer});
}
