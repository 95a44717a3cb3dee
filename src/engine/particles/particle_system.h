// Emits and draws one kind of particle. An effect is a layout of nodes that carry these; see docs/motion.md.
#pragma once

#include <optional>

#include "base/handle.h"
#include "base/ref.h"
#include "engine/particles/emission.h"
#include "engine/render/renderer.h"

class Canvas;
class CanvasGroup;
struct Sprite;

/// Plays from the start whenever it is enabled. The particles move with the node. Below a canvas they keep their
/// size in pixels, and lie over or under it by their own sorting layer and order.
class ParticleSystem : public Renderer {
 public:
  /// Starts afresh; the particles of an earlier play vanish.
  void Play();
  /// Emits no more; the living particles live on.
  void Stop();
  /// Emitting, waiting to, or with particles that may still live.
  bool IsPlaying() const;

  // All in seconds.
  float StartDelay() const { return emission_.delay; }
  float Duration() const { return emission_.duration; }
  void SetDuration(float seconds) { emission_.duration = seconds; }
  /// The longest life of a particle.
  float StartLifetime() const { return std::max(emission_.life.x, emission_.life.y); }
  void SetLooping(bool looping) { emission_.loop = looping; }

  std::vector<Emission::Particle> Particles() const;

  /// Below a canvas, by the camera of that canvas, whatever layer the effect was made on; by none while it has nothing
  /// to draw.
  bool IsSeenBy(const Camera& camera) const override;
  Rect WorldBounds() override;
  void Draw(DrawList& list) override;
  void ReadAttributes(Attributes& attributes) override;

 protected:
  void OnEnable() override;
  void OnParentChanged() override {
    canvas_.reset();
    groupsGeneration_.reset();
  }

 private:
  void OnUpdate() override;
  double LastBirth() const;
  Mat4 PixelsToWorld() const;
  /// The canvas above the node, looked up once per parent: the walk up is dear, and every frame asks.
  Canvas* EnclosingCanvas() const;
  /// The product of the alphas of the groups on the node and above it.
  float GroupAlpha() const;

  Emission emission_;
  Ref<Sprite> sprite_;
  bool additive_ = false;
  bool playOnEnable_ = true;
  std::optional<double> time_;  ///< Since `Play`.
  std::optional<double> stopTime_;
  std::uint32_t seed_ = 0;
  mutable std::optional<Handle<Canvas>> canvas_;
  /// The groups that fade the node, kept while no group is made or ends and the parent stays.
  mutable std::vector<const CanvasGroup*> groups_;
  mutable std::optional<std::uint64_t> groupsGeneration_;
};
