/*
 * Takes a creature or enemy through the walk, the swing and the pause of an attack, and records in
 * attacker_victimDic who attacks what. A status passes its victim on through tmpVictim: the quit
 * stores it there and erases the entry, and the next enter picks it up and writes a new entry, so
 * the quit has to run before the enter. A swing takes a hit point at once or through a bullet that
 * lands later. When the hit points run out, the victim leaves the map, its loot is scattered and
 * the server gets a report.
 */
#include "game/creatures/attacking.h"

#include "base/debug.h"
#include "framework/com_util/layers.h"
#include "game/battle/presentation/base_camp_bullet_base.h"
#include "game/battle/presentation/fighting_system.h"
#include "game/common/com_util/rewards.h"
#include "game/common/com_util/wire_records.h"
#include "game/creatures/creature_util.h"
#include "game/creatures/idling.h"
#include "game/creatures/status_machine.h"
#include "game/hud/bars/hp_bar.h"
#include "game/hud/reward_fly_outs.h"
#include "game/map/loading/map_grid.h"
#include "game/map/manager/classification.h"
#include "game/map/manager/ground_objects.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "game/tasks/task_mgr.h"
#include "sound/sound_mgr.h"
#include "tables/rolls.h"

namespace MapMgr {
namespace {

/// A walk ends this many times farther from the victim than an attack reaches.
constexpr float kWalkingReach = 3;

// The point is filled in by AttackingInterrupted_Remove alone. While the victim still stands it is
// zero, so it may be read only when the victim is null.
struct Aim {
  Loan<MapObject> victim;
  Vec2 point{0};  ///< Where the victim stood, once it is gone.
};

// One entry for each attacker in any of the three statuses. Several attackers may share a victim,
// so finding them by victim means going through the whole dictionary.
OrderedMap<Loan<MapObject>, Aim> attacker_victimDic;
/// Handed from the start of an attack, and from each status, to the next status.
Loan<MapObject> tmpVictim;
// Bullets in flight. They are kept here so that the removal of an object can clear it from the
// bullets that are aimed at it.
std::vector<Loan<BaseCampBulletBase>> bulletList;
/// The attackers of one victim, as the last query found them.
std::vector<Loan<MapObject>> tmpMapObjectList_Attack;

// Writes a whole new Aim, which also resets the point. The victim may be null, when it left the
// map during the status before.
Loan<MapObject> TakeOverVictim(const Loan<MapObject>& attacker) {
  attacker_victimDic[attacker] = {tmpVictim};
  return tmpVictim;
}

Loan<MapObject> VictimOf(const Loan<MapObject>& attacker) { return attacker_victimDic.ValueOr(attacker).victim; }

// A creature that still walks has not arrived; the pause between swings counts as being there.
bool HasArrived(const Loan<MapObject>& attacker) {
  return attacker->CurrentStatus == StatusName::Attacking || attacker->CurrentStatus == StatusName::AttackWait;
}

// The first cell decides for an object that covers several. An object without cells counts as not
// standing on dead land.
bool StandsOnDeadLand(const MapObject& object) {
  const auto& cells = object.StaticMapGridList();
  return !cells.empty() && cells.front()->State() == MapGridState::UnlockButDead;
}

// The second list is rolled on its own, with its own count, and its results are appended. With 2
// outputs from the first and 1 from the second, the loot holds up to 3 articles.
std::vector<Article> RollLoot(const DestructEventTableData& rule) {
  std::vector<Article> loot = TableDataMgr::RandomOutputs_DifferentProbability(rule.output, rule.outputCount);
  if (rule.otherOutput.empty()) return loot;
  std::ranges::copy(TableDataMgr::RandomOutputs_DifferentProbability(rule.otherOutput, rule.otherOutputCount),
                    std::back_inserter(loot));
  return loot;
}

// Objects on the ground are reported one by one and fly from where the victim stood. Of the
// floating ones only the trophy ball goes into the report; another kind is logged as an error and
// left out.
void ScatterLoot(const std::vector<Article>& loot, Vec3 position, network::DestroyObjectEvent& report) {
  const auto [ground, floating, trophyBall] = ComUtil::AddMapObjects(loot, position);
  for (const Loan<MapObject>& object : ground) {
    *report.add_addobject() = ComUtil::ConverMapObjectToObjectInfo(*object);
    AnimMgr::PlayTipFlyAnimation(object, position, object->GetNode().Position());
  }
  for (const Loan<MapObject>& object : floating) {
    if (object != trophyBall) Debug::LogErrorFormat("摧毁物体产生了不是战力品球的浮空物体：{0}", object->Data()->Id());
  }
  if (trophyBall) *report.mutable_addfloating() = ComUtil::ConvertMapObjectGameDataToFloatingInfo(*trophyBall->Data());
}

void OnVictimDead(const Loan<MapObject>& victim) {
  Debug::Log(victim->MapObjectName() + "死亡");
  network::DestroyObjectEvent report;
  *report.mutable_object() = CoordinateOf(*victim);
  TaskMgr::UpdateTask(TaskType::Destroy, victim->Data()->basicTableData, 1);

  // The loot and the position are read from the victim, so both must be taken before
  // RemoveOneMapObject.
  const std::vector<Article> loot = RollLoot(*victim->Data()->destructTableData);
  const Vec3 position = victim->GetNode().Position();
  RemoveOneMapObject(victim);
  if (!loot.empty()) ScatterLoot(loot, position, report);
  ReportToServer(cmd::DestroyObject, report);
}

void ShowHealth(MapObject& victim) {
  const MapObjectGameData& data = *victim.Data();
  // The casts keep this from being an integer division: 3 hits left of 4 give 0.75, not 0.
  const float health = Clamp01(static_cast<float>(data.currentHits) / static_cast<float>(data.maximumHits));
  // The bar is made at the first wound that the victim survives, and later wounds only change its
  // value.
  if (!victim.hpBar) {
    victim.hpBar = FightingSystem::GetOneHpBar();
    victim.hpBar->Initialize(health, /*offensive=*/false, /*audoHide=*/true);
    HangOn(victim.hpBar->GetNode(), victim.GetNode(), victim.GetNode().ToLocal(victim.topTransform->Position()));
    // On the victim's own layer its attackers would hide it.
    victim.hpBar->SetSortingLayer(ComUtil::SL_FLOATING_EFFECT, victim.GetLayer().order);
  }
  victim.hpBar->SetHpValue(health);
}

// A hit takes exactly one hit point, whoever deals it. A victim with 3 left shows its bar at 2 and
// at 1, and dies at 0. The victim is null when a swing ends after it has gone, and then nothing
// happens.
void OnVictimBloodLoss(const Loan<MapObject>& victim) {
  if (!victim) return;
  if (--victim->Data()->currentHits < 1) return OnVictimDead(victim);
  ShowHealth(*victim);
}

void FireBullet(const Loan<MapObject>& attacker, const Loan<MapObject>& victim, Vec2 targetPos) {
  const int id = attacker->Data()->bulletId;
  const Loan<BaseCampBulletBase> bullet = FightingSystem::GetOneBullet(id);
  if (!bullet) return OnVictimBloodLoss(victim);  // a missing template must not make the attack endless
  bullet->Initialize(id, attacker, victim, targetPos);
  bulletList.push_back(bullet);
}

void Hit(const Loan<MapObject>& attacker) {
  SoundMgr::PlayGameVioce(attacker->Data()->attackingSoundEffect);
  // AttackingStatusUpdate checks this count, so that one swing hits once, however many updates it
  // lasts.
  ++attacker->attackedNumber;
  const auto [victim, point] = attacker_victimDic.ValueOr(attacker);
  // Without a bullet the damage falls at once. With one, it waits for BulletHitTheTarget, and the
  // bullet is aimed at the victim's present place, or at the stored point if the victim is gone.
  if (attacker->Data()->bulletId == 0) return OnVictimBloodLoss(victim);
  FireBullet(attacker, victim, victim ? Vec2(victim->LogicPosition()) : point);
}

// Decides afresh after each pause, because the victim may have gone or moved. With an
// attackDistance of 2, a victim at 1.5 is struck again, and one at 2.5 sends the attacker back to
// MoveToAttack.
StatusName StatusAfterPause(const Loan<MapObject>& attacker) {
  const Loan<MapObject> victim = VictimOf(attacker);
  // Only chapter enemies lose interest in a victim on dead land; other attackers go on.
  if (!victim || (attacker->Data()->IsChapterEnemy() && StandsOnDeadLand(*victim))) return StatusName::Idle;
  const bool inReach = DistanceTo(*attacker, victim->LogicPosition()) <= attacker->Data()->attackDistance;
  return inReach ? StatusName::Attacking : StatusName::MoveToAttack;
}

}  // namespace

void DoubleClickVictim(Loan<MapObject> victim) {
  // A creature already walking to this victim is preferred to a new one. Those that have arrived,
  // or that the player has sent before, are passed over.
  for (const Loan<MapObject>& attacker : GetMonsterByVictim(victim)) {
    if (attacker->CurrentStatus != StatusName::MoveToAttack || IsSentByPlayer(*attacker)) continue;
    attacker->playerOperateMonster_DoublicClick = true;
    return Debug::Log(
        Format("双击{0}找到一只已经锁定了该目标的兽{1}去攻击", victim->MapObjectName(), attacker->MapObjectName()));
  }

  const Loan<MapObject> monster = GetOneActiveMonster(victim, /*ignoreAp=*/true);
  if (!monster) return;
  // Must come before StartAttack. If the monster is attacking something else, quitting that status
  // overwrites tmpVictim with its old victim.
  ReturnToIdle(monster);
  monster->playerOperateMonster_DoublicClick = true;
  StartAttack(monster, victim);
  Debug::Log(Format("双击{0}找到一只兽{1}去攻击", victim->MapObjectName(), monster->MapObjectName()));
}

// The victim has to be in tmpVictim before the switch, since MoveToAttackStatusEnter reads it from
// there. The monster must not be in an attack status, whose quit would replace it.
void StartAttack(Loan<MapObject> monster, Loan<MapObject> victim) {
  tmpVictim = victim;
  SwitchStatus(monster, StatusName::MoveToAttack);
}

Loan<MapObject> GetAttackTargetForBiological() { return PickTarget(biologicalActiveAttackList); }

Loan<MapObject> GetAttackTargetForChapterEnemy() { return PickTarget(chapterEnemyAttackList); }

// The result is one shared list, which IsBeingAttacked and IsAttackTarget refill as well, so a
// loop over it must not call them. A null victim matches no entry.
const std::vector<Loan<MapObject>>& GetMonsterByVictim(Loan<MapObject> victim) {
  tmpMapObjectList_Attack.clear();
  for (const auto& [attacker, aim] : attacker_victimDic) {
    if (attacker && aim.victim && aim.victim == victim) tmpMapObjectList_Attack.push_back(attacker);
  }
  return tmpMapObjectList_Attack;
}

bool IsBeingAttacked(Loan<MapObject> victim) { return std::ranges::any_of(GetMonsterByVictim(victim), HasArrived); }

bool IsAttackTarget(Loan<MapObject> victim) { return !GetMonsterByVictim(victim).empty() && !IsBeingAttacked(victim); }

void BulletHitTheTarget(Handle<BaseCampBulletBase> bullet) {
  // The bullet leaves the list even when its victim is gone. From here on
  // AttackingInterrupted_Remove no longer reaches it.
  std::erase(bulletList, Loan<BaseCampBulletBase>(bullet));
  const Loan<MapObject> victim = bullet->victim;
  if (!victim) return;
  OnVictimBloodLoss(victim);
  FightingSystem::PlayBulletHitEffect(bullet);
  FightingSystem::PlayBulletHitSoundEffect(bullet);
}

void MoveToAttackStatusEnter(Loan<MapObject> attacker) {
  attacker->BaseCamp_MoveToAttackStatusEnter(TakeOverVictim(attacker));
}

void MoveToAttackStatusUpdate(Loan<MapObject> attacker) {
  const Loan<MapObject> victim = VictimOf(attacker);
  if (!victim) return SwitchStatus(attacker, StatusName::Idle);
  // The position is read at every update, so a victim that moves is followed. With an
  // attackDistance of 2 the walk ends at a distance of 6 or less.
  if (DistanceTo(*attacker, victim->LogicPosition()) <= kWalkingReach * attacker->Data()->attackDistance) {
    return SwitchStatus(attacker, StatusName::Attacking);
  }
  attacker->BaseCamp_MoveToAttackStatusUpdate(victim);
}

void AttackingStatusEnter(Loan<MapObject> attacker) {
  attacker->BaseCamp_AttackingStatusEnter(TakeOverVictim(attacker));
}

void AttackingStatusUpdate(Loan<MapObject> attacker) {
  attacker->BaseCamp_AttackingStatusUpdate();
  const MapObjectGameData& data = *attacker->Data();
  if (attacker->attackTimer >= data.attackTime) return SwitchStatus(attacker, StatusName::AttackWait);
  // With an attackForwardTime of 0.3 and an attackTime of 1, the hit falls at the first update
  // from 0.3 on, and the pause begins at the first from 1 on.
  if (attacker->attackTimer >= data.attackForwardTime && attacker->attackedNumber < 1) Hit(attacker);
}

void AttackWaitStatusEnter(Loan<MapObject> attacker) {
  TakeOverVictim(attacker);
  attacker->BaseCamp_AttackWaitStatusEnter();
}

void AttackWaitStatusUpdate(Loan<MapObject> attacker) {
  attacker->BaseCamp_AttackWaitStatusUpdate();
  if (attacker->waitTimer >= attacker->Data()->attackWaitTime) SwitchStatus(attacker, StatusAfterPause(attacker));
}

// Hands on the victim but not the stored point, so a pause after a lost victim knows only that
// there is none, and leads to Idle.
void AttackStatusQuit(Loan<MapObject> attacker) {
  tmpVictim = VictimOf(attacker);
  attacker_victimDic.erase(attacker);
}

// The object may be attacker and victim at once, so its own entry goes too. Its attackers keep
// their entries with the place where it stood, and a swing under way can still send a bullet
// there.
void AttackingInterrupted_Remove(Loan<MapObject> object) {
  attacker_victimDic.erase(object);
  for (const Loan<BaseCampBulletBase>& bullet : bulletList) {
    if (bullet && bullet->victim == object) bullet->victim = nullptr;
  }
  // The query has copied the attackers into a list of its own, so the entries can be rewritten
  // inside the loop.
  for (const Loan<MapObject>& attacker : GetMonsterByVictim(object)) {
    attacker_victimDic[attacker] = {nullptr, object->LogicPosition()};
  }
}

void ClearAttackRelated() {
  for (auto* list : {&biologicalAttackList, &biologicalActiveAttackList, &chapterEnemyAttackList, &chapterEnemyList}) {
    list->clear();
  }
  attacker_victimDic.clear();
  tmpMapObjectList_Attack.clear();
  tmpVictim = nullptr;
  bulletList.clear();
  FightingSystem::Clear();
}

}  // namespace MapMgr
