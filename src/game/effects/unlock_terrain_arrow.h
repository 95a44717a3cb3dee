// On the defence map, the arrow that leads to a seal which can now be opened, and the frame of the view that it runs
// along.
#pragma once

#include "engine/input/collider.h"
#include "engine/scene/attributes.h"
#include "engine/text/world_label.h"
#include "engine/tween/tween.h"
#include "resources/view_pool.h"

/// It runs along the edge of the view while its target is outside, and hangs over the target once that is in view.
/// It shows only after the tutorial has taught repairing.
class UnLockTerrainArrow : public Component {
 public:
  void Init(Vec3 postion);
  /// Closes the show's timer, and hides the arrow.
  void Clear();
  /// The bob of the arrow.
  void PlayClickAnimation();
  /// Casts along `direction` against the frame of the view, and gives where the ray meets it.
  static bool CheckCanMoveCamer(Vec2 sendPostion, Vec2 direction, Vec2& rayPoint);
  void FindPostion() {}

 private:
  void OnAwake() override;
  void OnLateUpdate() override;
  void Event_OnGuideFinishedHandler(int section, int guide);
  void OnMapLoadFinish();
  /// Hidden, then after 2 s shown in its slow approach, and after 2 s more at full pace.
  void ShowInSteps();
  void ShowAtCamera(bool slowly);
  void SetShown(bool shown);
  /// Where on the frame the arrow covers no building, as near as there is one to where the ray to the new land meets
  /// the frame; there when no place is clear.
  Vec2 ClearPlaceOnTheFrame(Vec2 hit);
  /// Puts the words where they cover no building, near their place under the arrow.
  void PlaceWords(Vec3 underArrow);

  Handle<Node> spriteRenderer, hideSpriteRenderer;
  Handle<WorldLabel> dragText;
  Vec3 tagertPostion{0};
  bool set = false;
  /// In the first 2 s after it shows, it glides slowly.
  bool arrowAnimation = false;
  int timer = 0;
  /// Which of the places beside the arrow its words stand in, counted from the first to the right; 0 is under it.
  int wordsWay = 0;
  Tween tweener;
  BINDINGS(UnLockTerrainArrow, spriteRenderer, hideSpriteRenderer, dragText)
};

class UnLockTerrainArrowPool : public ViewPool<UnLockTerrainArrow> {
 public:
  UnLockTerrainArrowPool();

  Loan<UnLockTerrainArrow> GetUnLockTerrainArrow(Vec3 postion);
};

inline UnLockTerrainArrowPool PoolMgr_UnLockTerrainArrow;

/// The four sides of the visible part of the defence map, on the layer "ArrowLimit", sized to the zoom every frame.
class TerrainArrowCollision : public Component {
 private:
  void OnLateUpdate() override;

  Handle<BoxCollider2D> up, down, left, right;
  /// They stay at the lower edge of the view.
  std::vector<Handle<Node>> coludList;
  BINDINGS(TerrainArrowCollision, up, down, left, right, coludList)
};
