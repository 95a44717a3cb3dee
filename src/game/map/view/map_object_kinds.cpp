// Objects whose look follows their contents: bubbles, nests, chests and explosives.
#include "base/debug.h"
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "framework/com_util/layers.h"
#include "framework/sprite_util.h"
#include "framework/timer_mgr.h"
#include "game/animation/anim_mgr.h"
#include "game/companion/skin_model.h"
#include "game/effects/vfx_mgr.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "tables/object_ids.h"
#include "tables/rows/companion.h"
#include "ui/sprite_atlas_util.h"

namespace {

// Derives the look of special objects from their data: the icon inside a bubble, the eggs left in
// a nest, the size of a tapped object, a chest's sprite and glow, and the animation of an
// explosive. Most methods read data_ afresh, so calling them again after a change updates the
// view. Trophy balls differ in that they run by themselves: TrophyBallInit starts a timer chain,
// and ClearTrophyBallIconShowTimer ends it.
constexpr char kObjectAtlases[] = "MapObject_";
constexpr int PRAYING_JIZO = 7020;

constexpr Vec2 kOfferIconSize{89};
constexpr int kTrophyIconSize = 50;
constexpr int kReferenceHeight = 750;
constexpr float kReferenceCameraSize = 6;
constexpr float kTrophyIconSeconds = 2;
constexpr int kEmptyBallIcon = 200201;
/// Of an object that shrinks with its taps, when none is left.
constexpr float kSmallestScale = 0.6f;

struct Blast {
  int id;
  const char* animation;
  float share;  ///< Of the animation, after which the blast takes effect.
};
// If BombSingleName lasts 1.5 seconds, HOLY_WATER_BOMB takes effect after 0.5 and HOLY_WATER_CROSS
// after 0.9; HOLY_WATER_MISSLE waits for the end of its own animation.
constexpr Blast kBombs[] = {{ObjectId::HOLY_WATER_BOMB, MapObject::BombSingleName, 1.f / 3},
                            {ObjectId::HOLY_WATER_MISSLE, MapObject::BombMissleUpName, 1},
                            {ObjectId::HOLY_WATER_CROSS, MapObject::BombSingleName, 3.f / 5}};
// Never looked up by id, so its id is left at 0.
constexpr Blast kCannonShot{0, MapObject::HoleWaterCannonSingleName, 0.25f};

void Fire(const Handle<SkeletonAnimation>& skeleton, const Blast& blast, Action onOver) {
  // onOver comes after the blast's share of the animation, which may still be playing. Without a
  // skeleton it is not called.
  if (skeleton) AnimMgr::TweenWait(skeleton->Play(blast.animation).Length() * blast.share, std::move(onOver));
}

/// Puts the middle of a bubble's icon on the middle of the bubble, wherever their pivots are.
void CentreIn(const SpriteRenderer& bubble, SpriteRenderer& icon, Vec3 bubblePosition) {
  if (!icon.GetSprite()) return;
  Node& node = icon.GetNode();
  // Bounds are unscaled, so the icon's centre is scaled first. With the bubble's centre at y 0.5,
  // the icon's at 0.2 and a scale of 0.5, the icon moves up by 0.4. The x scale stands for both
  // axes.
  const Vec2 offset = bubble.GetSprite()->Bounds().Center() - icon.GetSprite()->Bounds().Center() * node.LocalScale().x;
  node.SetLocalPosition(bubblePosition + Vec3(offset, 0));
  icon.SetSortingLayer(bubble.SortingLayer());
  // One step above the bubble in the same layer, so the icon is not hidden behind it.
  icon.SetSortingOrder(bubble.SortingOrder() + 1);
}

}  // namespace

void MapObject::ShowMapObjectSkin() {
  const Ref<SkinModel_Data> skin = data_->SkinUseData();
  if (skin && skeletonAnimation) skeletonAnimation->SetData(SkeletonData::Find(skin->tableData->skeletonName));
}

// Bubbles

