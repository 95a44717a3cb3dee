/*
 * Lays out up to three star places by the number of a level's tasks, and marks the first of them
 * as earned.
 */
#include "game/chapters/level_stars.h"

#include "base/debug.h"
#include "game/chapters/chapter_records.h"
#include "tables/table_data_mgr.h"

REGISTER_COMPONENT(LevelStars)

void LevelStars::StarShowLogic(bool isShow, int level) {
  const auto row = TableDataMgr::TryGetSingleLevelTableData(level);
  const int count = row ? std::ssize(row->taskList) : kMostLevelStars;
  if (count > kMostLevelStars) {
    Debug::LogErrorFormat("致命错误: 关卡任务最大数为 3个 ，但是{0}关的任务数量大于3个", level);
  }
  // A count of 0 also picks star3Pos, but then no place reads it.
  const std::vector<float>& places = count == 1 ? star1Pos : count == 2 ? star2Pos : star3Pos;
  for (int i = 0; i < kMostLevelStars; ++i) {
    Node& place = *GetNode().Children()[i];
    place.SetActive(isShow && i < count);
    if (i >= count) continue;
    place.SetLocalPosition({places.at(2 * i), places.at(2 * i + 1), 0});
    // Only a row of three is tilted: with a tilt of 15 the places get 15, 0 and -15 degrees.
    place.SetLocalRotation({0, 0, count >= kMostLevelStars ? tilt * (1 - i) : 0});
  }
}

void LevelStars::ShowEarned(int earned) {
  for (int i = 0; i < kMostLevelStars; ++i) GetNode().Children()[i]->Find("earned")->SetActive(i < earned);
}
