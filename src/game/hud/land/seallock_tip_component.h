// The tip over a sealed area of the base camp: the level and the power that it needs, and then the button that opens
// it.
#pragma once

#include "game/hud/land/seal_tip.h"
#include "resources/view_pool.h"

struct MapUnlockTableData;

class SeallockTipComponent;

/// Of the ordinary tips still locked, only the one that needs the least power shows its hint button.
namespace SeallockTipComponentMgr {

/// The tips that compete for the hint, in the order in which they were shown.
const std::vector<Loan<SeallockTipComponent>>& seallockTipList();
void AddOneToSeallockTipList(Loan<SeallockTipComponent> tip);
void RemoveOneSeallockTip(const Loan<SeallockTipComponent>& tip);
void ClearSeallockTipList();
/// On a tie the earlier tip keeps the hint.
void SelectOneShow();

}  // namespace SeallockTipComponentMgr

class SeallockTipComponent : public SealTip {
 public:
  /// The ids of the areas that show a tip, but for those that are sold.
  static inline std::vector<int> alreadyShownList;

  static void Show(Ref<const MapUnlockTableData> area, Vec3 position);
  static bool AlreadyExists(int id);
  static void ClearAllSeallockTipComponent();
  static void RecycleOneSeallockTipComponent(Loan<SeallockTipComponent> tip);

  /// Opens the area if it has become free.
  void AutoUnlockSeallock();
  const Ref<const MapUnlockTableData>& Area() const { return area_; }
  void ShowHint(bool shown);

 private:
  void OnAwake() override;
  Handle<Node> Display() const override;
  void RefreshUI();
  void EventLevelChangedHandler();
  void EventPowerChangedHandler();
  Routine AutoUnlockAtEndOfFrame();
  bool IsHighArea() const;
  void ShowConditions();
  void PressUnlock();
  void Unlock();

  /// Empty while the tip is in its pool.
  Ref<const MapUnlockTableData> area_;

  Handle<Button> lockStateButton, lockStateComponentButton;
  Handle<Image> levelRender, powerRender;
  Handle<Label> expNeedText, monsterPowerNeedText;
  BINDINGS(SeallockTipComponent, lockStateButton, lockStateComponentButton, levelRender, powerRender, expNeedText,
           monsterPowerNeedText)
};

/// The tips lie with the base camp's objects, so that they are parked with them.
extern ViewPool<SeallockTipComponent> PoolMgr_SeallockTipComponent;
