/*
 * Finds the longest delay, duration and lifetime in a particle effect with one shared search,
 * which is told by member pointer which value to compare. The sorting helper walks the node's
 * systems in the same way, but writes to them.
 */
#include "framework/vfx_util.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/node.h"

namespace VFXUtil {
namespace {

float Greatest(const ParticleSystem& particle, bool includeChildren, float (ParticleSystem::*value)() const) {
  // Starting from the system's own value gives the answer when children are left out.
  float greatest = std::invoke(value, particle);
  if (!includeChildren) return greatest;
  for (const auto& system : particle.GetNode().GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
    greatest = std::max(greatest, std::invoke(value, *system));
  }
  return greatest;
}

}  // namespace

ParticleTime GetParticleTime(const ParticleSystem& particle, bool includeChildren) {
  // Each maximum is sought separately and may come from a different system, so `Total()` is an
  // upper bound. Delays of 1 and 3 with durations of 5 and 2 give 3 + 5 = 8, though neither system
  // needs more than 6 for the two.
  return {GetParticleMaxDelayTime(particle, includeChildren), GetParticleMaxDuration(particle, includeChildren),
          GetParticleMaxLifeTime(particle, includeChildren)};
}

float GetParticleMaxDelayTime(const ParticleSystem& particle, bool includeChildren) {
  return Greatest(particle, includeChildren, &ParticleSystem::StartDelay);
}

float GetParticleMaxDuration(const ParticleSystem& particle, bool includeChildren) {
  return Greatest(particle, includeChildren, &ParticleSystem::Duration);
}

float GetParticleMaxLifeTime(const ParticleSystem& particle, bool includeChildren) {
  return Greatest(particle, includeChildren, &ParticleSystem::StartLifetime);
}

}  // namespace VFXUtil

void ComUtil::ChangeParticleSystem(const Node& obj, std::string_view layerName, int order) {
  // Inactive systems are included, so that a part switched on later already has the right layer
  // and order.
  for (const auto& system : obj.GetComponentsInChildren<ParticleSystem>(Inactive::Include)) {
    system->SetSortingLayer(layerName);
    system->SetSortingOrder(order);
  }
}
