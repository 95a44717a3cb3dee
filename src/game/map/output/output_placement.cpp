/*
 * Turns lists of articles into objects on the map and records what became of each article. The
 * public variants differ in their options and meet in `Output`, which merges equal ids, separates
 * supplies from objects and sums up the outcome. Supplies are merely listed in the result; they
 * reach the player when the caller runs `AddNumericalInGame`. Whatever could not be placed or
 * gained ends up in `notPutInList`, for the caller to deal with.
 */
#include "game/map/output/output_placement.h"

#include <algorithm>

#include "base/debug.h"
#include "game/common/com_util/supplies.h"
#include "game/hud/tips.h"
#include "game/map/land/purification.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/floating_objects.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/tiles/tile_map.h"
#include "game/map/view/map_object.h"
#include "game/map/view/pool_mgr_object_tip.h"
#include "l10n/l10_mgr.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

// Keeps no note of having run, so a second call on the same result credits the supplies again.
void OutputReturnData::AddNumericalInGame() const {
  for (const Article& gain : increaseNumericalList)
    ComUtil::ModifySupplies(static_cast<data::Variable>(gain.id), gain.count);
}

// Each object is listed twice: in `buildMapObject`, and in either the monster list or the grid
// entity list.
void OutputReturnData::AddBuilt(const Loan<MapObject>& object) {
  buildMapObject.push_back(object);
  (object->Data()->IsMonster() ? buildMonsterList : buildGridEntityList).push_back(object);
}

