// The attack screen's page of merge chapters and fight levels: a path that climbs from the bottom of a list.
#pragma once

#include "game/chapters/attack/level_slots.h"
#include "ui/kd_scroll_view.h"

class AttackUI_PveContent : public BindableView {
 public:
  /// The tutorial's section about this page.
  static constexpr int kGuideSection = 4;

  void Show();
  /// Empty unless that level is in view.
  Handle<LevelSlot> SlotOf(int levelId) const;

  Handle<KDScrollView> kDScrollView;
  Handle<Button> chapterStart;

 private:
  void OnAwake() override;
  /// Gathers the levels of the list anew.
  void RefreshSelectLisit();
  void EventStarCountChangedHandler();
  /// Brings the first fight level that waits to be won to the middle of the list's view, as far as the list goes.
  void ShowNextFight();
  void Select(LevelSlot& slot);
  void ShowStartButton();
  void Deselect();
  /// How high the slot stands above the content's lower edge; the content's offset, which is 0 at the list's start and
  /// falls as it scrolls up, added to it gives its height in the view.
  float HeightInContent(const LevelSlot& slot) const;
  /// Where the content must go to bring the slot inside `safeSize`; nothing if it is there.
  std::optional<float> GetMoveValueForBottonToUp(const LevelSlot& slot) const;
  void OnChapterStartButtonClickHandler();

  /// The levels of the list, in order; each row shows its share.
  std::vector<ListedLevel> selectList;
  Handle<LevelSlot> selected_;
  bool isPlayAnimation_ = false;

  /// The least and greatest height of a selected slot above the list's lower edge.
  Vec2 safeSize{90, 400};
  Handle<Node> pveLootSceneObject;
  Handle<Label> chapterStartText, goldText, goldDesText, starCountText;
  Handle<Image> starSliderValue;
  BINDINGS(AttackUI_PveContent, safeSize, kDScrollView, chapterStart, pveLootSceneObject, chapterStartText, goldText,
           goldDesText, starCountText, starSliderValue)
};