void MapObject::InitSpecialBall() {
  if (data_->IsSpecialBall() && data_->HasStore()) {
    // Only the first stored item is shown.
    const int offerId = data_->storeDataList.front().id;
    Debug::LogI(Format("特惠球{0}", offerId));
    if (const Ref<Sprite> sprite = SpriteAtlasUtil::GetMapObjectSprite(offerId)) {
      // The requested size follows the sprite's pixels per unit: 89 at 100, 178 at 200.
      SpriteRendererExpand::SetSpriteWithSize(*specialOfferIcon, sprite,
                                              kOfferIconSize * sprite->pixelsPerUnit / 100.f);
      // Must follow the sizing, because the centring reads the icon's scale.
      CentreIn(*spriteRenderer, *specialOfferIcon, entityLocalPosition);
    } else {
      Debug::LogE("特惠球物品Icon 加载不出来");
    }
  } else if (data_->IsSpecialBall() && !data_->IsLimitedTimePaidObject()) {
    // An empty ball is an error, except for one that is a limited-time paid object.
    Debug::LogE("特惠球里没有物品");
  }
  if (data_->objectStatus == MapObjectStatus::Lock) UnfreezeSpecialBall();
}

void MapObject::TrophyBallInit() {
  Debug::LogI("战利品球错误排查:  标记我是哪里的球!");
  // The object's own id serves as the sorting order, so balls with different ids never share one.
  SetMapObjectSortingLayer(ComUtil::SL_FLOATIONG, data_->onlyID);
  // Has to be set before the call below, which returns at once without it.
  canPlayTrophyBallAnimaiton_ = true;
  TakeTurnsShowTrophyBallIcon();
}

void MapObject::TakeTurnsShowTrophyBallIcon() {
  // Ends the chain: once the flag is cleared, no further timer is started.
  if (!canPlayTrophyBallAnimaiton_) return;
  SpriteRenderer& trophyIcon = *GetNode().Find("trophyIcon")->GetComponent<SpriteRenderer>();
  trophyIcon.SetSprite(GetCurrentShowTrophyBallIcon());
  if (trophyIcon.GetSprite()) {
    SpriteRendererExpand::ScaleSprite(trophyIcon, kTrophyIconSize, kTrophyIconSize, kReferenceHeight,
                                      kReferenceCameraSize);
    CentreIn(*spriteRenderer, trophyIcon, entityLocalPosition);
  }
  TimerMgr::CloseIfOpen(trophyIconShowTimer_);  // a ball is enabled again with each return to its map
  trophyIconShowTimer_ = TimerMgr::StartOneTimerWithSecond(
      kTrophyIconSeconds, Guarded(this, [this] { TakeTurnsShowTrophyBallIcon(); }), true);
}

Ref<Sprite> MapObject::GetCurrentShowTrophyBallIcon() {
  const std::vector<Article>& contents = data_->storeDataList;
  if (contents.empty()) {
    Debug::LogE("致命错误:生成了假的战利品球! 呼叫Varnel查看问题!!!!");
    return SpriteAtlasUtil::GetMapObjectSprite(kEmptyBallIcon);
  }
  // With three items the index runs 1, 2, 0, 1. The bounds check also catches a list that has
  // shrunk since the last turn, and the empty list has been dealt with above.
  if (++trophyIconIndex_ >= std::ssize(contents)) trophyIconIndex_ = 0;
  return SpriteAtlasUtil::GetObjectIcon(contents[trophyIconIndex_].id);
}

void MapObject::ClearTrophyBallIconShowTimer() {
  // The timer id is reset to 0, so it is not closed twice. Only TrophyBallInit sets the flag
  // again.
  TimerMgr::CloseIfOpen(std::exchange(trophyIconShowTimer_, 0));
  canPlayTrophyBallAnimaiton_ = false;
}

// Taps

void MapObject::InitAnimalNest() {
  // Without an "EggGroup" node the list stays as it is.
  if (const Handle<Node> group = entityTransform_->Find("EggGroup")) animalEggList_ = group->Children();
}

