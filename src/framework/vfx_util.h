// How long particle effects last, in seconds, and where they are drawn.
#pragma once

#include <string_view>

class Node;
class ParticleSystem;

/// With `includeChildren`, each value is the greatest of all systems at or below the node, inactive ones too.
namespace VFXUtil {

struct ParticleTime {
  float delay = 0;
  float duration = 0;
  float lifeTime = 0;

  float Total() const { return delay + duration + lifeTime; }
};

ParticleTime GetParticleTime(const ParticleSystem& particle, bool includeChildren);
float GetParticleMaxDelayTime(const ParticleSystem& particle, bool includeChildren);
float GetParticleMaxDuration(const ParticleSystem& particle, bool includeChildren);
float GetParticleMaxLifeTime(const ParticleSystem& particle, bool includeChildren);

}  // namespace VFXUtil

namespace ComUtil {

/// Sets the sorting layer and order of every particle system at or below the node.
void ChangeParticleSystem(const Node& obj, std::string_view layerName, int order);

}  // namespace ComUtil
