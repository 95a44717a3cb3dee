/*
 * Animates a merge in stages: the pieces lean towards the target as a hint, then gather at it, and
 * the results fly out to their cells. The hints loop for ever and sit in one shared list until
 * `CancelMergeAnimation` ends them; that leaves the pieces as they stand, and `ResetPos` and
 * `ResetScale` bring them back. Gathering and flying out are separate calls, and floating objects
 * have simpler versions without lean or bounce.
 */
#include <numbers>

#include "base/debug.h"
#include "base/random.h"
#include "game/animation/anim_mgr.h"
#include "game/animation/steps.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"

namespace AnimMgr {
namespace {

constexpr float BACK_ORIPOS_TIME = 0.2f;
constexpr float MOVE_TIME = 0.3f;
constexpr float kGatherSeconds = 0.33333f;
constexpr float kHintPause = 0.033333f;

std::vector<Tween> MergeTweenList;

void Hint(const Tween& pass) { MergeTweenList.push_back(Track(pass.SetLoops(Tween::kForever))); }

Tween Lean(const Handle<Node>& node, Vec2 scale, float tilt, float seconds) {
  return Sequence()
      .Append(Tweens::Scale(node, Vec3(scale, 1), seconds))
      .Join(Tweens::Rotate(node, {0, 0, tilt}, seconds));
}

Vec3 SpreadTarget(const MapObject& result, const MapGrid& cell) {
  // Floating results ignore the cell and scatter by up to 1.5 in x and in y around where they are.
  if (!result.Data()->IsFloatingObject()) return MapMgr::GetWorldPosByPoint(cell.GetPoint());
  constexpr float kScatter = 1.5f;
  const float x = Random::Range(-kScatter, kScatter);
  const float y = Random::Range(-kScatter, kScatter);
  return result.GetNode().Position() + Vec3(x, y, 0);
}

}  // namespace

void InSituMovement(Handle<Node> targetTransform, Point tagertPoint, Point selfPoint, Vec3 targetPos,
                    float movementRange, float /*insituTime*/, Ease /*moveEase*/) {
  const Vec3 home = targetTransform->Position();
  // This loop and the tilting one below both last about 1.7333 s, here 0.833332 + 0.033333 +
  // 0.866666, so move and lean stay in step. Change the length of one and the other must follow.
  Hint(Sequence()
           .Append(Tweens::Move(targetTransform, home + Normalized(targetPos - home) * movementRange, 0.833332f))
           .AppendInterval(kHintPause)
           .Append(Tweens::Move(targetTransform, home, 0.866666f)));

  constexpr Vec2 kSquashed{1.08f, 0.98f};
  const float tilt = GetDirection(tagertPoint, selfPoint);
  targetTransform->SetRotation(Vec3(0));
  Hint(Sequence()
           .Append(Lean(targetTransform, kSquashed, tilt, 0.433332f))
           .Append(Lean(targetTransform, {0.98f, 1.01f}, 0, 0.4f))
           .AppendInterval(kHintPause)
           .Append(Lean(targetTransform, kSquashed, -tilt, 0.6f))
           .Append(Lean(targetTransform, {1, 1}, 0, 0.26666f))
           .SetEase(Ease::InOutSine));
}

void CancelMergeAnimation() {
  // Ends the hints of all pieces, not of a single one. The list is emptied before the first kill.
  for (const Tween& hint : std::exchange(MergeTweenList, {})) hint.Kill();
}

// `endPos` is a local position, unlike the world positions that `InSituMovement` works with.
void ResetPos(Handle<Node> targetTransform, Vec3 endPos) {
  Tweens::LocalMove(targetTransform, endPos, BACK_ORIPOS_TIME);
}

void ResetScale(Handle<Node> targetTransform, Vec3 endScale) {
  Tweens::Scale(targetTransform, endScale, BACK_ORIPOS_TIME);
  Tweens::Rotate(targetTransform, Vec3(0), BACK_ORIPOS_TIME);  // or the hint's tilt would stay for good
}

float GetDirection(Point tagertPoint, Point selfPoint) {
  if (tagertPoint == selfPoint) return 0;
  constexpr int kRightAngle = 90;
  constexpr double kGreatestTilt = 2;
  const Vec3 centre = MapMgr::GetWorldPosByPoint(tagertPoint);
  const Vec3 self = MapMgr::GetWorldPosByPoint(selfPoint);
  const double angle = Angle(centre, MapMgr::GetWorldPosByPoint(tagertPoint.UpRight()), self);
  // The cast drops the fraction, so 90.7 counts as a right angle too and gives no tilt.
  if (static_cast<int>(angle) == kRightAngle) return 0;
  // Folds the angle about 90, which keeps the tilt within 2 degrees: 45 and 135 both give 45 / 90
  // * 2 = 1. The sign then tells on which side of the target the piece lies.
  const auto tilt = static_cast<float>(std::min(angle, 2 * kRightAngle - angle) / kRightAngle * kGreatestTilt);
  return centre.x < self.x ? -tilt : tilt;
}

double Angle(Vec2 cen, Vec2 first, Vec2 second) {
  const glm::dvec2 u = first - cen;
  const glm::dvec2 w = second - cen;
  // `cen` must differ from both points, or this divides by zero; `GetDirection` returns early when
  // its two points are equal.
  const double cosine = glm::dot(u, w) / (glm::length(u) * glm::length(w));
  // Rounding can carry the cosine slightly past 1, where `acos` gives NaN.
  return std::acos(std::clamp(cosine, -1.0, 1.0)) * 180 / std::numbers::pi;
}

void PlayMergeAnimation(Vec3 targetPos, const std::vector<Loan<MapObject>>& mergeList, Action callBack) {
  // The list must not be empty, or `at` throws. The first piece alone stays visible, shrinks to
  // 0.8 and carries the callback, at about 0.433 s; the others hide at about 0.333 s.
  const Handle<Node> first = mergeList.at(0)->GetNode();
  Track(Sequence()
            .Append(Tweens::Move(first, targetPos, kGatherSeconds))
            .Append(Tweens::Scale(first, 0.8f, 0.1f))
            .OnComplete(std::move(callBack)));

  const Point target = MapMgr::GetPointByWorld(targetPos);
  for (const Loan<MapObject>& copy : std::span(mergeList).subspan(1)) {
    const Handle<Node> node = copy->GetNode();
    node->SetRotation(Vec3(0));
    Track(Sequence()
              .Append(Tweens::Move(node, targetPos, kGatherSeconds))
              .Join(Lean(node, {0.9f, 1.1f}, 6 * GetDirection(target, copy->StaticPos()), MOVE_TIME))
              .OnComplete(Guarded(copy, [node] {
                Debug::LogD("MergeHide");
                node->SetActive(false);
              })));
  }
}

void PlayMergeToSelfAnimation(const MergeOutputs& animationOutputDic, Action callBack) {
  constexpr float kFlightStart = 0.46333f;
  constexpr float kPopStart = 0.48333f;
  for (const auto& [result, cell] : animationOutputDic) {
    const Handle<Node> node = result->GetNode();
    // `callBack` is attached to each result's flight, so it runs once per result. The bounce
    // starts 0.02 s after the flight and lasts about 1 s, well beyond the 0.3 s given to the move.
    PlayMoveAnimation(result, node->Position(), SpreadTarget(*result, *cell), MOVE_TIME)
        .SetDelay(kFlightStart)
        .OnStart([node] { node->SetLocalScale(0.7f); })
        .OnComplete(callBack);
    Track(ScaleSteps(node, {{1.3f, 0.1333f}, {0.9f, 0.1666f}, {1.02f, 0.2333f}, {0.98f, 0.2333f}, {1, 0.2333f}})
              .SetDelay(kPopStart));
  }
}

void PlayFloatingMergeAnimation(Vec3 targetPos, const std::vector<Loan<MapObject>>& mergeList, float time,
                                Action callBack) {
  const Sequence sequence;
  for (const Loan<MapObject>& object : mergeList) sequence.Join(Tweens::Move(object->GetNode(), targetPos, time));
  Track(sequence.OnComplete(std::move(callBack)));
}

void PlayFloatingMergeToSelfAnimation(const MergeOutputs& animationOutputDic, float delayTime, Action callBack) {
  const Sequence sequence;
  for (const auto& [result, cell] : animationOutputDic) {
    sequence.Join(PlayMoveAnimation(result, result->GetNode().Position(), MapMgr::GetWorldPosByPoint(cell->GetPoint()),
                                    MOVE_TIME));
  }
  // All moves share one sequence, so the callback is attached once for the whole group, unlike in
  // `PlayMergeToSelfAnimation`.
  Track(sequence.SetDelay(delayTime + 0.1f).OnComplete(std::move(callBack)));
}

}  // namespace AnimMgr
