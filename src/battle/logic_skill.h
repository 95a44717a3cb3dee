// A timed effect that a unit releases: when it dies, is hurt, attacks, or one of its bullets arrives.
#pragma once

#include <cstdint>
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

class LogicSkillBase {
 public:
  SkillEffect Effect() const;
  void Initialize(LogicBattleSystem& battle, int number);
  /// Each phase is tested before its timer advances, so a delay of n steps ends in update n + 1.
  void CustomUpdate(LogicBattleSystem& battle, std::int64_t deltaTicks);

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

 private:
  void ReleaseSkill(LogicBattleSystem& battle);
  void SkillTakeEffect(LogicBattleSystem& battle);
  void SkillDisappear();
  void SkillFinish();

  void DamageArea(LogicBattleSystem& battle);
  void Revive(LogicBattleSystem& battle);
  void Split(LogicBattleSystem& battle);
  void Summon(LogicBattleSystem& battle);
  Ref<LogicMapObject> CreateNearReleaser(LogicBattleSystem& battle, int id, float radius);

  std::vector<Ref<LogicMapObject>> effectMapObject_;  ///< Those that it holds, once per hit.
};
