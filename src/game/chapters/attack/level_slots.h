// The rows of the chapter list, and the slots on them.
#pragma once

#include <variant>

#include "game/chapters/chapter_records.h"
#include "game/chapters/level_stars.h"
#include "ui/kd_scroll_view_item.h"

using ListedLevel = std::variant<Ref<ChapterModel_Data>, Ref<ChapterModel_PVEData>>;

/// The chapters and fight levels in the order that the chapters' unlock lists give.
std::vector<ListedLevel> GetSelectListData();
/// A fight level that the player may enter and has not won yet.
bool IsFightToWin(const ChapterModel_PVEData& level);

/// Shows a merge chapter or a fight level.
class LevelSlot : public BindableView {
 public:
  /// An open slot has been tapped.
  Event<LevelSlot&> Event_EnterChapterButtonClick;

  void Show(const ListedLevel& level);
  int LevelId() const { return levelId_; }
  /// Empty for a merge chapter.
  const Ref<ChapterModel_PVEData>& FightLevel() const { return fightLevel_; }
  /// The start button takes their place.
  void ShowStars(bool shown) { stars->SetActive(shown); }

  Handle<Button> itemButton;

 private:
  void OnAwake() override;
  void ShowChapter(const ChapterModel_Data& chapter);
  void ShowFightLevel(const ChapterModel_PVEData& level);
  void ShowFace(bool reached, int number, int earnedStars, std::string_view sprite);
  void OnItemButtonClick();

  Ref<ChapterModel_PVEData> fightLevel_;
  int levelId_ = 0;
  int gamerLevel_ = 0;
  /// The levels before it have been passed.
  bool reached_ = false;

  Handle<Image> itemButtonImage;
  Handle<Label> levelText;
  Handle<Node> lockSceneObject, arrowTrans, chapterSign, fightSign;
  Handle<LevelStars> stars;
  BINDINGS(LevelSlot, itemButton, itemButtonImage, levelText, lockSceneObject, arrowTrans, chapterSign, fightSign,
           stars)
};

class AttackUI_PveContent_ChapterItem : public KDScrollViewItem {
 public:
  static constexpr int kSlotCount = 7;

  /// Shows its share of the levels.
  void Refresh(const std::vector<ListedLevel>& levels);

  std::vector<Handle<LevelSlot>> generalAndPveList;

 private:
  Handle<Node> bgDesSceneObject;
  BINDINGS(AttackUI_PveContent_ChapterItem, generalAndPveList, bgDesSceneObject)
};
