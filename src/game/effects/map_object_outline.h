// The marks that the map draws under objects and on cells, and their pool.
#pragma once

#include <unordered_map>

#include "base/point.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/attributes.h"
#include "game/effects/shared_pool.h"
#include "game/map/model/map_enums.h"

class MapObject;

/// It is centred on its node. Ranges are in cells.
class MapObjectOutline : public Component {
 public:
  static constexpr char SELECT_OUTLINE_CIRCLE[] = "select_outline_circle";
  static constexpr char SELECT_OUTLINE_SQUARE[] = "select_outline_square";
  static constexpr char SELECT_ATTACK_RANGE[] = "select_attack_range";
  static constexpr char SELECT_ATTACK_RANGE2[] = "select_attack_range2";

  static constexpr Color CAN_MOVE_CAN_MERGE = Color::FromHex(0xE8FF4A);
  static constexpr Color CAN_MOVE_NO_MERGE = Color::FromHex(0x474657);
  static constexpr Color NO_MOVE_NO_MERGE = Colors::kBlack;
  static constexpr Color FLY = Color::FromHex(0x7AFF32);
  static constexpr Color NO_PLACE = Color::FromHex(0xFF2828);
  static constexpr Color TIP = Color::FromHex(0x1D3AE8);
  static constexpr Color BATTLE_YELLOW = CAN_MOVE_CAN_MERGE;
  static constexpr Color BATTLE_RED = NO_PLACE;
  static constexpr Color BATTLE_PATROL = CAN_MOVE_NO_MERGE;

  /// The square of one cell: red on dead land, green on healthy land, and else as it was.
  void Init(MapGridState state);
  /// The circle of a floating object: green for 1, red for 2.
  void InitNoPostion(int state);
  void InitMonsterSelected() { InitNoPostion(1); }
  void SetSpriteColor(Color color, int orderLayer);

  void InitPatrolRange(float selfRange, float patrolRange);
  void InitTowerRange(float selfRange, float attackRange, std::string_view spriteName = {});
  void InitTrapRange(float selfRange, float triggerRange, float damageRange);
  void InitMonsterBattleRange(float selfRange, float warningRange, float attackRange);

  /// It stays lent.
  void DelayHide(float delayTime);

  Handle<SpriteRenderer> range1, range2;

 private:
  void ShowAlone();

  BINDINGS(MapObjectOutline, range1, range2)
};

class OutLinePool : public SharedPool<MapObjectOutline> {
 public:
  using SharedPool::SharedPool;

  Loan<MapObjectOutline> GetDragOutline();
  Loan<MapObjectOutline> GetMapGridOutline() { return GetFor(mapGridOutLine_); }
  Loan<MapObjectOutline> GetMergOutline() { return GetFor(mergeOutLine_); }
  Loan<MapObjectOutline> GetClickOutline() { return GetFor(clickOutLine_); }
  Loan<MapObjectOutline> GetSentryTowerOutline() { return GetFor(sentryTowerOutLine_); }
  Loan<MapObjectOutline> GetTowerOutline() { return GetFor(towerOutLine_); }
  Loan<MapObjectOutline> GetTrapOutline() { return GetFor(trapOutLine_); }
  Loan<MapObjectOutline> GetBombOutline() { return GetFor(bombLine_); }
  Loan<MapObjectOutline> GetBattleIgnoreOutline() { return GetFor(battleLine_); }
  /// Plain circles for the object's ranges, if it has any.
  void GetDefenceOutLine(Loan<MapObject> object);

  void RecycleAllDragOutLine() { Recycle(dragOutLine_); }
  void RecycleAllMapGridOutLine() { Recycle(mapGridOutLine_); }
  void RecycleAllMergeOutLine() { Recycle(mergeOutLine_); }
  void RecycleClickOutLine() { Recycle(clickOutLine_); }
  void RecycleSentryTowerOutLine() { Recycle(sentryTowerOutLine_); }
  void RecycleTowerOutLine() { Recycle(towerOutLine_); }
  void RecycleTrapOutLine() { Recycle(trapOutLine_); }
  void RecycleBombLine() { Recycle(bombLine_); }
  void RecycleBattleIgnoreOutLine() { Recycle(battleLine_); }
  void RecycleAllDefenceOutLine();
  /// The range rings too, but neither the battle's marks nor the editor's.
  void RecycleAllOutline();

  /// The terrain editor's mark on a cell, in place of the one that it had.
  Loan<MapObjectOutline> GetEditorOutline(Point point);
  /// One that blinks twice and goes by itself.
  Loan<MapObjectOutline> HideEditorOutlineAfterDelay(Point point, float seconds);
  void RecycleEditorClickOutLine();

 private:
  Use dragOutLine_, mapGridOutLine_, mergeOutLine_, clickOutLine_, sentryTowerOutLine_, towerOutLine_, trapOutLine_,
      bombLine_, battleLine_;
  /// Gives back the editor's mark on the cell, and ends its timer.
  void HideTimerFinish(Point point);

  std::unordered_map<Point, Loan<MapObjectOutline>> editorOutLine_;
  /// The timer that takes each blinking mark away.
  std::unordered_map<Point, int> editorTimer_;
};

extern OutLinePool PoolMgr_OutLine;
