// Creatures and enemies that attack objects on the map: a walk, then swings and pauses until the victim breaks.
#pragma once

#include "game/map/model/map_fwd.h"

class BaseCampBulletBase;

namespace MapMgr {

/// What creatures may attack, and those of them that they attack unasked.
inline std::vector<Loan<MapObject>> biologicalAttackList;
inline std::vector<Loan<MapObject>> biologicalActiveAttackList;
inline std::vector<Loan<MapObject>> chapterEnemyAttackList;
inline std::vector<Loan<MapObject>> chapterEnemyList;

/// Hurries a creature that is on its way to the victim, or sends one.
void DoubleClickVictim(Loan<MapObject> victim);
void StartAttack(Loan<MapObject> monster, Loan<MapObject> victim);
Loan<MapObject> GetAttackTargetForBiological();
Loan<MapObject> GetAttackTargetForChapterEnemy();
/// Valid until the next query.
const std::vector<Loan<MapObject>>& GetMonsterByVictim(Loan<MapObject> victim);
bool IsBeingAttacked(Loan<MapObject> victim);
/// Whether attackers are on their way to it, and none has arrived.
bool IsAttackTarget(Loan<MapObject> victim);
void BulletHitTheTarget(Handle<BaseCampBulletBase> bullet);

void MoveToAttackStatusEnter(Loan<MapObject> attacker);
void MoveToAttackStatusUpdate(Loan<MapObject> attacker);
void AttackingStatusEnter(Loan<MapObject> attacker);
void AttackingStatusUpdate(Loan<MapObject> attacker);
void AttackWaitStatusEnter(Loan<MapObject> attacker);
void AttackWaitStatusUpdate(Loan<MapObject> attacker);
/// Of all three statuses.
void AttackStatusQuit(Loan<MapObject> attacker);

/// The object leaves the map: swings and bullets end where it stood.
void AttackingInterrupted_Remove(Loan<MapObject> object);
void ClearAttackRelated();

}  // namespace MapMgr
