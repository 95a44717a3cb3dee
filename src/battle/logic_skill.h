// A timed effect that a unit releases: when it dies, is hurt, attacks, or one of its bullets arrives.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/geometry.h"
#include "base/ref.h"

class LogicBattleSystem;
class LogicMapObject;
struct SkillTableData;

/// The skill table's `triggerTime`.
enum class SkillTrigger { Death = 1, Hurt, Attack, BulletArrives };
/// The skill table's `skillEffect`. The kinds of area damage differ only in their looks.
enum class SkillEffect { Damage1 = 1, Revive, Split, Summon, Damage5, Damage6, DamageAndHold, Damage8 };
enum class SkillProgress { Start, Delay, Releasing, Disappear, Completed };

/// Each kind of `SkillEffect` is a class of its own, `LogicSkill_1` to `LogicSkill_8`, with its own pool.
class LogicSkillBase {
 public:
  virtual ~LogicSkillBase() = default;

  /// Null for an effect that the simulation does not know.
  static Ref<LogicSkillBase> Make(SkillEffect effect);

  SkillEffect Effect() const;
  void Initialize(LogicBattleSystem& battle, int number);
  /// Each phase is tested before its timer advances, so a delay of n steps ends in update n + 1.
  void CustomUpdate(LogicBattleSystem& battle, std::int64_t deltaTicks);
  /// As it was made, for its pool.
  virtual void Clear();

  int uniqueId = 0;
  Ref<const SkillTableData> tableData;
  Ref<LogicMapObject> releaser;  ///< May be dead.
  Vec2 viewPositon;              ///< On the map.
  Vec2 calculatePosition;        ///< The centre of its area.

  SkillProgress progress = SkillProgress::Start;
  bool isAlive = false;
  std::int64_t delayTimer = 0;  ///< Ticks, like the next three.
  std::int64_t durationTimer = 0;
  std::int64_t disappearTimer = 0;
  std::int64_t effectTimer = 0;

 protected:
  virtual void SkillDelay(LogicBattleSystem& battle);
  virtual void SkillTakeEffect(LogicBattleSystem& battle) = 0;
  virtual void SkillDisappear();

  /// Hurts the enemies in its area, and tells of each that it hurt.
  void DamageArea(LogicBattleSystem& battle, const std::function<void(LogicMapObject&)>& hurt = {});
  Ref<LogicMapObject> CreateNearReleaser(LogicBattleSystem& battle, int id, float radius);

 private:
  void ReleaseSkill(LogicBattleSystem& battle);
  void SkillFinish();
};

/// Damage in an area; the kinds 5, 6 and 8 differ from it only in their looks.
class LogicSkill_1 : public LogicSkillBase {
  void SkillTakeEffect(LogicBattleSystem& battle) override { DamageArea(battle); }
};

/// Brings the releaser back with a share of its hit points.
class LogicSkill_2 : public LogicSkillBase {
  void SkillTakeEffect(LogicBattleSystem& battle) override;
};

/// The releaser dies as the skill begins, and splits into copies of itself.
class LogicSkill_3 : public LogicSkillBase {
  void SkillDelay(LogicBattleSystem& battle) override;
  void SkillTakeEffect(LogicBattleSystem& battle) override;
};

/// Calls other creatures to the releaser's side.
class LogicSkill_4 : public LogicSkillBase {
  void SkillTakeEffect(LogicBattleSystem& battle) override;
};

class LogicSkill_5 : public LogicSkill_1 {};
class LogicSkill_6 : public LogicSkill_1 {};

/// Damage in an area that also holds those it hurts, until it disappears.
class LogicSkill_7 : public LogicSkillBase {
 public:
  void Clear() override;

 private:
  void SkillTakeEffect(LogicBattleSystem& battle) override;
  void SkillDisappear() override;

  std::vector<Ref<LogicMapObject>> effectMapObject_;  ///< Those that it holds, once per hit.
};

class LogicSkill_8 : public LogicSkill_1 {};
