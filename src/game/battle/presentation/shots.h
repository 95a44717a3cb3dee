// The pictures of a battle's bullets and skills. Each hands its record back to the simulation when that has ended.
#pragma once

#include <vector>

struct BattleFrameData;

namespace BattleSystem {

void ApplyBulletFrameData(const BattleFrameData& frame);
void ApplySkillFrameData(const BattleFrameData& frame);
void UpdateBullet();
void UpdateSkill();
void ClearBullet();
void ClearSkill();

/// The table ids of the skills that are playing on the map now.
std::vector<int> ShownSkills();

}  // namespace BattleSystem
