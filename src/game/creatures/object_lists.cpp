/*
 * Keeps one WorkingList for each kind of self-working object on the map and wraps it in free
 * functions that add, remove and clear. Most wrappers pass straight through. Some removals also
 * take down what belongs to the object, such as a progress bar, a timer or a tip, and do so only
 * if the list reports that the object was in it. Clearing empties a list without that step. For
 * the first four kinds only the lookup and the clearing are here, because adding and removing also
 * deal with timers.
 */
#include "game/creatures/object_lists.h"

#include "game/creatures/once_explosion_record.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace MapMgr {

// The texts stand in a fixed order: an object added twice, an object removed that is not there,
// and a timer callback whose object is not found. A new list has to keep that order.
WorkingList derivativeEntityList{
    {"重复衍生物体加入管理类", "移除衍生管理类中不存在的点击物体", "没有找到 计时器回调的MapObject"}};
// Unlike its neighbours, the third text has a {0} placeholder for the object that was not found.
WorkingList survivalEntityDict{
    {"添加重复物体进入消亡管理类", "移除消亡管理类中不存在的点击物体", "没有找到 消亡计时器回调的{0}"}};
WorkingList produceEntityList{
    {"添加重复物体进入生产管理类", "移除生产管理类中不存在的点击物体", "没有找到生产计时器回调的MapObject"}};
WorkingList fixedOutPutEntityList{
    {"重复固定产出物体加入管理类", "移除固定产出管理类中不存在的点击物体", "没有找到 计时器回调的MapObject"}};
// Has no third text, and no lookup by record is offered for this kind below.
WorkingList affectedByWeatherList{{"添加重复物体进入天气管理", "移除天气管理类中不存在物体"}};
WorkingList flyObjectMapObjectList{
    {"重复飞絮物体加入管理类", "移除飞絮管理类中不存在的点击物体", "没有找到 计时器回调的MapObject"}};
WorkingList limitedTimePaidMapObjectList{
    {"重复特惠球物体加入管理类", "移除特惠球管理类中不存在的点击物体", "没有找到 计时器回调的MapObject"}};
WorkingList holyWaterSprayCanEntityDict{{"添加重复物体进入圣水喷壶管理类", "移除圣水喷壶管理类中不存在的点击物体",
                                         "没有找到 圣水喷壶计时器回调的MapObject"}};
WorkingList bombEntityDict{
    {"添加重复物体进入炸弹管理类", "移除炸弹管理类中不存在的点击物体", "没有找到 炸弹计时器回调的MapObject"}};
WorkingList conversionDeviceEntityDict{{"添加重复物体进入转化装置管理类", "移除转化装置管理类中不存在的点击物体",
                                        "没有找到 转化装置计时器回调的MapObject"}};
// The functions for this list say MushroomEggs where the list says mushroomBomb; both mean the
// same objects.
WorkingList mushroomBombEntityDict{
    {"添加重复物体进入蘑菇蛋管理类", "移除蘑菇蛋管理类中不存在的点击物体", "没有找到 蘑菇蛋计时器回调的MapObject"}};
WorkingList prayerDeviceEntityDict{
    {"添加重复物体进入祈祷器管理类", "移除祈祷器管理类中不存在的点击物体", "没有找到 祈祷器计时器回调的MapObject"}};
// The third text here and for the cannons speaks of a missing object only, not of a timer
// callback.
WorkingList holyWaterTowerEntityDict{
    {"添加重复物体进入圣水塔管理类", "移除圣水塔管理类中不存在的点击物体", "没有找到 圣水塔的MapObject"}};
WorkingList holyWaterCannonEntityDict{
    {"添加重复物体进入圣水炮管理类", "移除圣水炮管理类中不存在的点击物体", "没有找到 圣水炮的MapObject"}};
WorkingList holyWaterCollectorEntityDict{{"添加重复物体进入圣水采集器管理类", "移除圣水采集器管理类中不存在的点击物体",
                                          "没有找到 圣水采集器计时器回调的MapObject"}};
WorkingList taskNPCEntityList{
    {"添加重复物体进入任务Npc管理类", "移除任务Npc管理类中不存在的点击物体", "没有找到 任务Npc计时器回调的MapObject"}};
WorkingList weatherChangeDeviceEntityList{{"添加重复物体进入天气触发器管理类", "移除天气触发器管理类中不存在的点击物体",
                                           "没有找到 天气触发器计时器回调的MapObject"}};

// These four search by data record, because a timer that ends knows the record and not the object
// shown for it.
Loan<MapObject> FindDerivativeEntity(const MapObjectGameData& data) { return derivativeEntityList.Find(data); }
Loan<MapObject> FindSurvivalMapObject(const MapObjectGameData& data) { return survivalEntityDict.Find(data); }
Loan<MapObject> FindProduceEntity(const MapObjectGameData& data) { return produceEntityList.Find(data); }
Loan<MapObject> FindFixedOutPutEntity(const MapObjectGameData& data) { return fixedOutPutEntityList.Find(data); }

// Only the list is emptied; the hooks that the matching Add function made are not touched by these
// four.
void ClearDerivativeEntity() { derivativeEntityList.Clear(); }
void ClearSurvivalEntity() { survivalEntityDict.Clear(); }
void ClearProduceEntity() { produceEntityList.Clear(); }
void ClearFixedOutPutEntity() { fixedOutPutEntityList.Clear(); }

// This kind has an add and a remove, but no clear function in this group.
void AddAffectedByWeatherMapObjectToList(Loan<MapObject> object) { affectedByWeatherList.Add(object); }
void RemoveAffectedByWeatherMapObjectToList(Loan<MapObject> object) { affectedByWeatherList.Remove(object); }