namespace MapMgr {
namespace {

constexpr TextId kNoRoomText{201000021};

/// The currencies of the festival and the glory pass are kept by their own models, and never come out of an object.
bool CanBeGained(int supply) {
  return supply != data::VariableNil && supply != data::VariableFestivalActivityCoin &&
         supply != data::VariableDailyGloryPoint;
}

int TotalCount(const std::vector<Article>& articles) {
  int total = 0;
  for (const Article& article : articles) total += article.count;
  return total;
}

/// To the first entry of the id, if there is one.
void AddInNotPutInList(int id, int count, OutputReturnData& result) {
  const auto entry = std::ranges::find(result.notPutInList, id, &Article::id);
  if (entry != result.notPutInList.end()) {
    entry->count += count;
  } else {
    result.notPutInList.push_back({id, count});
  }
}

void OutputNumericalValueData(Article supply, OutputReturnData& result) {
  // A supply that cannot be gained is not dropped but counts as left over, like an object without
  // room.
  if (CanBeGained(supply.id)) return result.increaseNumericalList.push_back(supply);
  AddInNotPutInList(supply.id, supply.count, result);
  Debug::Log("数值数据无法识别");
}

void OutputSceneObject(Article article, const OutputAttachData& options, OutputReturnData& result) {
  const auto row = TableDataMgr::GetSingleMapObjectTableData(article.id);
  // Purify particles never become a map object. They start a purification at the cell of the
  // position and leave no trace in the result, so they count as put out.
  if (row && row->objectType == ObjectKind::PURIFY_PARTICLES) {
    CreatePurificationPowerLogic(GetPointByWorld(options.postion), article);
    return;
  }
  // `article` is a copy whose count falls with each object placed. If 5 are wanted and the fourth
  // finds no room, 3 are built and 2 are left over. Without a table row the whole count is left
  // over.
  for (; row && article.count > 0; --article.count) {
    const Loan<MapObject> object = OutputOneMapObject(article.id, options);
    if (!object) break;
    result.AddBuilt(object);
  }
  if (article.count > 0) result.notPutInList.push_back(article);
}

// `Leave` passes map objects straight to `notPutInList`; supplies are treated alike in both modes.
enum class Objects { Place, Leave };

OutputReturnData Output(const std::vector<Article>& articles, const OutputAttachData& options,
                        Objects objects = Objects::Place) {
  OutputReturnData result;
  for (const Article& article : MergeSameID(articles)) {
    if (ComUtil::IsSupplies(article.id))
      OutputNumericalValueData(article, result);
    else if (objects == Objects::Place)
      OutputSceneObject(article, options, result);
    else
      AddInNotPutInList(article.id, article.count, result);
  }

  const int remaining = TotalCount(result.notPutInList);
  // Counts pieces, not entries. Of 8 pieces, 0 left over means `All` and 3 means `Parts`. With 8
  // left over, or with an empty list, the result keeps its initial value.
  if (remaining < TotalCount(articles))
    result.outputResultType = remaining > 0 ? OutputResultEnum::Parts : OutputResultEnum::All;
  // Has to follow the classification, which the tip depends on.
  if (options.showNoPostionTip) ShowNoPostionTip(result);
  return result;
}

std::optional<Footprint> FindRoom(const MapObjectTableData& row, const OutputAttachData& options) {
  const Point start = GetPointByWorld(options.postion);
  // With a spawner, the search goes by its footprint and the radius, and `isEmptyPointList` is not
  // consulted. Otherwise that list is passed to the search for cells.
  if (const Loan<MapObject>& spawner = options.derivativeMapObject)
    return GetDerivativeArea(start, *spawner->Data()->basicTableData, FootprintOf(*spawner), options.radius,
                             AreaOf(row));
  return GetCanBePlaceGrids(start, row, {.radius = options.radius, .free = options.isEmptyPointList});
}

}  // namespace

OutputReturnData OutputSceneObjectList(const std::vector<Article>& articles, Vec3 position, bool showTip) {
  return Output(articles, {.postion = position, .showNoPostionTip = showTip});
}

OutputReturnData OutputSceneObjectList(const std::vector<Article>& articles, const std::vector<Point>& emptyPoints,
                                       Vec3 position, bool showTip) {
  return Output(articles, {.postion = position, .showNoPostionTip = showTip, .isEmptyPointList = emptyPoints});
}

OutputReturnData OutputDerivativeSceneObjectList(Loan<MapObject> spawner, const std::vector<Article>& articles,
                                                 Vec3 position, bool showTip, int radius) {
  return Output(articles,
                {.postion = position, .showNoPostionTip = showTip, .radius = radius, .derivativeMapObject = spawner});
}

OutputReturnData OutputOneSceneObject(Article article, Vec3 position, bool showTip) {
  return OutputSceneObjectList({article}, position, showTip);
}

// Credits nothing by itself despite its name: the supplies wait in the result for
// `AddNumericalInGame`.
OutputReturnData OnlyAddGameSuppliesList(const std::vector<Article>& articles, Vec3 position, bool showTip) {
  return Output(articles, {.postion = position, .showNoPostionTip = showTip}, Objects::Leave);
}

Loan<MapObject> OutputOneMapObject(int id, const OutputAttachData& options) {
  const auto row = TableDataMgr::GetSingleMapObjectTableData(id);
  if (!row) return {};
  Loan<MapObject> object;
  // A detached object floats at the exact position and needs no cells. Any other needs a free
  // footprint, whose first cell it is placed on; without one the result is empty.
  if (row->detachGrid)
    object = AddOneMapObject_Floating(id, options.postion);
  else if (const std::optional<Footprint> room = FindRoom(*row, options))
    object = AddOneMapObject_Ground(room->front(), id);
  if (!object) return {};

  if (id == ObjectId::FOOD_SPILLED) {
    // The money is stored before the tip is shown for the object.
    if (options.spillOverValue) object->Data()->storeDataList.push_back({data::VariableMoney, *options.spillOverValue});
    PoolMgr_ObjectTip::ShowMapObjectTip(object);
  }
  if (object->Data()->CanFixOut()) object->FixOutPutPlayIdleAnimation();
  return object;
}

void ShowNoPostionTip(const OutputReturnData& result) {
  // Silent once anything was put out. Also silent when the leftovers are all supplies, or when
  // there are none, since lack of room is not the reason then.
  if (result.outputResultType != OutputResultEnum::None) return;
  if (!std::ranges::all_of(result.notPutInList, &ComUtil::IsSupplies, &Article::id))
    AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kNoRoomText));
}

// Keeps the order in which ids first appear: {7, 2}, {9, 1}, {7, 3} becomes {7, 5}, {9, 1}.
std::vector<Article> MergeSameID(const std::vector<Article>& articles) {
  std::vector<Article> merged;
  for (const Article& article : articles) {
    const auto same = std::ranges::find(merged, article.id, &Article::id);
    if (same == merged.end())
      merged.push_back(article);
    else
      same->count += article.count;
  }
  return merged;
}

Vec3 GetWorldPosByPointCenter(Point point) {
  // Half a tile's height is added to y, so a tile height of 2 raises the point by 1.
  return GetWorldPosByPoint(point) + Vec3(0, LandTile().IsoHeight() / 2, 0);
}

}  // namespace MapMgr
