// The marks that the map draws under objects and on cells, and their pool.
#pragma once

#include "base/color.h"
#include "game/map/model/map_enums.h"
#include "game/map/model/point.h"
#include "resources/view_pool.h"

class MapObjectOutline : public Component {
 public:
  static constexpr Color CAN_MOVE_CAN_MERGE = Color::FromHex(0xE8FF4A);
  static constexpr Color CAN_MOVE_NO_MERGE = Color::FromHex(0x474657);
  static constexpr Color NO_MOVE_NO_MERGE = Color::FromHex(0x000000);
  static constexpr Color NO_PLACE = Color::FromHex(0xFF2828);

  /// The square of one cell.
  void Init(MapGridState state);
  /// The circle of a floating object: green for 1, red for 2.
  void InitNoPostion(int state);
  void SetSpriteColor(Color color, int orderLayer);
};

/// Each use has a list of its own, so that one can be cleared without the others.
class OutLinePool : public ViewPool<MapObjectOutline> {
 public:
  using ViewPool::ViewPool;

  Loan<MapObjectOutline> GetDragOutline();
  Loan<MapObjectOutline> GetMapGridOutline();
  Loan<MapObjectOutline> GetMergOutline();
  Loan<MapObjectOutline> GetClickOutline();
  /// The terrain editor's mark on a cell, which goes by itself.
  Loan<MapObjectOutline> HideEditorOutlineAfterDelay(Point point, float seconds);

  void RecycleAllMapGridOutLine();
  void RecycleAllMergeOutLine();
  void RecycleClickOutLine();
  void RecycleAllOutline();
};

inline OutLinePool PoolMgr_OutLine{"MapObjectOutline"};
