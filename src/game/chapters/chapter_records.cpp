/*
 * Builds and updates the progress records of single chapters and levels. A merge chapter's record
 * converts its completed tasks to and from a text form. A fight level's record starts from its
 * table row and the server's item, if there is one, and then follows each reported result. Mine
 * gold and base camp gold are kept apart, and the camp's share ends for good once the camp is
 * destroyed.
 */
#include "game/chapters/chapter_records.h"

#include "base/debug.h"
#include "base/format.h"
#include "base/strings.h"
#include "game/map/model/map_data_analyze_base.h"
#include "game/map/model/map_grid_data.h"
#include "game/map/model/map_object_game_data.h"
#include "network.pb.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"

namespace {

int CoinRewardOf(int houseId) {
  const auto house = TableDataMgr::GetSingleHouseTableData(houseId);
  return house ? house->coinReward : 0;
}

int BaseCampGoldOnMap(int level) {
  int gold = 0;
  for (const auto& cell : MapDataAnalyzeBase::LoadResourcesGridMapData(std::to_string(level)).cells) {
    const int id = cell->entity->Id();
    if (id <= 0) continue;
    const auto row = TableDataMgr::TryGetSingleMapObjectTableData(id);
    if (!row) {
      Debug::LogErrorFormat("第{0}关地图中的物体{1}在物件属性表中不存在!", level, id);
    } else if (row->objectType == ObjectKind::kBaseCamp) {
      // The search goes on after a hit, so if a map had several base camps, the last one would
      // decide. The object's id serves as the house id.
      gold = CoinRewardOf(id);
    }
  }
  return gold;
}

}  // namespace

ChapterModel_Data::ChapterModel_Data(int chapterId)
    : data(TableDataMgr::TryGetSingleLevelTableData(chapterId)), id(chapterId) {}

std::string ChapterModel_Data::TaskProgress() const {
  std::string text;
  for (const int task : taskProgress) text += Format("{0},", task);
  return text;
}

void ChapterModel_Data::SetTaskProgress(std::string_view text) {
  taskProgress.clear();
  for (const std::string& piece : Strings::Split(text, ',')) {
    // The stored text ends in a comma, so "3,7," also yields an empty piece; it parses to 0 and is
    // dropped, as is anything else that is not a positive number.
    if (const int task = Strings::Parse<int>(piece).value_or(0); task > 0) taskProgress.push_back(task);
  }
}

ChapterModel_PVEData::ChapterModel_PVEData(Ref<const FightLevelTableData> row, const data::FightLevelItem* item)
    : chapterId(row->id), row_(row), remainGold_(row->plunderCoin) {
  if (item) {
    const auto gold = item->surplusmaterial().find(data::VariableMoney);
    // An item without a money entry means that nothing is left, unlike a missing item, which
    // leaves the row's full plunderCoin.
    remainGold_ = gold != item->surplusmaterial().end() ? gold->second : 0;
    maxStar_ = item->star();
    campDestroyed_ = item->campdestroyed();
  }
  // Reading the whole map is limited to listed levels whose camp still stands; for the others the
  // camp gold stays 0.
  if (!campDestroyed_ && row->putIn) baseCampGold_ = BaseCampGoldOnMap(chapterId);
}

bool ChapterModel_PVEData::GuideChapter() const { return !row_->battleArray.empty(); }

void ChapterModel_PVEData::Apply(const network::ReportFightLevelResultEvent& result) {
  for (const data::Material& gain : result.addmaterial()) {
    if (gain.variable() == data::VariableMoney) remainGold_ -= gain.count();
  }
  if (!campDestroyed_ && result.campdestroyed()) {
    // With 500 left and a gain of 300, of which 100 came from the camp, the mines keep 500 - 300 +
    // 100 = 300. The flag set next ensures that this is added back only once.
    remainGold_ += CoinRewardOf(row_->houseId);  // that part of the loot did not come from the mines
    campDestroyed_ = true;
  }
  if (campDestroyed_) baseCampGold_ = 0;
  maxStar_ = std::max<int>(maxStar_, result.star());
}

void ChapterModel_PVEData::DebugUnlockChapter() {
  remainGold_ = baseCampGold_ = 0;
  maxStar_ = kMostLevelStars;
  campDestroyed_ = true;
}
