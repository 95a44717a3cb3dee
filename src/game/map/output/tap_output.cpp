/*
 * Carries out one tap on a producer: rolls the articles, places them, counts the tap, then reports
 * and shows the result. ClickOutput admits producers found in ClickEntityList; ClickOutMode runs
 * RollTap, LimitChapterGold and SpendTap in that order and stops at the first that refuses.
 * SpendTap may remove the producer, so positions are read before it. A producer that remains shows
 * its remaining taps or starts its recharge, whose end arrives through
 * Event_ClickOutputRechargeTimerOver. Fading copies wait in clickCopyList until a timer or
 * ClearClickOutputEntity recycles them.
 */
#include "game/map/output/tap_output.h"
#include "game/hud/reward_fly_outs.h"

#include "base/debug.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/app/game_mgr.h"
#include "game/chapters/chapter_model.h"
#include "game/chapters/chapter_requests.h"
#include "game/common/com_util/supplies.h"
#include "game/effects/vfx_mgr.h"
#include "game/hud/tips.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/manager/object_lists.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/output/object_kinds.h"
#include "game/map/output/stock_messages.h"
#include "game/map/output/tap_report.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"
#include "game/tasks/task_mgr.h"
#include "l10n/l10_mgr.h"
#include "sound/sound_mgr.h"
#include "tables/table_data_mgr.h"

