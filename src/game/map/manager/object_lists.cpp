/*
 * Keeps insertion-ordered lists of the map objects that share a behaviour, and the merge
 * candidates grouped by object id. The add functions go through AppendOnce, and most removals
 * through Leave, whose answer decides whether follow-up work is due, such as hiding a progress bar
 * or detaching an event handler. The lists are globals handed out by reference, so a caller that
 * loops over one must not add or remove on the way, since changing a vector can invalidate its
 * iterators.
 */
#include "game/map/manager/object_lists.h"

#include "base/debug.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/blind_boxes.h"
#include "game/map/output/tap_output.h"
#include "game/map/view/map_object.h"

namespace MapMgr {
namespace {

MapObjectList clickEntityList;
MapObjectList feedEntityList;
/// A list, for all its name.
MapObjectList updateOnlineTimeEntityDict;
MapObjectList blindBoxEntityList;
MapObjectList entranceEntityList;
OrderedMap<int, MapObjectList> canMergeMapObjectDic;

void Join(MapObjectList& list, const Loan<MapObject>& object, std::string_view ifPresent) {
  if (!AppendOnce(list, object)) Debug::Log(ifPresent);
}

// The object is compared by reference while std::erase shifts the elements, so it must not itself
// be an element of this list. The callers here pass their own copy of the loan.
bool Leave(MapObjectList& list, const Loan<MapObject>& object, std::string_view ifAbsent) {
  const bool wasListed = std::erase(list, object) > 0;
  if (!wasListed) Debug::LogError(ifAbsent);
  return wasListed;
}

}  // namespace

MapObjectList& ClickEntityList() { return clickEntityList; }

void AddClickEntityToList(Loan<MapObject> object) {
  // A repeated add stops here, so the handler is attached once per listing and a single Remove
  // undoes it.
  if (!AppendOnce(clickEntityList, object)) return Debug::LogError("ClickMgr重复加入相同MapObject");
  object->Data()->ClickOutputRechargeOverEvent.Add(&Event_ClickOutputRechargeTimerOver);
}

void RemoveClickEntityToList(Loan<MapObject> object) {
  if (!Leave(clickEntityList, object, "移除ClickMgr中不存在的点击物体")) return;
  object->Data()->ClickOutputRechargeOverEvent.Remove(&Event_ClickOutputRechargeTimerOver);
}

MapObjectList& FeedEntityList() { return feedEntityList; }

void AddFeedEntityToList(Loan<MapObject> object) { Join(feedEntityList, object, "重复喂养物体加入管理类"); }

void RemoveFeedEntityToList(Loan<MapObject> object) {
  if (Leave(feedEntityList, object, "移除喂养管理类中不存在的物体")) object->HideFeedProgressBarProgressbar();
}

void ClearFeedEntity() { feedEntityList.clear(); }

void AddUpdateOnlineTimeEntityToList(Loan<MapObject> object) {
  Join(updateOnlineTimeEntityDict, object, "添加重复物体进入服务器时间更新管理类");
}

void RemoveUpdateOnlineTimeEntityToList(Loan<MapObject> object) {
  Leave(updateOnlineTimeEntityDict, object, "移除服务器时间更新管理类中不存在的点击物体");
}

void ClearUpdateOnlineTimeEntity() { updateOnlineTimeEntityDict.clear(); }

MapObjectList& BlindBoxEntityList() { return blindBoxEntityList; }

void AddBlindBoxEntityToList(Loan<MapObject> object) { Join(blindBoxEntityList, object, "重复盲盒物体加入管理类"); }

void RemoveBlindBoxEntityToList(Loan<MapObject> object) {
  // The result is not tested: the opening is forgotten even for an object that was not listed.
  Leave(blindBoxEntityList, object, "移除盲盒管理类中不存在的点击物体");
  ForgetBlindBoxOpening(object);
}

MapObjectList& EntranceEntityList() { return entranceEntityList; }

void AddEntranceEntityToList(Loan<MapObject> object) { Join(entranceEntityList, object, "重复入口物体加入管理类"); }

void RemoveEntranceEntityToList(Loan<MapObject> object) {
  if (Leave(entranceEntityList, object, "移除入口管理类中不存在的物体")) object->HideFeedProgressBarProgressbar();
}

void ClearEntranceEntity() { entranceEntityList.clear(); }

OrderedMap<int, MapObjectList>& CanMergeMapObjectDic() { return canMergeMapObjectDic; }

void AddCanMergeMapObjectToList(Loan<MapObject> object) {
  Join(canMergeMapObjectDic[object->Data()->Id()], object, "重复的解锁物体加入");
}

void RemoveCanMergeMapObjectToList(Loan<MapObject> object) {
  // An unknown id passes silently and gets no entry. The id is read from the record, so it must
  // still be the one under which the object was added.
  if (MapObjectList* candidates = canMergeMapObjectDic.Find(object->Data()->Id())) std::erase(*candidates, object);
}

Loan<MapObject> FindByData(const MapObjectList& list, const MapObjectGameData& data) {
  // Compares addresses, so a copy of the record with equal values is not found. Empty entries are
  // skipped before Data() is read.
  const auto found = std::ranges::find_if(list, [&](const auto& object) { return object && object->Data() == &data; });
  return found == list.end() ? nullptr : *found;
}

}  // namespace MapMgr