void MapObject::StartClickOutObjectDisplay() {
  if (data_->IsEggNest()) {
    // Collects the eggs late if InitAnimalNest has not yet found them.
    if (animalEggList_.empty()) InitAnimalNest();
    // Eggs disappear from the front of the list: with 5 eggs and 2 outputs left, gone is 3 and
    // only the last two stay. With more outputs than eggs, gone is negative and all of them show.
    const auto gone = std::ssize(animalEggList_) - data_->clickOutputCurrentMount;
    for (int i = 0; i < std::ssize(animalEggList_); ++i) animalEggList_[i]->SetActive(i >= gone);
  }
  if (data_->clickOutputdata->scaleSmall) UpdateClickedEntityScale();
}

/// Shrinks the body towards the centre of its footprint.
void MapObject::UpdateClickedEntityScale() {
  // A maximum of 0 is raised to 1 to avoid dividing by zero.
  const float left = static_cast<float>(data_->clickOutputCurrentMount) / std::max(data_->clickOutputMaxMount, 1);
  // With 3 of 4 taps left the size is 0.6 + 0.4 * 0.75 = 0.9.
  const float size = Lerp(kSmallestScale, 1.f, left);
  // Keeps the sign of x, so a mirrored body stays mirrored.
  const Vec3 scale{entityTransform_->LocalScale().x > 0 ? size : -size, size, size};
  entityTransform_->SetLocalScale(scale);

  const Vec2 centre = LogicPosition() - GetNode().Position();
  // Starts from entityLocalPosition, not from the current place, so repeated taps do not add up.
  // With the centre at 1, the body at 0 and a scale of 0.9, the body moves to 0.1.
  const Vec2 place = centre + (Vec2(entityLocalPosition) - centre) * Vec2(scale);
  entityTransform_->SetLocalPosition(Vec3(place, entityTransform_->LocalPosition().z));
}

// Locked chests

void MapObject::ShowTreasureChest() {
  if (!data_->IsOfType(PRAYING_JIZO) || !spriteRenderer) return;
  // An object with id 7020 shows sprite "7020" while locked and "7020_1" afterwards.
  const std::string name = Format(data_->objectStatus == MapObjectStatus::Lock ? "{0}" : "{0}_1", data_->Id());
  spriteRenderer->SetSprite(SpriteAtlasUtil::LoadSprite(name, kObjectAtlases));
}

void MapObject::ShowInitLockEffect() {
  const bool waitsToOpen = data_->objectStatus != MapObjectStatus::Lock;
  // The effect is created once, the first time the object is found unlocked; after that it is only
  // switched on and off.
  if (waitsToOpen && !limitedTimePaidWaitOpen) {
    limitedTimePaidWaitOpen = VFXMgr::PlaytreasureChestWaitEffects(entityTransform_);
  }
  if (!limitedTimePaidWaitOpen) return;
  limitedTimePaidWaitOpen->SetActive(waitsToOpen);
  // Sorted anew on each call, since the object's layer or order may have changed in the meantime.
  const auto [layer, order] = GetLayer();
  for (const Handle<Renderer>& renderer : limitedTimePaidWaitOpen->GetComponentsInChildren<Renderer>()) {
    renderer->SetSortingLayer(layer);
    renderer->SetSortingOrder(order + 1);
  }
}

// Explosives

void MapObject::InitBomb() {
  if (skeletonAnimation) skeletonAnimation->Loop(BombIdleName);
}

void MapObject::InitHoleWaterCannon() {
  if (skeletonAnimation) skeletonAnimation->Loop(HoleWaterCannonIdleName);
}

void MapObject::StartExplosionForBomb(Action Event_BombOver) {
  const auto* bomb = std::ranges::find(kBombs, data_->Id(), &Blast::id);
  // An id that is not in the table plays nothing, and the callback is not called.
  if (bomb != std::end(kBombs)) Fire(skeletonAnimation, *bomb, std::move(Event_BombOver));
}

void MapObject::StartExplosionForHoleWaterCannon(Action Event_HoleWaterCannonOver) {
  Fire(skeletonAnimation, kCannonShot, std::move(Event_HoleWaterCannonOver));
}