// Plain pass-through: nothing on the object itself changes when it joins or leaves.
void AddFlyObjectMapObjectToList(Loan<MapObject> object) { flyObjectMapObjectList.Add(object); }
void RemoveFlyObjectMapObjectToList(Loan<MapObject> object) { flyObjectMapObjectList.Remove(object); }
void ClearFlyObjectEntity() { flyObjectMapObjectList.Clear(); }

void AddLimitedTimePaidMapObjectToList(Loan<MapObject> object) { limitedTimePaidMapObjectList.Add(object); }
void RemoveLimitedTimePaidMapObjectToList(Loan<MapObject> object) {
  // The bar is closed only after a real removal, so removing a ball twice does not close it twice.
  if (limitedTimePaidMapObjectList.Remove(object)) object->CloseSpecialBallProgressBar();
}
// Does not go through the removal above, so no progress bar is closed here.
void ClearLimitedTimePaidBallEntity() { limitedTimePaidMapObjectList.Clear(); }

void AddHolyWaterSprayCanEntityToList(Loan<MapObject> object) { holyWaterSprayCanEntityDict.Add(object); }
void RemoveHolyWaterSprayCanEntityToList(Loan<MapObject> object) { holyWaterSprayCanEntityDict.Remove(object); }
void ClearHolyWaterSprayEntity() { holyWaterSprayCanEntityDict.Clear(); }

void AddBombEntityToList(Loan<MapObject> object) { bombEntityDict.Add(object); }
void RemoveBombEntityToList(Loan<MapObject> object) { bombEntityDict.Remove(object); }
void ClearBombEntity() {
  // Explosives that have gone off are already off their cells, so they are handed back here
  // instead of at the end of their wait. The record keeps bombs and cannons in one list, so this
  // call covers spent cannons too, and ClearHolyWaterCannonEntity needs no such step.
  OnceExplosionRecord::RecycleSpentExplosives();
  bombEntityDict.Clear();
}

void AddConversionDeviceEntityToList(Loan<MapObject> object) { conversionDeviceEntityDict.Add(object); }
// As with the special balls, the bar goes only with an object that was really in the list.
void RemoveConversionDeviceEntityToList(Loan<MapObject> object) {
  if (conversionDeviceEntityDict.Remove(object)) object->CloseConversionDeviceProgressbar();
}
void ClearConversionDeviceEntity() { conversionDeviceEntityDict.Clear(); }

void AddMushroomEggsEntityToList(Loan<MapObject> object) { mushroomBombEntityDict.Add(object); }
void RemoveMushroomEggsEntityToList(Loan<MapObject> object) { mushroomBombEntityDict.Remove(object); }
// Empties the same list that the two MushroomEggs functions above fill and thin out.
void ClearMushroomEggsEntity() { mushroomBombEntityDict.Clear(); }

void AddPrayerDeviceEntityToList(Loan<MapObject> object) { prayerDeviceEntityDict.Add(object); }
void RemovePrayerDeviceEntityToList(Loan<MapObject> object) { prayerDeviceEntityDict.Remove(object); }
void ClearPrayerDeviceEntity() { prayerDeviceEntityDict.Clear(); }

void AddHolyWaterTowerEntityToList(Loan<MapObject> object) { holyWaterTowerEntityDict.Add(object); }
void RemoveHolyWaterTowerEntityToList(Loan<MapObject> object) {
  // The timer belongs to the data record and not to the shown object, hence the step through
  // Data().
  if (holyWaterTowerEntityDict.Remove(object)) object->Data()->CloseHolyWaterTowerTimer();
}
void ClearHolyWaterTowerEntity() { holyWaterTowerEntityDict.Clear(); }

void AddHolyWaterCannonEntityToList(Loan<MapObject> object) { holyWaterCannonEntityDict.Add(object); }
// Nothing else to undo: a cannon that is firing is looked after by OnceExplosionRecord.
void RemoveHolyWaterCannonEntityToList(Loan<MapObject> object) { holyWaterCannonEntityDict.Remove(object); }
void ClearHolyWaterCannonEntity() { holyWaterCannonEntityDict.Clear(); }

void AddHolyWaterCollectorEntityToList(Loan<MapObject> object) { holyWaterCollectorEntityDict.Add(object); }
void RemoveHolyWaterCollectorEntityToList(Loan<MapObject> object) { holyWaterCollectorEntityDict.Remove(object); }
void ClearHolyWaterCollectorEntity() { holyWaterCollectorEntityDict.Clear(); }

void AddTaskNpcEntityToList(Loan<MapObject> object) { taskNPCEntityList.Add(object); }
void RemoveTaskNpcEntityToList(Loan<MapObject> object) {
  // Gives back the tip shown for the character, which would otherwise stay after the character has
  // left the list.
  if (taskNPCEntityList.Remove(object)) object->RecycleTaskTip();
}
void ClearTaskNpcEntity() { taskNPCEntityList.Clear(); }

void AddWeatherChangeDeviceEntityToList(Loan<MapObject> object) { weatherChangeDeviceEntityList.Add(object); }
void RemoveWeatherChangeDeviceEntityToList(Loan<MapObject> object) {
  // The progress bar is recycled here on removal. This kind, like the weather-affected one, has no
  // clear function beside it.
  if (weatherChangeDeviceEntityList.Remove(object)) object->RecycleWeatherChangeDeviceProgressbar();
}

}  // namespace MapMgr
