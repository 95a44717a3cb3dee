// The resource store of the base camp and of each chapter, the blind-box offers, and the cache row of their counts.

#include "base/json.h"
#include "framework/timer_mgr.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/supplies.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/map/manager/map_queries.h"
#include "game/map/manager/trophy_balls.h"
#include "game/map/output/output_placement.h"
#include "game/map/output/stored_output.h"
#include "game/map/view/map_object.h"
#include "game/shop/shop_internal.h"
#include "net/net_mgr.h"
#include "schema/sorted_map.h"
#include "storage/shop_ui_sqlite_data.h"
#include "tables/lookups.h"
#include "tables/table_data_mgr.h"

namespace ShopModel {
namespace {

constexpr int kVariaShop = 2;
constexpr int kBlindBox = 6;
constexpr int kGoldBlindBoxRow = 601;
constexpr int kCacheKey = 0;
constexpr int kGoldBoxEvent = 11203;
constexpr float kOpenBallSeconds = 0.2f;

// Null from LoadCache until the next map load; InitShopData then finds or creates it.
Ref<ShopUISqliteData> heldRow_;
// These lists hold Refs, so a count raised by a purchase shows in every cell and pending reply
// that holds the same offer.
std::vector<Ref<ShopUIResourceBuyMsg>> list_;
Ref<ShopUIResourceBuyMsg> goldBlindBoxData_;
std::vector<Ref<ShopUIResourceBuyMsg>> noviceBlindBoxDataList_;

bool Contains(const std::vector<Ref<ShopUIResourceBuyMsg>>& offers, const Ref<ShopUIResourceBuyMsg>& offer) {
  return std::ranges::find(offers, offer) != offers.end();
}

std::vector<Ref<ShopUIResourceBuyMsg>> Shared(std::vector<ShopUIResourceBuyMsg> offers) {
  std::vector<Ref<ShopUIResourceBuyMsg>> shared;
  for (ShopUIResourceBuyMsg& offer : offers) shared.push_back(MakeRef<ShopUIResourceBuyMsg>(offer));
  return shared;
}

std::vector<ShopUIResourceBuyMsg> Plain(const std::vector<Ref<ShopUIResourceBuyMsg>>& offers) {
  std::vector<ShopUIResourceBuyMsg> plain;
  for (const auto& offer : offers) plain.push_back(*offer);
  return plain;
}

/// The goods that the current map sells.
ShopUISqliteData::Offer CurrentOffer() {
  switch (GameMgr::GetGameState()) {
    case GameState::MainScene:
      return GetResourceCanBuyList(kVariaShop);
    case GameState::ChapterScene:
      return GetLevelCanBuyList(GameMgr::MapIndex());
    default:
      return {};
  }
}

void WriteRow() {
  heldRow_->ConvertData();
  SqliteMgr_ShopUI::UpdateOneData(kCacheKey);
}

/// The row's check at the first map after the cache was loaded.
void CheckUpdate() {
  if (detail::InState(GameState::MainScene)) {
    if (heldRow_->StartCheckBaseCamp(CurrentOffer()).hasNews) WriteRow();
  } else if (detail::InState(GameState::ChapterScene)) {
    if (heldRow_->StartCheckLevel(GameMgr::MapIndex(), CurrentOffer()).hasNews) WriteRow();
  }
}

void InitShopData() {
  heldRow_ = SqliteMgr_ShopUI::Find(kCacheKey);
  if (!heldRow_) {
    // A first run has no row yet. It is stored before CheckUpdate, which may update the row by its
    // key.
    heldRow_ = MakeRef<ShopUISqliteData>(kCacheKey, GameMgr::MapIndex(), CurrentOffer());
    SqliteMgr_ShopUI::ReplaceInto(heldRow_);
  }
  CheckUpdate();
}

// Leaves list_ as it was on a map that is neither base camp nor chapter, so the caller clears it
// first.
void TakeCurrentList() {
  if (detail::InState(GameState::MainScene)) {
    list_ = Shared(heldRow_->StartCheckBaseCamp(CurrentOffer()).list);
  } else if (detail::InState(GameState::ChapterScene)) {
    list_ = Shared(heldRow_->StartCheckLevel(GameMgr::MapIndex(), CurrentOffer()).list);
    // In a chapter the counts of ChapterModel win over those of the cache row; an offer without an
    // entry there keeps its cached count.
    const std::map<int, int>& counts = ChapterModel::CurShopBuyCountDict();
    for (const Ref<ShopUIResourceBuyMsg>& offer : list_) {
      if (const auto count = counts.find(offer->index); count != counts.end()) {
        offer->buyCount = count->second;
        offer->unLockAnimation = true;
      }
    }
  }
}

// Needs shopData() to hold a value. An offer that the server's map does not name keeps the count
// it has.
void ApplyCount(ShopUIResourceBuyMsg& offer) {
  const auto& counts = shopData()->resource();
  if (const auto count = counts.find(offer.index); count != counts.end()) {
    offer.buyCount = static_cast<int>(count->second);
    offer.unLockAnimation = true;
  }
}

// Runs for success and failure alike. In the base camp the goods were placed before sending, so
// only a chapter reads them from the reply.
void BuyResourcesShopItemCallBack(const Ref<ShopUIResourceBuyMsg>& offer, int code,
                                  const network::CommonRewardResponse& reply) {
  ComUtil::HideLinkServerUI();
  if (detail::InState(GameState::ChapterScene) && code == 0) {
    for (const auto& [supply, amount] : Schema::SortedByKey(reply.reward().materialmap())) {
      ComUtil::ModifySupplies(static_cast<int>(supply), amount);
    }
    if (!reply.productlist().empty()) {
      std::vector<Article> goods;
      for (const auto& [id, count] : Schema::SortedByKey(reply.productlist())) {
        goods.push_back({static_cast<int>(id), static_cast<int>(count)});
      }
      const Loan<MapObject> ball = MapMgr::AddTrophyBallEntityByPos(goods);
      TimerMgr::StartOneTimerWithSecond(kOpenBallSeconds, [ball] { MapMgr::ClickStoreObject(ball); }, true);
    }
  }
  // Takes back the one that Server_BuyResourcesShopItem added to the offer on sending.
  if (code != 0) --offer->buyCount;
  Event_BuyResourceSuccess.Raise();
}

// Sends the purchase and counts it without waiting for the answer. In the base camp the price is
// taken here; a chapter request carries only the row id, and the reply brings the goods.
void Server_BuyResourcesShopItem(data::ShopType kind, const Ref<ShopUIResourceBuyMsg>& offer,
                                 const OutputReturnData* output, int diamondCount) {
  const auto row = TableDataMgr::GetSingleShopTableData(offer->index);
  const auto onReply = OnAnyReply<network::CommonRewardResponse>([offer](int code, const auto& reply) {
    BuyResourcesShopItemCallBack(offer, code, reply);
    return code == 0;
  });
  if (detail::InState(GameState::MainScene)) {
    network::ShopBuyItemEvent event;
    event.set_type(kind);
    event.set_id(offer->index);
    // The price depends on buyCount, so it is read before the count rises below: with two bought
    // so far it charges the price for a count of 2, and the count then becomes 3. TakePrice works
    // from the event and must follow FillPrice.
    detail::FillPrice(event, row->currency, ResourcePrice(*offer), diamondCount);
    detail::TakePrice(event);
    if (output) AddShopBuyItemEventCommonData(event, *output);
    ComUtil::ShowLinkServerUI(true);
    GameMgr::GameNetMgr().Send(cmd::BuyShopItem, event, onReply, " 购买资源商店物品");
  } else if (detail::InState(GameState::ChapterScene)) {
    network::LevelShopBuyItemEvent event;
    event.set_shopid(offer->index);
    ComUtil::ShowLinkServerUI(true);
    GameMgr::GameNetMgr().Send(cmd::LevelShopBuyItem, event, onReply, " 购买关卡商店物品");
  }
  ++offer->buyCount;
  // Kept in the login data as well, where CheckResourcesShopData reads it; a first purchase makes
  // the entry, from 0 to 1.
  if (shopData()) ++(*shopData()->mutable_resource())[offer->index];
}

Loan<MapObject> FirstPlaced(const std::optional<OutputReturnData>& output) {
  return output && !output->buildMapObject.empty() ? output->buildMapObject.front() : nullptr;
}

}  // namespace

const std::vector<Ref<ShopUIResourceBuyMsg>>& ShopUIResourceBuyMsgList() { return list_; }
Ref<ShopUIResourceBuyMsg> GoldBlindBoxData() { return goldBlindBoxData_; }
const std::vector<Ref<ShopUIResourceBuyMsg>>& NoviceBlindBoxDataList() { return noviceBlindBoxDataList_; }

// Goes in table order: with limits 1 and 1 and counts 1 and 0 it gives the second box. A limit of
// 0 keeps a box from being given at all.
Ref<ShopUIResourceBuyMsg> GetCanBuyNoviceBlindBox() {
  for (const Ref<ShopUIResourceBuyMsg>& offer : noviceBlindBoxDataList_) {
    if (offer->buyCount < TableDataMgr::GetSingleShopTableData(offer->index)->buyLimit) return offer;
  }
  return nullptr;
}

// An unlockNeedItemId of 0 means no condition. Otherwise the answer depends on the map's objects
// at the time of the call, and a list made from it does not follow later changes.
std::vector<Ref<const ShopTableData>> GetResourceCanBuyList(int type) {
  std::vector<Ref<const ShopTableData>> rows;
  for (const auto& row : TableDataMgr::GetAllShopTableData()) {
    if (row->type != type) continue;
    if (row->unlockNeedItemId == 0 || !MapMgr::GetMapObjectListForUnlockId(row->unlockNeedItemId).empty()) {
      rows.push_back(row);
    }
  }
  return rows;
}

std::vector<Ref<const ShopTableData>> GetLevelCanBuyList(int mapIndex) {
  std::vector<Ref<const ShopTableData>> rows;
  const auto level = TableDataMgr::TryGetSingleLevelTableData(mapIndex);
  if (!level) return rows;
  for (const auto& row : TableDataMgr::GetAllShopTableData()) {
    // Walks the table, not the product list: a list of 7, 3, 7 gives each row once, in table
    // order.
    if (std::ranges::count(level->productList, row->id) > 0) rows.push_back(row);
  }
  return rows;
}

bool CanBuyResourceHere() { return detail::InState(GameState::MainScene) || detail::InState(GameState::ChapterScene); }

int ResourcePrice(const ShopUIResourceBuyMsg& offer) {
  return ShopPrice(*TableDataMgr::GetSingleShopTableData(offer.index), offer.buyCount);
}

std::optional<OutputReturnData> BuyResourceStore(const Ref<ShopUIResourceBuyMsg>& offer, int diamondCount) {
  // Offers are matched by Ref, and each map load makes new ones for the list, so an offer held
  // from an earlier map is refused. The null test must come first: without a gold box
  // goldBlindBoxData_ is null too and would match.
  if (!offer || !(Contains(list_, offer) || offer == goldBlindBoxData_ || Contains(noviceBlindBoxDataList_, offer))) {
    return std::nullopt;
  }
  // Elsewhere nobody would take the price or tell the server.
  if (!CanBuyResourceHere()) {
    shopDebug.W("只能在大本营和关卡中购买");
    return std::nullopt;
  }
  const auto row = TableDataMgr::GetSingleShopTableData(offer->index);
  if (row->type != kBlindBox) UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(*row->index);
  // Nothing is placed here in a chapter, so an empty result does not mean that the purchase was
  // refused.
  if (detail::InState(GameState::ChapterScene)) {
    Server_BuyResourcesShopItem(data::Resources, offer, nullptr, diamondCount);
    return std::nullopt;
  }
  OutputReturnData output;
  if (row->id == kGoldBlindBoxRow) {
    // The box inside depends on the player's trophies. It is placed before the report, because the
    // event carries the placement.
    const int box = TableDataMgr::GetSingleRankTableDataByTrophy(PlayerModel::GameData().PvpScore())->coinBlindBoxId;
    output = detail::PlaceBought(box, 1, false);
    Server_BuyResourcesShopItem(data::BlindBoxShop, offer, &output, diamondCount);
    GameAnalysisMgr::GameAnalysisMethod(kGoldBoxEvent, std::to_string(box));
  } else {
    output = detail::PlaceBought(row->index->id, row->index->count, false);
    Server_BuyResourcesShopItem(data::Resources, offer, &output, diamondCount);
  }
  output.AddNumericalInGame();
  return output;
}

Loan<MapObject> BuyGoldBlindBoxItem(int diamonds) { return FirstPlaced(BuyResourceStore(goldBlindBoxData_, diamonds)); }

Loan<MapObject> BuyNoviceBlindBoxItem(int diamonds) {
  const Ref<ShopUIResourceBuyMsg> offer = GetCanBuyNoviceBlindBox();
  return offer ? FirstPlaced(BuyResourceStore(offer, diamonds)) : nullptr;
}

void SaveCacheData() {
  // Writes only over an entry that the row already has for this map; the operator below would
  // otherwise create one.
  if (!heldRow_ || !heldRow_->BuyResourceDic().Find(GameMgr::MapIndex())) return;
  heldRow_->BuyResourceDic()[GameMgr::MapIndex()] = ToJson(Plain(list_));
  WriteRow();
}

namespace detail {

// Builds new offers, so Refs from before no longer pass BuyResourceStore. The gold box stays null
// if its row is missing or locked. The counts are filled in by CheckResourcesShopData.
void InitBlindBoxes() {
  goldBlindBoxData_ = nullptr;
  noviceBlindBoxDataList_.clear();
  for (const auto& row : GetResourceCanBuyList(kBlindBox)) {
    auto offer = MakeRef<ShopUIResourceBuyMsg>(
        ShopUIResourceBuyMsg{.index = row->id, .unLockAnimation = true, .lockLevel = row->unlockLevel});
    if (row->id == kGoldBlindBoxRow) {
      goldBlindBoxData_ = offer;
    } else {
      noviceBlindBoxDataList_.push_back(offer);
    }
  }
}

void LoadCache() {
  SqliteMgr_ShopUI::LoadTable();
  heldRow_ = nullptr;
}

void OnMapLoadResourceStore() {
  if (!heldRow_) InitShopData();
  list_.clear();
  TakeCurrentList();
}

void CheckResourcesShopData() {
  for (const Ref<ShopUIResourceBuyMsg>& offer : list_) ApplyCount(*offer);
  // ApplyCount passes over boxes without an entry, so an old count has to be cleared first.
  for (const Ref<ShopUIResourceBuyMsg>& offer : noviceBlindBoxDataList_) offer->buyCount = 0;
  if (goldBlindBoxData_) ApplyCount(*goldBlindBoxData_);
  for (const Ref<ShopUIResourceBuyMsg>& offer : noviceBlindBoxDataList_) ApplyCount(*offer);
}

// Resets the chapter's stored counts, so it must run while MapIndex() still names that chapter.
// Text that cannot be parsed is replaced by an empty list. list_ itself is not touched.
void Event_ExitChapterHandler() {
  if (!heldRow_) return;
  if (const std::string* stored = heldRow_->BuyResourceDic().Find(GameMgr::MapIndex())) {
    auto offers = TryFromJson<std::vector<ShopUIResourceBuyMsg>>(*stored).value_or(std::vector<ShopUIResourceBuyMsg>{});
    for (ShopUIResourceBuyMsg& offer : offers) offer.buyCount = 0;
    heldRow_->BuyResourceDic()[GameMgr::MapIndex()] = ToJson(offers);
  }
  WriteRow();
}

// Gives the list of the current map, in a chapter too.
const std::vector<Ref<ShopUIResourceBuyMsg>>& BaseCampList() { return list_; }

}  // namespace detail
}  // namespace ShopModel
