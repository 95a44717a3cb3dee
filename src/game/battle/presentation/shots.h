// The pictures of a battle's bullets and skills. Each hands its record back to the simulation when that has ended.
#pragma once

struct BattleFrameData;

namespace BattleSystem {

void ApplyBulletFrameData(const BattleFrameData& frame);
void ApplySkillFrameData(const BattleFrameData& frame);
void UpdateBullet();
void UpdateSkill();
void ClearBullet();
void ClearSkill();

}  // namespace BattleSystem
