// How a map object fights outside the battle simulation. Times are seconds and distances map units.
#pragma once

#include <string>
#include <vector>

class MapObjectKind;

struct CombatValues {
  /// Takes the values of each combat row that the object has; later rows overwrite earlier ones.
  void InitializeCombatValues(const MapObjectKind& kind);

  int currentHp = 0;
  int maxHp = 0;
  int currentHits = 0;  ///< Left until a destructible object breaks.
  int maximumHits = 0;
  int currentAp = 0;  ///< A creature's action points.
  int maxAp = 0;

  float moveSpeed = 0;
  float volumeRadius = 0;
  float attackDistance = 0;
  float attackForwardTime = 0;  ///< From the start of an attack to its hit.
  float attackTime = 0;
  float attackAnimationTime = 0;
  float attackWaitTime = 0;  ///< Between two attacks.
  int bulletId = 0;
  float bulletSpeed = 0;

  int lineupSoundEffect = 0;
  int attackForwardSoundEffect = 0;
  int attackingSoundEffect = 0;
  int beAttackingSoundEffect = 0;
  int deathSoundEffect = 0;
  std::string attackingParticleEffect;
  std::string beAttackingParticleEffect;
  std::vector<std::string> deathParticleEffect;
  std::string deathOutput;  ///< A weighted output list.
};
