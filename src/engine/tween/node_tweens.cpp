/*
 * Builds the tweens that move, scale, turn or shake a node. A `Channel` pairs a getter with a
 * setter, so the move, scale and rotate functions just pick one and pass it to a shared builder.
 * `Turn` and `Shake` give `Custom` a begin function, which reads the node's state when it is
 * called and returns the function that applies the progress.
 */
#include <algorithm>
#include <cmath>

#include "base/random.h"
#include "engine/scene/node.h"
#include "engine/tween/tween.h"

namespace Tweens {
namespace {

constexpr float kFullTurn = 360;
enum Axis { kX, kY };

/// One vector of a node's transform.
struct Channel {
  Vec3 (Node::*get)() const;
  void (Node::*set)(Vec3);
};
constexpr Channel kPosition{&Node::Position, &Node::SetPosition};
constexpr Channel kLocalPosition{&Node::LocalPosition, &Node::SetLocalPosition};
constexpr Channel kScale{&Node::LocalScale, &Node::SetLocalScale};
constexpr Channel kRotation{&Node::Rotation, &Node::SetRotation};
constexpr Channel kLocalRotation{&Node::LocalRotation, &Node::SetLocalRotation};

Tween Whole(const Handle<Node>& node, Channel channel, Vec3 to, float seconds) {
  return Property(node, channel.get, channel.set, to, seconds);
}

/// Leaves the other axes to whatever else moves them.
Tween Along(const Handle<Node>& node, Channel channel, Axis axis, float to, float seconds) {
  const auto get = [=](const Node& target) { return (target.*channel.get)()[axis]; };
  const auto set = [=](Node& target, float value) {
    // Read afresh at each step, because a vector kept from the start would put the other axes back
    // to where they were.
    Vec3 vector = (target.*channel.get)();
    vector[axis] = value;
    (target.*channel.set)(vector);
  };
  return Property(node, get, set, to, seconds);
}

Tween Turn(const Handle<Node>& node, Channel channel, Vec3 degrees, float seconds, RotateMode mode) {
  const auto begin = [=]() -> Apply {
    Vec3 from = (*node.*channel.get)();
    // Shortest from 350 to 10: the difference of -340 rounds to -1 turn, the start becomes -10,
    // and the node turns 20 degrees forward instead of 340 back.
    const Vec3 to = mode == RotateMode::Add ? from + degrees : degrees;
    // Whole turns in the start angle are invisible, so they are chosen to give the way that the mode asks for.
    if (mode == RotateMode::Shortest) from += glm::round((to - from) / kFullTurn) * kFullTurn;
    // Drops whole turns from the start but not from the target: 370 to 720 starts at 10 and turns
    // by 710 degrees.
    if (mode == RotateMode::Beyond360) from = glm::mod(from, kFullTurn);
    return [=](float t) { (*node.*channel.set)(glm::mix(from, to, t)); };
  };
  // The handle is dereferenced here already, so the node must exist when the tween is built.
  return Custom(seconds, begin).SetTarget(*node);
}

/// The offsets that a shake passes through, the first and the last of them zero.
std::vector<Vec2> ShakeOffsets(int swings, Vec2 strength, float randomness) {
  std::vector<Vec2> offsets{Vec2(0)};
  float angle = Random::Range(0.f, kFullTurn);
  for (int i = 0; i < swings; ++i) {
    // Falls from 1 to 0, as in 1, 0.75, 0.5, 0.25, 0 for five swings, which makes the last offset
    // zero. The divisor needs at least two swings, and `Shake` sees to that.
    const float fade = 1 - static_cast<float>(i) / static_cast<float>(swings - 1);
    offsets.push_back(Vec2(std::cos(glm::radians(angle)), std::sin(glm::radians(angle))) * strength * fade);
    // Half a turn sends the next swing to the opposite side, and `randomness` is the most, in
    // degrees, that it strays from there. At 0 the swings stay on one line.
    angle += kFullTurn / 2 + Random::Range(-randomness, randomness);
  }
  return offsets;
}

}  // namespace

Tween Move(Handle<Node> node, Vec3 to, float seconds) { return Whole(node, kPosition, to, seconds); }
Tween MoveX(Handle<Node> node, float to, float seconds) { return Along(node, kPosition, kX, to, seconds); }
Tween MoveY(Handle<Node> node, float to, float seconds) { return Along(node, kPosition, kY, to, seconds); }
Tween LocalMove(Handle<Node> node, Vec3 to, float seconds) { return Whole(node, kLocalPosition, to, seconds); }
Tween LocalMoveX(Handle<Node> node, float to, float seconds) { return Along(node, kLocalPosition, kX, to, seconds); }
Tween LocalMoveY(Handle<Node> node, float to, float seconds) { return Along(node, kLocalPosition, kY, to, seconds); }
Tween Scale(Handle<Node> node, Vec3 to, float seconds) { return Whole(node, kScale, to, seconds); }
Tween Scale(Handle<Node> node, float to, float seconds) { return Whole(node, kScale, Vec3(to), seconds); }
Tween ScaleX(Handle<Node> node, float to, float seconds) { return Along(node, kScale, kX, to, seconds); }
Tween ScaleY(Handle<Node> node, float to, float seconds) { return Along(node, kScale, kY, to, seconds); }

Tween Rotate(Handle<Node> node, Vec3 degrees, float seconds, RotateMode mode) {
  return Turn(node, kRotation, degrees, seconds, mode);
}

Tween LocalRotate(Handle<Node> node, Vec3 degrees, float seconds, RotateMode mode) {
  return Turn(node, kLocalRotation, degrees, seconds, mode);
}

Tween Shake(Handle<Node> node, float seconds, Vec2 strength, int vibrato, float randomness) {
  const int swings = std::max(2, TruncToInt(seconds * static_cast<float>(vibrato)));
  const auto begin = [=]() -> Apply {
    // The rest position and the offsets are captured once, and each step sets their sum, so
    // offsets never pile up. Other changes to the local position are overwritten meanwhile.
    return [=, rest = node->LocalPosition(), offsets = ShakeOffsets(swings, strength, randomness)](float t) {
      // With 4 swings, t = 0.625 gives place 2.5: halfway through swing 2, where OutQuad has
      // covered 0.75 of the way from offset 2 to offset 3.
      const float place = Clamp01(t) * static_cast<float>(swings);
      // At t = 1 `place` equals `swings`; the limit keeps `swing + 1` within the offsets, and a
      // share of 1 then lands on the final zero.
      const int swing = std::min(static_cast<int>(place), swings - 1);
      const float share = Eased(Ease::OutQuad, place - static_cast<float>(swing));
      node->SetLocalPosition(rest + Vec3(glm::mix(offsets[swing], offsets[swing + 1], share), 0));
    };
  };
  // Each swing has its own ease, so the progress as a whole stays linear; another ease would make
  // the swings unequally long.
  return Custom(seconds, begin).SetEase(Ease::Linear).SetTarget(*node);
}

Tween Shake(Handle<Node> node, float seconds, float strength, int vibrato, float randomness) {
  return Shake(std::move(node), seconds, Vec2(strength), vibrato, randomness);
}

}  // namespace Tweens
