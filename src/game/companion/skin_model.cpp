/*
 * Keeps one shared record per skin, grouped by the object it dresses, and answers lookups,
 * purchases and choices from it. Reset fills the groups from the table and the server's login data
 * then sets what is owned, so Reset has to run first. A purchase takes the price and raises isBuy
 * before it is sent; a reply, a reconnection or a logout lowers it. Records are handed out as
 * references, so an unlock shows wherever one is held.
 */
#include "game/companion/skin_model.h"

#include <map>

#include "base/debug.h"
#include "game/app/game_mgr.h"
#include "game/app/model_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "schema/member_name.h"
#include "tables/table_data_mgr.h"

bool SkinModel_Data::IsDefault() const { return tableData->unlockType == UnlockTypeDefaultSkin; }

namespace SkinModel {
namespace {

/// The skins of each object, by its id, in the order of the table.
std::map<int, std::vector<Ref<SkinModel_Data>>> SkinDict;
bool isBuy = false;

template <class Test>
Ref<SkinModel_Data> FirstWhere(Test test) {
  // Goes through the objects by rising id and through each one's skins in table order, so the
  // first match in that order wins.
  for (const auto& [objectId, skins] : SkinDict) {
    const auto found = std::ranges::find_if(skins, [&](const auto& skin) { return test(*skin->tableData); });
    if (found != skins.end()) return *found;
  }
  return nullptr;
}

void ForgetPurchase() { isBuy = false; }

// Runs again at logout, so that what one player owned does not carry over: only default skins
// start unlocked. Skins unlocked by an activity are left out, and every lookup comes back empty
// for them.
void Reset() {
  ForgetPurchase();
  SkinDict.clear();
  for (const auto& row : TableDataMgr::GetAllSkinTableData()) {
    if (row->unlockType == UnlockTypeActivityUnlocking) continue;
    SkinDict[row->itemId].push_back(
        MakeRef<SkinModel_Data>(SkinModel_Data{row->unlockType == UnlockTypeDefaultSkin, row}));
  }
}

void AnalysisServerData(const network::GetLoginDataResponse& serverData) {
  ForgetPurchase();
  for (const auto& [id, owned] : serverData.game().camp().skindata().skin()) {
    // An id that Reset left out is skipped, and a skin that the server does not list keeps the
    // state it had.
    if (const Ref<SkinModel_Data> skin = FindSkin(id)) skin->isUnlock = owned;
  }
}

void OnPurchaseRefused(int code) {
  ForgetPurchase();
  Debug::LogErrorFormat("请求行为名服务器反馈错误 Code : {0} - {1}", code,
                        Schema::MemberName(static_cast<network::Status>(code)));
}

void RequestBuySkinCallback(const Ref<const SkinTableData>& row, const Action& onSuccess) {
  ForgetPurchase();
  Debug::LogFormat("购买了乌兹房屋 ：{0}", row->id);
  UnLockSkin(row->itemId, row->id);
  onSuccess();
}

}  // namespace

bool HaveSkin(int objectId) { return SkinDict.contains(objectId); }

std::vector<Ref<SkinModel_Data>> GetSkinDataListByMapObjectId(int objectId) {
  const auto found = SkinDict.find(objectId);
  if (found == SkinDict.end()) {
    Debug::LogErrorFormat("传入的id{0}并没有皮肤", objectId);
    return {};
  }
  return found->second;
}

Ref<SkinModel_Data> FindSkin(int skinId) {
  return FirstWhere([&](const SkinTableData& row) { return row.id == skinId; });
}

Ref<SkinModel_Data> GetDefaultSkin(int objectId) {
  return FirstWhere(
      [&](const SkinTableData& row) { return row.itemId == objectId && row.unlockType == UnlockTypeDefaultSkin; });
}

Ref<SkinModel_Data> GetServerSkin(int objectId, int skinId) {
  if (skinId == 0) return GetDefaultSkin(objectId);
  return FirstWhere([&](const SkinTableData& row) { return row.itemId == objectId && row.id == skinId; });
}

void UnLockSkin(int objectId, int skinId) {
  // Goes through GetServerSkin, so a skin id of 0 unlocks the object's default skin. An unknown
  // skin changes nothing.
  if (const Ref<SkinModel_Data> skin = GetServerSkin(objectId, skinId)) skin->isUnlock = true;
}

bool IsBuy() { return isBuy; }

void BuySkin(Ref<const SkinTableData> row, Action onSuccess) {
  network::BuySkinEvent event;
  event.set_skinid(row->id);
  event.mutable_spend()->set_variable(static_cast<data::Variable>(row->cost->id));
  // The price is sent as a negative change: for a cost of 30 the event carries -30, and the same
  // -30 is applied to the local supplies.
  event.mutable_spend()->set_count(-row->cost->count);
  ComUtil::ModifySupplies(row->cost->id, -row->cost->count);

  // Must come before the send, so that the reply that clears it cannot run first.
  isBuy = true;
  const ServerCallback onReply = OnReply([row, onSuccess] { RequestBuySkinCallback(row, onSuccess); });
  GameMgr::GameNetMgr().Send(cmd::BuySkin, event, onReply.OnError(OnPurchaseRefused), "购买皮肤");
}

void RequestUseSkin(int skinId, const MapObject& wearer) {
  network::UseSkinEvent event;
  event.set_skinid(skinId);
  if (wearer.Data()->IsVuzi()) {
    // A companion is named by its own id, because it moves about; other objects are named by their
    // cell and table id.
    event.set_duvaonlyid(wearer.Data()->onlyID);
  } else {
    *event.mutable_object() = ComUtil::ConvertPointToCoordinateData(wearer.StaticPos(), wearer.Data()->Id());
  }
  GameMgr::GameNetMgr().CacheSend(cmd::UseSkin, event);
}

}  // namespace SkinModel

void RegisterSkinModel() {
  using namespace SkinModel;
  ModelMgr::RegisterModel({.Initialize = Reset, .LoadGameDataFromServer = AnalysisServerData});
  ModelMgr::RegisterLogout({.Logout = Reset});
  ModelMgr::RegisterDisconnect({.OnAutoReconnection = ForgetPurchase, .OnManualReconnection = AnalysisServerData});
}
