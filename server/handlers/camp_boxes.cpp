// Locked chests, offer bubbles and blind boxes.

#include "server/camp/camp.h"
#include "server/core/prices.h"
#include "server/core/weighted.h"
#include "server/feature.h"
#include "server/tasks/progress.h"
#include "tables/rolls.h"

namespace {

/// With diamonds in place of the missing part, the player pays what there is of the price, and the diamonds are the
/// price of the rest, as in the shops.
void Unlock(const User& user, const network::UnlockCommonPayBoxEvent& event, Article price) {
  data::MapObjectData& object = Camp::ObjectAt(user, event.coordinate());
  Require(object.status() == data::MapObjectStatusLocked, network::StatusSourceObjError);
  const int64_t paid = -int64_t{event.spend().count()};
  Require(event.spend().variable() == price.id, network::StatusNotMatchMaterial);
  if (event.diamondreplacecount() > 0) {
    Prices::RequireShortfallPaid(static_cast<data::Variable>(price.id), price.count, paid, event.diamondreplacecount());
  } else {
    Require(paid == price.count, network::StatusNotMatchMaterial);
  }
  user.Spend(event.spend().variable(), paid);
  user.Spend(data::VariableDiamond, event.diamondreplacecount());
  object.set_status(data::MapObjectStatusNormal);
  object.clear_deletetime();
}

void UnlockChest(User& user, const network::UnlockCommonPayBoxEvent& event) {
  const auto tap = TableDataMgr::TryGetSingleTapEventTableData(event.coordinate().id());
  Require(tap && tap->cost, network::StatusIdError);
  Unlock(user, event, *tap->cost);
}

void UnlockOffer(User& user, const network::UnlockCommonPayBoxEvent& event) {
  const Camp::Stock& content = Camp::ObjectAt(user, event.coordinate()).stock();
  Require(!content.empty(), network::StatusObjectStockError);
  Unlock(user, event, {data::VariableDiamond, Camp::RowOf(content.begin()->first).discountPrice});
}

void PlaceBlindBox(User& user, const network::AddBlindBoxToGridEvent& event) {
  user.AddBlindBoxes(event.blindbox().object().id(), -1);
  Camp::Add(user, event.blindbox());
  TaskProgress::Count(user, TaskType::BuyBlindBox);
}

/// What every box of the kind holds, and as many draws from the rest as its TapEvent row has outputs.
std::vector<Article> RollBlindBox(const User& user, int boxId) {
  std::vector<Article> content;
  const auto give = [&content](const BlindBoxTableData& row) {
    content.push_back({row.objectId, TableDataMgr::GetRandomValue(row.number)});
  };
  std::vector<Ref<const BlindBoxTableData>> candidates;
  for (const auto& row : TableDataMgr::GetAllBlindBoxTableData()) {
    if (row->blindBoxId != boxId || row->gamerLevel > user.Level()) continue;
    if (row->mustFind)
      give(*row);
    else
      candidates.push_back(row);
  }
  const auto tap = TableDataMgr::TryGetSingleTapEventTableData(boxId);
  for (int draws = tap ? TableDataMgr::GetRandomValue(tap->mainOutputCount) : 0; draws > 0; --draws) {
    if (const auto row = DrawByWeight(candidates, &BlindBoxTableData::lotteryWeight)) give(*row);
  }
  Require(!content.empty(), network::StatusIdError);
  return content;
}

/// The content stays in the box until the client reports where it has put it.
network::OpenBlindBoxResponse OpenBlindBox(User& user, const network::OpenBlindBoxEvent& event) {
  data::MapObjectData& box = Camp::ObjectAt(user, event.blindbox());
  auto& reply = user.Record<network::OpenBlindBoxResponse>();
  if (box.lefttapcount() < 1) {
    // A client that has lost the reply with its connection asks again.
    Require(reply.blindbox().SerializeAsString() == event.blindbox().SerializeAsString(),
            network::StatusObjectStockError);
    *reply.mutable_stock() = box.stock();
    return reply;
  }

  reply.Clear();
  *reply.mutable_blindbox() = event.blindbox();
  for (const auto [id, count] : RollBlindBox(user, box.id())) {
    if (data::Variable_IsValid(id)) {
      user.Add(static_cast<data::Variable>(id), count);
      (*reply.mutable_materialmap())[id] += count;
    } else {
      (*reply.mutable_stock())[id] += count;
    }
  }
  *box.mutable_stock() = reply.stock();
  box.set_lefttapcount(box.lefttapcount() - 1);
  return reply;
}

}  // namespace

SERVER_FEATURE(CampBoxes) {
  OnCommand(cmd::UnlockPayBox, UnlockChest);
  OnCommand(cmd::UnlockSpecialBox, UnlockOffer);
  OnCommand(cmd::AddBlindBoxToGrid, PlaceBlindBox);
  OnCommand(cmd::OpenBlindBox, OpenBlindBox);
}
