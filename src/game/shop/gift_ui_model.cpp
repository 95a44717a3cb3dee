/*
 * Keeps the gift centre's list and passes on changes from the features behind it. When custom
 * packages or binding data change, the list is rebuilt first and Event_RefreshPack raised second,
 * so listeners can read DataList() without collecting again. Red-dot and glory changes leave the
 * list alone and only send a badge count.
 */
#include "game/shop/gift_ui_model.h"

#include "game/activities/level_glory_model.h"
#include "game/app/model_mgr.h"
#include "game/shop/binding_package_model.h"
#include "game/shop/customize_activity_model.h"

namespace GiftUIModel {
namespace {

std::vector<Ref<GiftActivityData>> dataList;

void Recollect() {
  GetAllGiftData();
  Event_RefreshPack.Raise();
}

}  // namespace

std::vector<Ref<GiftActivityData>>& DataList() { return dataList; }

std::vector<Ref<GiftActivityData>>& GetAllGiftData() {
  // The one vector is reused, so references handed out earlier see the new entries, while
  // iterators into it become invalid.
  dataList.clear();
  if (!Event_OnGetActivityData.Empty()) {
    for (const GiftType type : kGiftTypes) Event_OnGetActivityData.Raise(type, dataList);
  }
  return dataList;
}

int BadgeCount() {
  return LevelGloryModel::CanReceiveTipCount() + static_cast<int>(CustomizeActivityModel::redDotList.size());
}

}  // namespace GiftUIModel

bool GiftActivityData::ShowNew() {
  const auto& seen = CustomizeActivityModel::cacheRedDotList;
  showNew = std::ranges::find(seen, SeenKey()) == seen.end();
  return showNew;
}

bool GiftActivityData::HasReward() const {
  return type == GiftType::Glory && LevelGloryModel::CanReceiveTipCount() > 0;
}

void RegisterGiftUIModel() {
  using namespace GiftUIModel;
  ModelMgr::RegisterModel({.Initialize = [] {
    CustomizeActivityModel::Event_CustomizeActivityDataChange.Add(Recollect);
    BindingPackageModel::Event_bindDataChange.Add(Recollect);
    CustomizeActivityModel::Event_RefreshRedDot.Add([](int) { Event_RefreshPackRedDot.Raise(BadgeCount()); });
    LevelGloryModel::Event_CanReceiveGloryRewardCountChange.Add([](int count) {
      if (count >= 1) Event_RefreshPackRedDot.Raise(BadgeCount());
    });
  }});
}
