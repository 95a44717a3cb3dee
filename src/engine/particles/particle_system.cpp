/*
 * Runs one emitter on the scene's clock and draws it. `Play` starts `time_`, `OnUpdate` advances
 * it, and the particles are derived from it afresh whenever they are drawn or asked for. While
 * `time_` is empty, nothing has been played since the node was enabled. The canvas and the groups
 * above the node are cached, and both caches are dropped on enabling and on a change of parent.
 */
#include "engine/particles/particle_system.h"

#include <cmath>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_group.h"
#include "engine/render/draw_list.h"
#include "engine/render/sprite.h"
#include "engine/scene/attributes.h"
#include "engine/scene/time.h"

REGISTER_COMPONENT(ParticleSystem)

namespace {

constexpr float kWorldUnitsPerPixel = 0.01f;

// Shared by all systems, so that each play gets another seed and two equal effects do not look
// alike.
std::uint32_t playCount = 0;

void AddParticle(Mesh& mesh, const Sprite& sprite, const Emission::Particle& particle) {
  // The longer side becomes the diameter: a sprite of 64 by 32 with a diameter of 16 is drawn 16
  // by 8.
  const Vec2 size = sprite.size * (particle.diameter / std::max(sprite.size.x, sprite.size.y));
  const Vec2 right{std::cos(glm::radians(particle.angle)), std::sin(glm::radians(particle.angle))};
  const size_t first = mesh.vertices.size();
  mesh.AddQuad(Rect::Around(Vec2(0), size), sprite.uv, particle.color);
  // Turns and moves only the quad just added; the mesh already holds the earlier particles in
  // their places.
  for (Vertex& vertex : std::span(mesh.vertices).subspan(first)) {
    vertex.position = particle.position + right * vertex.position.x + Vec2(-right.y, right.x) * vertex.position.y;
  }
}

}  // namespace

void ParticleSystem::ReadAttributes(Attributes& attributes) {
  Renderer::ReadAttributes(attributes);
  emission_.Read(attributes);
  attributes.Read("sprite", sprite_);
  attributes.Read("additive", additive_);
  attributes.Read("playOnEnable", playOnEnable_);
}

void ParticleSystem::Play() {
  time_ = 0;
  stopTime_.reset();
  seed_ = ++playCount;
}

void ParticleSystem::Stop() {
  // Only the first stop counts. A later one would move the last birth forward, and particles that
  // were never emitted would appear.
  if (!stopTime_) stopTime_ = time_;
}

double ParticleSystem::LastBirth() const { return std::min(emission_.End(), stopTime_.value_or(emission_.End())); }

// With a delay of 1, a duration of 2 and a longest life of 3, this holds until second 6. A loop
// that is not stopped has no last birth and plays on.
bool ParticleSystem::IsPlaying() const { return time_ && *time_ < LastBirth() + StartLifetime(); }

std::vector<Emission::Particle> ParticleSystem::Particles() const {
  if (!IsPlaying()) return {};
  return emission_.At(*time_, LastBirth(), seed_);
}

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  // A canvas or a group may have come or gone meanwhile.
  canvas_.reset();
  groupsGeneration_.reset();
  time_.reset();
  if (playOnEnable_) Play();
}

void ParticleSystem::OnUpdate() {
  if (time_) *time_ += Time::Delta();
}

Mat4 ParticleSystem::PixelsToWorld() const {
  Mat4 matrix = GetNode().WorldMatrix();
  if (EnclosingCanvas()) return matrix;
  // Scales the x and y axes only; the node's position is in world units already.
  matrix[0] *= kWorldUnitsPerPixel;
  matrix[1] *= kWorldUnitsPerPixel;
  return matrix;
}

Canvas* ParticleSystem::EnclosingCanvas() const {
  // An empty handle inside the optional means that the search found no canvas, so it is not
  // repeated.
  if (!canvas_) canvas_ = GetNode().GetComponentInParent<Canvas>();
  return canvas_->Get();
}

float ParticleSystem::GroupAlpha() const {
  // The walk up to the root would be dear for every system on every frame.
  if (groupsGeneration_ != CanvasGroup::Generation()) {
    // The plain pointers are good only for the generation they were gathered in, so the comparison
    // must come before any use of them.
    groups_.clear();
    for (Handle<Node> node = GetNode(); node; node = node->Parent()) {
      if (const auto group = node->GetComponent<CanvasGroup>()) groups_.push_back(group.Get());
    }
    groupsGeneration_ = CanvasGroup::Generation();
  }
  float alpha = 1;
  for (const CanvasGroup* group : groups_) alpha *= group->Alpha();
  return alpha;
}

bool ParticleSystem::IsSeenBy(const Camera& camera) const {
  if (!sprite_ || !IsPlaying()) return false;
  const Canvas* canvas = EnclosingCanvas();
  return canvas ? canvas->IsSeenBy(camera) : Renderer::IsSeenBy(camera);
}

Rect ParticleSystem::WorldBounds() {
  const Mat4 matrix = PixelsToWorld();
  // The absolute axes are summed so that the box still covers the reach when the node is turned.
  // Unturned, unscaled and without a canvas, a reach of 100 gives a box 2 units wide.
  return Rect::Around(matrix[3], Vec2(glm::abs(matrix[0]) + glm::abs(matrix[1])) * emission_.Reach() * 2.f);
}

void ParticleSystem::Draw(DrawList& list) {
  if (!sprite_ || !IsPlaying()) return;
  // These keep their memory from system to system.
  static Mesh mesh;
  static std::vector<Emission::Particle> particles;
  mesh.Clear();
  emission_.At(*time_, LastBirth(), seed_, particles);
  for (const Emission::Particle& particle : particles) AddParticle(mesh, *sprite_, particle);
  Material material;
  material.texture = sprite_->texture;
  material.tint.a = GroupAlpha();
  material.additive = additive_;
  list.Add(mesh, PixelsToWorld(), material);
}
