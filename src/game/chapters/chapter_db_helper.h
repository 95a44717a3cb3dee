// The merge chapters' records, and the local table that keeps them between runs of the game.
#pragma once

#include "base/ordered_map.h"
#include "game/chapters/chapter_records.h"

namespace data {
class NormalLevelData;
}

class ChapterDBHelper {
 public:
  /// The local rows, then the chapters that the level table has gained, then what the server knows, if anything.
  void Load(const data::NormalLevelData* server);
  /// Rewrites the whole table, which has no key.
  void UpdateAllValues() const;

  OrderedMap<int, Ref<ChapterModel_Data>> datasCache;
  /// The stored run of the chapter that the server says the player is in.
  Ref<ChapterModel_Data> haveCache;

 private:
  void AnalyzeLocalDBData();
  void CheckDataTableConfig();
  void CreatLocalDataCache();
  void AnalyzeServerData(const data::NormalLevelData& server);
};
