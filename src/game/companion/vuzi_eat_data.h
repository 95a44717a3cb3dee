// One companion's record, which its model, its map object and its widget share.
#pragma once

#include <string>

#include "data.pb.h"

struct VuziEatData {
  /// The skin of a companion for which the server names none.
  static constexpr int kNoSkin = 1000;
  /// What the screens take a full meal to be worth.
  static constexpr int kPointsPerMeal = 5;

  VuziEatData(int id, const data::DuvaData& record, bool isSelf, int onlyId);

  int Id;
  int OnlyId;
  std::string Name;
  int SkinId;
  int StoredActionPoint = 0;
  int EatProgress;  ///< Satiety, below its maximum after every meal.

  /// Whether it has room for a meal.
  bool CanFeed() const { return StoredActionPoint < 1; }
  /// Whether it is the own companion of the player.
  bool IsSelf() const { return isSelf_; }
  /// Both count the stored points as satiety too, so a full companion is at 1 or above.
  std::string ProgressText() const;
  float ProgressSliderValue() const;

  /// Adds satiety, and turns each full belly into action points.
  void ProgressValueChanged(int satiety);
  void AddStoreActionPoint(int count);
  void ReceiveStoreActionPoint(int count);

 private:
  int ShownProgress() const;

  bool isSelf_;
};
