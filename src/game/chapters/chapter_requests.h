// What the server is told of entering, leaving and winning chapters.
#pragma once

#include <vector>

#include "tables/article.h"

namespace ChapterModel {

void RequestEnterGeneralChapter(int chapterId, int ap, int diamond);
/// `bought` action points, for `diamonds`, make up for a shortfall. The level itself is paid for at its settlement.
void RequestEnterBattleChapter(int chapterId, int bought, int diamonds);
/// Gives the run up.
void RequestExitChapter();
void SendFirstPassChapterEvent(int chapterId);

struct RewardChoice {
  std::vector<Article> free;
  std::vector<Article> bought;
  int diamonds = 0;
  std::vector<int> finishedTasks;
};
/// Takes the rewards of a win and goes home. With nothing chosen the server is not asked.
void ReqeustGeneralChapterFinish(const RewardChoice& choice);

/// Reports a supply that a tap has given, which the player has been credited already.
void RequestLevelAddMaterial(Article material);
/// For the developer's menu.
void UnlockAllChapter();

/// To the own map that the player came from.
void ReturnHome();

}  // namespace ChapterModel
