// The shop building of the defence map: goods placed on the map at once, each with a purchase limit.

#include "server/core/prices.h"
#include "server/defence/defence.h"
#include "server/feature.h"
#include "tables/object_ids.h"

namespace {

constexpr int kKeepId = 400101;

/// Unlike the other shops, the price travels as a positive count, and the client takes it after the reply.
void Buy(User& user, const network::ShopPurchaseEvent& event) {
  const auto row = TableDataMgr::TryGetSingleDefensiveShopTableData(event.id());
  Require(row && row->objectId, network::StatusIdError);
  Require(Defence::LevelOf(user, ObjectKind::kBaseCamp) >= LevelOfObject(row->houseLevel), network::StatusLevelError);
  uint32_t& bought = (*user.Defence().mutable_shop()->mutable_purchasedata())[row->id];
  Require(std::cmp_less(bought, row->buyLimit), network::StatusPurchaseCountLimit);

  Require(event.spend().variable() == row->currency, network::StatusNotMatchMaterial);
  Require(event.spend().count() >= 0 && event.spend().count() <= row->price, network::StatusNotMatchMaterial);
  // Diamonds make up only for missing gold, and at least at its price.
  const int missing = row->price - event.spend().count();
  if (missing > 0) {
    Require(row->currency == data::VariableMoney, network::StatusNotMatchMaterial);
    Require(std::cmp_greater_equal(event.diamond(), Prices::GoldInDiamonds(missing)), network::StatusDiamondNotMatch);
  }
  user.Spend(event.spend().variable(), event.spend().count());
  user.Spend(data::VariableDiamond, event.diamond());

  Require(event.purchasedata_size() == row->objectId->count, network::StatusAddObjectError);
  for (const data::DefensiveCoordinateData& placed : event.purchasedata()) {
    Require(std::cmp_equal(placed.data().id(), row->objectId->id), network::StatusAddObjectError);
    Require(placed.onlyid() > user.Defence().only_id(), network::StatusAddObjectError);
    data::DefensiveGridData object;
    object.set_onlyid(placed.onlyid());
    object.set_baseid(placed.data().id());
    Defence::Put(user, placed.data().coordinate(), object);
  }
  ++bought;
}

/// The client reads the keep's level, which locks the goods, from the levels of the map, and shows the keep by it. A
/// map stored without it keeps the keep that it shows: of the level of its id, or none.
void RecordKeepLevel(User& user) {
  // The mapping alone, without the map's cells, which are most of the saved game: the keep is in it from the first
  // login on, and each login after read all the cells for it, a third of what the game's data cost.
  if (user.DefenceFieldToRead(data::DefensiveData::kBuildingMappingFieldNumber).buildingmapping().contains(kKeepId)) {
    return;
  }
  const data::DefensiveData& map = user.DefenceToRead();
  int level = 0;
  for (const auto& [key, cell] : map.gridmap()) {
    const int id = static_cast<int>(cell.griddata().baseid());
    if (KindOfObject(id) == ObjectKind::kBaseCamp) level = LevelOfObject(id);
  }
  Defence::SetLevel(user, ObjectKind::kBaseCamp, level);
}

}  // namespace

SERVER_FEATURE(DefenceShop) {
  OnCommand(cmd::ShopPurchase, Buy);
  OnLoginData(RecordKeepLevel);
}