namespace MapMgr {
namespace {

enum TapOutputType { kObjects = 1, kAmount = 2, kObjectsAndAmount = 3 };

constexpr TextId kGoldLimitText{211000022};
constexpr float kSlideSeconds = 0.3f;

/// Stand-ins for spent producers that are still fading away.
MapObjectList clickCopyList;

std::optional<std::vector<Article>> RollTap(const TapEventTableData& rule) {
  switch (rule.outputType) {
    case kObjects:
      return ObjectOutput(rule);
    case kAmount:
      return NumericalValueOutput(rule);
    case kObjectsAndAmount: {
      std::vector<Article> articles = ObjectOutput(rule);
      std::ranges::copy(NumericalValueOutput(rule), std::back_inserter(articles));
      return articles;
    }
    // An output type outside 1 to 3 gives no value, which is not the same as an empty list, and
    // ClickOutMode then drops the tap.
    default:
      return {};
  }
}

/// Cuts the gold down to what this run of a chapter may still give. False when that is nothing.
bool LimitChapterGold(std::vector<Article>& articles, const Loan<MapObject>& producer) {
  if (GameMgr::GetGameState() != GameState::ChapterScene) return true;
  for (Article& article : articles) {
    if (article.id != data::VariableMoney) continue;
    // A reached limit refuses the whole tap, other articles included, before the producer's count
    // is touched.
    if (ChapterModel::GetGoldLimitReach()) {
      AnimMgr::ShowChapterGoldLimitTip(producer, L10Mgr::GetText(kGoldLimitText));
      return false;
    }
    // With 30 gold still allowed, a roll of 50 becomes 30, and those 30 are then booked against
    // the limit.
    article.count = std::min(article.count, ChapterModel::GetGoldLimitRemainingValue());
    ChapterModel::AddGoldLimitValue(article);
  }
  return true;
}

/// Whether its output is tossed through the air rather than slid over the ground.
bool Tosses(const MapObjectGameData& data) {
  return data.MapObjectGroup() == MapobjectGroupEnum::Other || data.IsSpecialBall() || data.IsTrophyBall();
}

// A floating producer uses its node, or its topTransform if it tosses its output and has one.
// SpendTap also turns this point back into a cell from which the search for room starts.
Vec3 OutputPosition(const MapObject& producer) {
  if (!producer.Data()->IsFloatingObject()) return GetWorldPosByPointCenter(producer.StaticPos());
  return (Tosses(*producer.Data()) && producer.topTransform ? *producer.topTransform : producer.GetNode()).Position();
}

// True on the last tap: the count is still 1 at that moment, since SpendTap lowers it further
// down.
bool CheckObjectCanDestroyed(const MapObjectGameData& data) {
  return data.clickOutputCurrentMount <= 1 && data.ClickOutputCanDestroy();
}

/// Whether every object finds cells, the producer's own among them.
bool CheckCanAllOutPutInGame(const std::vector<Article>& articles, Point start, const Footprint& ownCells) {
  PlacementOptions options{.free = ownCells};
  for (const Article& article : articles) {
    if (ComUtil::IsSupplies(article.id)) continue;
    const auto row = TableDataMgr::GetSingleMapObjectTableData(article.id);
    // One object detached from the grid is enough to send the tap down the ordinary path of
    // SpendTap.
    if (row->detachGrid) return false;
    for (int unit = 0; unit < article.count; ++unit) {
      const std::optional<Footprint> room = GetCanBePlaceGrids(start, *row, options);
      if (!room) return false;
      // Cells found for one unit are withheld from the next, so three units of a one-cell object
      // need three different cells.
      std::ranges::copy(*room, std::back_inserter(options.ignored));
    }
  }
  return true;
}

// The producer is removed right after this call, so the animation has to play on a copy. Producers
// of another kind, or without a skeleton, vanish at once.
void PlayClickMapObjectAnimation(const Loan<MapObject>& producer) {
  if (!producer->Data()->IsOfType(ObjectKind::FlowerType) || !producer->skeletonAnimation) return;
  const Loan<MapObject> copy = CopyMapObjectPropertiesModel::CopyMapObject(producer);
  clickCopyList.push_back(copy);
  const float seconds = copy->skeletonAnimation->Play("disappear").Length();
  const auto recycle = [copy] {
    // ClearClickOutputEntity may recycle the copy before the timer fires. The copy is then no
    // longer listed, and the erase count of 0 prevents a second recycling.
    if (std::erase(clickCopyList, copy) > 0 && copy) CopyMapObjectPropertiesModel::RecycleOneMapobject(copy);
  };
  TimerMgr::StartOneTimerWithSecond(seconds, recycle, true);
}

void RemoveSpent(const Loan<MapObject>& producer) {
  PlayClickMapObjectAnimation(producer);
  RemoveOneMapObject(producer);
}

/// Places the output and takes a tap for it, which may be the end of the producer. Nothing when no tap was taken.
std::optional<OutputReturnData> SpendTap(const Loan<MapObject>& producer, const std::vector<Article>& articles,
                                         Vec3 position) {
  const Ref<MapObjectGameData> data = producer->Data();
  // The producer may go first only if everything fits, since it could not store any leftovers once
  // removed.
  if (CheckObjectCanDestroyed(*data) &&
      CheckCanAllOutPutInGame(articles, GetPointByWorld(position), FootprintOf(*producer))) {
    RemoveSpent(producer);  // first, so that the output may take its cells
    return OutputSceneObjectList(articles, position, true);
  }

  OutputReturnData output = OutputSceneObjectList(articles, position, true);
  // Nothing found room, so the count and the stored list stay as they are.
  if (output.outputResultType == OutputResultEnum::None) return {};
  --data->clickOutputCurrentMount;
  if (data->IsFloatingObject() || output.notPutInList.empty())
    data->storeDataList.clear();
  else
    std::ranges::copy(output.notPutInList, std::back_inserter(data->storeDataList));

  const bool spent = data->clickOutputCurrentMount < 1 && data->ClickOutputCanDestroy();
  // A floating producer goes after any tap that gave something, whatever count is left. One on the
  // ground stays even at a count of 0 while part of its output found no room, because it holds
  // that part in storeDataList.
  if (data->IsFloatingObject() || (spent && output.outputResultType == OutputResultEnum::All)) RemoveSpent(producer);
  return output;
}

void ShowArrivals(const MapObjectList& objects, Vec3 from, bool tossed) {
  for (const Loan<MapObject>& object : objects) {
    const Vec3 to =
        object->Data()->IsFloatingObject() ? object->GetNode().Position() : GetWorldPosByPoint(object->StaticPos());
    if (tossed)
      AnimMgr::PlayTipFlyAnimation(object, from, to);
    else
      AnimMgr::PlayMoveAnimation(object, from, to, kSlideSeconds);
  }
}

void ReportTaps(const Loan<MapObject>& producer, std::string label) {
  Server_UpdateObjectPartData();
  Server_UpdateObjectPartDataAddSelf(network::UpdateObjectPartTypeTap, producer);
  Server_RequestUpdateObjectPartObject(std::move(label));
}

/// Shows what is left in the producer, or starts its recharge.
void ClickOutPutResultShow(const Loan<MapObject>& producer) {
  MapObjectGameData& data = *producer->Data();
  if (data.clickOutputCurrentMount >= 1) return producer->StartClickOutObjectDisplay();
  if (data.ClickOutputCanDestroy() || !data.ClickOutputCanRecharge()) return;
  // A cooldown that is already running is left alone; otherwise its length is drawn before the
  // timer starts.
  if (TimerMgr::GetTimerStatus(data.clickOutputTimeForm.needTimer) != TimerStatus::Closed) return;
  data.SetClickOutputCooldownRemainTime(TableDataMgr::GetRandomValue(data.clickOutputdata->cooldown));
  data.StartClickOutputTurnOnTheTimer();
  ReportTaps(producer, "点击次数为零开启充能");
}

void ClickOutMode(const Loan<MapObject>& producer) {
  // Holding the record by its own Ref lets the lines after SpendTap read it when the producer is
  // gone.
  const Ref<MapObjectGameData> data = producer->Data();
  if (data->objectStatus == MapObjectStatus::Lock && GameMgr::GetGameState() == GameState::MainScene) return;
  // Has to be built before SpendTap, because it copies the producer's position and id.
  TapReport report(producer);
  std::optional<std::vector<Article>> articles = RollTap(*data->clickOutputdata);
  if (!articles || !LimitChapterGold(*articles, producer)) return;

  const Vec3 position = OutputPosition(*producer);
  const Vec3 body = producer->EntityTransform()->Position();
  TaskMgr::UpdateTask(TaskType::Click, data->basicTableData, 1);
  const std::optional<OutputReturnData> output = SpendTap(producer, *articles, position);
  if (!output) return;
  // The loan turns empty once its object is removed, which is how the removal is noticed here.
  const bool removed = !producer;
  report.Send(*output, removed);
  if (GameMgr::GetGameState() == GameState::ChapterScene) {
    std::ranges::for_each(output->increaseNumericalList, ChapterModel::RequestLevelAddMaterial);
  }

  if (data->IsOfType(ObjectKind::kRewardChest)) SoundMgr::PlayGameVioce(Sounds::kChest);
  ShowArrivals(output->buildGridEntityList, position, Tosses(*data));
  output->AddNumericalInGame();
  for (const Article& gain : output->increaseNumericalList) AnimMgr::AddRewardDataAnimation(gain, position);
  if (!removed) ClickOutPutResultShow(producer);
  if (data->basicTableData->initLock && !output->buildMapObject.empty()) VFXMgr::PlaytreasureChestOpenEffects(body);
}

}  // namespace

void ClickOutput(Loan<MapObject> producer) {
  if (std::ranges::count(ClickEntityList(), producer) == 0) return Debug::Log("点击产出物体 未在管理类中");
  ClickOutMode(producer);
}

// The timer hands over the data record alone, so the producer is looked up by it. If none is
// listed, the record is not restarted and nothing is reported.
void Event_ClickOutputRechargeTimerOver(Ref<MapObjectGameData> data) {
  const Loan<MapObject> producer = FindClickOutputEntity(*data);
  if (!producer) return;
  data->RestartClickEvent();
  ReportTaps(producer, "点击充能结束,更新点击物体");
}

Loan<MapObject> FindClickOutputEntity(const MapObjectGameData& data) {
  const Loan<MapObject> producer = FindByData(ClickEntityList(), data);
  if (!producer) Debug::LogError("没有找到 计时器回调的MapObject");
  return producer;
}

bool ClickOutputCanStartUp(Loan<MapObject> producer) { return producer->IsPurified(); }

// The list is swapped out before the loop, so it is already empty while the handlers are removed.
// Entries whose object or data is gone are passed over.
void ResetClickOutputData() {
  for (const Loan<MapObject>& producer : std::exchange(ClickEntityList(), {})) {
    if (producer && producer->Data())
      producer->Data()->ClickOutputRechargeOverEvent.Remove(&Event_ClickOutputRechargeTimerOver);
  }
}

// Drops the producers without unsubscribing from them, so where both are called
// ResetClickOutputData has to come first; afterwards it would find an empty list. Emptying
// clickCopyList also makes the pending timers do nothing.
void ClearClickOutputEntity() {
  ClickEntityList().clear();
  for (const Loan<MapObject>& copy : std::exchange(clickCopyList, {})) {
    if (copy) CopyMapObjectPropertiesModel::RecycleOneMapobject(copy);
  }
}

}  // namespace MapMgr
