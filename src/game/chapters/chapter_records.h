// What the player has achieved in each merge chapter and each fight level.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ref.h"

struct FightLevelTableData;
struct LevelTableData;
namespace data {
class FightLevelItem;
}
namespace network {
class ReportFightLevelResultEvent;
}

/// In the tables' lists of (kind, id) pairs, the kind of a merge chapter. Any other is a fight level.
inline constexpr int kMergeChapterKind = 1;
inline constexpr int kMostLevelStars = 3;

/// A merge chapter.
struct ChapterModel_Data {
  explicit ChapterModel_Data(int chapterId);

  bool IsUnlock() const { return isUnlock == 1; }
  bool IsCache() const { return isCache == 1; }
  bool IsFirst() const { return passCount == 0; }

  /// The stored form of `taskProgress`: "3,7,".
  std::string TaskProgress() const;
  void SetTaskProgress(std::string_view text);

  Ref<const LevelTableData> data;  ///< Empty if the table has no such row.
  int id = 0;
  int isUnlock = 0;
  int isCache = 0;  ///< 1 while a run is stored on this device.
  int isPerfect = 0;
  // Of the current run.
  int progress = 0;  ///< Goal objects made.
  int timer = 0;
  int addTimeCount = 0;

  std::vector<int> taskProgress;  ///< The completed tasks, a star each.
  int passCount = 0;
};

/// A fight level.
class ChapterModel_PVEData {
 public:
  /// Without an item the level has never been fought.
  ChapterModel_PVEData(Ref<const FightLevelTableData> row, const data::FightLevelItem* item);

  const FightLevelTableData& TableData() const { return *row_; }
  /// A level of the tutorial, which brings its own army.
  bool GuideChapter() const;
  /// What earlier attempts have left in the mines.
  int RemainGold() const { return remainGold_; }
  /// What the base camp holds until it has been destroyed once.
  int BaseCampGold() const { return baseCampGold_; }
  int MaxStar() const { return maxStar_; }
  bool CampDestroyed() const { return campDestroyed_; }

  void Apply(const network::ReportFightLevelResultEvent& result);
  void DebugUnlockChapter();

  int chapterId = 0;

 private:
  Ref<const FightLevelTableData> row_;
  int remainGold_ = 0;
  int baseCampGold_ = 0;
  int maxStar_ = 0;
  bool campDestroyed_ = false;
};
