// Animations and effects on a real map: how they look half-way, and that they leave nothing behind.

#include <gtest/gtest.h>

#include "engine/canvas/rect_transform.h"
#include "engine/layout/templates.h"
#include "engine/scene/scene.h"
#include "game/animation/anim_mgr.h"
#include "game/animation/message_dialogue_window.h"
#include "game/animation/message_dialogue_window_in_map.h"
#include "game/effects/battle_ignore_outline.h"
#include "game/effects/bomb_box.h"
#include "game/effects/clear_ruin_effect.h"
#include "game/effects/map_object_outline.h"
#include "game/effects/merge_tip.h"
#include "game/effects/range_out_line.h"
#include "game/effects/tutorial_arrow.h"
#include "game/effects/tutorial_finger_drag.h"
#include "game/effects/vfx_mgr.h"
#include "game/map/input/screen_gesture_tool.h"
#include "game/map/manager/cells.h"
#include "game/map/manager/footprints.h"
#include "game/map/view/copy_map_object_properties_model.h"
#include "game/map/view/map_object.h"
#include "support/journey/clearing.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "support/log_capture.h"

namespace {

constexpr int kSprout = 100101;
constexpr int kFern = 100102;
constexpr Point kMiddle{11, 11};

// At rest means shown, idle, at full size, upright and on its own cell. The small tolerances allow
// for what a finished tween leaves in the last digits.
void ExpectAtRest(const Loan<MapObject>& object) {
  EXPECT_TRUE(object->ActiveSelf());
  EXPECT_EQ(object->CurrentStatus, StatusName::Idle);
  EXPECT_NEAR(object->GetNode().LocalScale().x, 1, 1e-3);
  EXPECT_NEAR(object->GetNode().LocalRotation().z, 0, 1e-3);
  EXPECT_LT(glm::distance(Vec2(object->GetNode().Position()), Vec2(MapMgr::GetWorldPosByPoint(object->StaticPos()))),
            0.01f);
}

// Searches every root of the scene, so a copy is found wherever it hangs. Hidden copies are not
// counted.
int ShownCopies() {
  int count = 0;
  for (const Handle<Node>& root : Scene::Roots()) {
    for (const auto& object : root->GetComponentsInChildren<MapObject>())
      count += object->IsCopyMapObject() && object->GetNode().ActiveInHierarchy();
  }
  return count;
}

/// Spots all over the view, five to a row.
Vec3 Spot(int index) {
  // The column is the remainder by five and the row the whole quotient: index 7 is column 2 of row
  // 1, at 0 and -0.4 from the camera. Spots follow the camera, so the view must be moved before
  // they are taken.
  return Vec3(ScreenGestureTool::MapCameraPos() + Vec2(index % 5 * 3.8f - 7.6f, 3 - index / 5 * 3.4f), 0);
}

TEST(Animation, PartnersLeanInAndSettleWhenTheDragMovesOnOrMerges) {
  World world{Clearing().With(kSprout, {{9, 9}, {10, 9}, {13, 9}})};
  world.Play([](Player& player) {
    const Loan<MapObject> partner = MapMgr::GetEntity(Point{9, 9});
    // The drag stays held until the Release below. Over cell 11 the sprout makes a row of three
    // with those at 9 and 10.
    HoldOver(player, {13, 9}, {11, 9});
    player.RunFor(400ms);
    player.Shot("merge_0_hint");
    // The partner must have moved to the right, towards the held sprout, by more than a tenth of a
    // unit.
    EXPECT_GT(partner->GetNode().Position().x, MapMgr::GetWorldPosByPoint({9, 9}).x + 0.1f);
    // Away from the row there is nothing to merge with, so the partner has to return to its cell
    // although the drag goes on.
    player.MoveTo(ScreenPointOf({13, 11}));
    player.RunFor(400ms);
    ExpectAtRest(partner);

    player.MoveTo(ScreenPointOf({11, 9}));
    player.Release();
    for (int frame = 1; frame <= 5; ++frame) {
      player.RunFor(150ms);
      player.Shot(fmt::format("merge_{}", frame));
    }
    player.RunFor(1200ms);
    // The three sprouts have become one fern, which must have settled after the merge, with no
    // copy used for the show left in sight.
    ExpectAtRest(FindOnMap(kFern));
    EXPECT_EQ(ShownCopies(), 0);
  });
}

TEST(Animation, AClearAtAnyMomentLeavesNothingHiddenLockedOrDoubled) {
  World world{Clearing().With(kSprout, {{9, 9}, {11, 9}, {13, 9}})};
  world.Play([](Player& player) {
    const Loan<MapObject> source = MapMgr::GetEntity(Point{9, 9});
    // The empty place in the middle stands for an output that is missing; the animations have to
    // pass over it.
    const std::vector<Loan<MapObject>> outputs{MapMgr::GetEntity(Point{11, 9}), nullptr,
                                               MapMgr::GetEntity(Point{13, 9})};
    // The three animations run in turn on the same objects, so anything that one leaves behind
    // spoils the start of the next.
    const Action animations[] = {[&] { AnimMgr::PlayDerivativeAnimation(source, 0.2f, outputs); },
                                 [&] { AnimMgr::PlayBuildFromDieAnimation(source, 0.2f, outputs); },
                                 [&] { AnimMgr::PlayComeDownAnimation(outputs.back()); }};
    for (const Action& play : animations) {
      // The first three times cut the animation off part-way. The 0 stands for no cut: that run
      // gets a full second to end by itself.
      for (const auto cutAfter : {100ms, 300ms, 700ms, 0ms}) {
        play();
        // The output is hidden as soon as the animation starts, before a frame has run, so finding
        // it shown afterwards means that it was brought back.
        EXPECT_FALSE(outputs.back()->ActiveSelf());
        player.RunFor(cutAfter);
        if (cutAfter > 0ms)
          AnimMgr::ClearAnimation();
        else
          player.RunFor(1s);
        EXPECT_EQ(ShownCopies(), 0);
        ExpectAtRest(outputs.front());
        ExpectAtRest(outputs.back());
      }
    }

    int calls = 0;
    AnimMgr::TweenWait(9, [&] { AnimMgr::TweenWait(9, [&] { ++calls; }); });
    AnimMgr::TweenWait(9, [&] { calls += 10; }).Kill();
    AnimMgr::ClearAnimation();
    // Clearing carries out a pending wait at once, and also the wait that this one sets, which
    // gives 1. The killed wait must stay silent; it would have made the sum 11.
    EXPECT_EQ(calls, 1);
  });
}

TEST(Effects, EveryEffectPlaysAndGoesBackUnlessItIsHeld) {
  World world{Clearing()};
  world.Play([](Player& player) {
    BringIntoView(player, kMiddle);
    std::vector<Loan<Node>> passing;
    for (const char* name :
         {"DoubleClick_1x1", "DoubleClick_2x2", "MonsterAppearLight", "ShouJi", "TreasureChestOpenEffects",
          "DeadLandCured", "DefensiveLandUnlockEffect", "SellOrDeleteEffect", "HitSpark", "SplashHit", "StarHit",
          "BlastHit", "DeathPuff", "BuildingCollapse"}) {
      // The index is read before the effect is added, so the fourteen take spots 0 to 13.
      passing.push_back(VFXMgr::PlayAttackEffect(name, Spot(static_cast<int>(passing.size()))));
    }
    player.RunFor(170ms);
    player.Shot("effects_passing");

    std::vector<Loan<Node>> held;
    for (const char* name :
         {"CollectionEffect", "LockLighting", "TreasureChestWaitEffects", "HouseBiologySleep", "CloudSmoke"}) {
      held.push_back(VFXMgr::GetVFXInstance(name, false));
      // Here the effect is already in the list, so the size starts at 1 and the five take spots 5
      // to 9, the second row.
      held.back()->SetPosition(Spot(static_cast<int>(held.size()) + 4));
    }
    player.RunFor(4s);
    player.Shot("effects_held");
    // The loans of effects that have gone back compare equal to null, and the number erased shows
    // that all fourteen did.
    EXPECT_EQ(std::erase(passing, nullptr), 14);

    // The sparkle is cleared while it still plays, and the effect that carries it must stay.
    const Loan<Node> sparkle = VFXMgr::PlayJinbixing(held.front());
    VFXMgr::ClearAllAutoRecycleVFX();
    EXPECT_FALSE(sparkle);
    EXPECT_EQ(std::erase(held, nullptr), 0);

    // An effect that goes with the node it plays on reports it when its time is up, and leaves no record behind.
    const Handle<Node> perch = Node::Create("perch");
    perch->SetPosition(Spot(0));
    VFXMgr::PlayJinbixing(perch);
    perch->Destroy();
    player.ExpectError("特效计时结束回调对象为空");
    player.RunFor(4s);
    // Capture begins after the expected report, so a record left behind would show up here, either
    // in the clearing or in the four seconds after it.
    LogCapture log;
    VFXMgr::ClearAllAutoRecycleVFX();
    player.RunFor(4s);
    EXPECT_TRUE(log.Take().empty());
  });
}

TEST(Effects, BuildingsShowTheirRangesAndShowsEndByThemselves) {
  World world{Clearing()};
  world.Play([](Player& player) {
    BringIntoView(player, {7, 7}, {15, 15});
    // Sets the cell as well as the place in the world, because the two are separate and the copy
    // has not been put on the map by the usual way.
    const auto building = [](int id, Point cell) {
      const Loan<MapObject> copy = CopyMapObjectPropertiesModel::GetOneMapobject(id);
      copy->SetStaticPos(cell);
      copy->GetNode().SetPosition(MapMgr::GetWorldPosByPoint(cell));
      return copy;
    };
    const Loan<MapObject> mortar = building(410201, kMiddle);
    mortar->AddGrassLandOutLine();
    PoolMgr_RangeOutline::GetDefenceRangeOutLine(mortar);
    EXPECT_TRUE(mortar->GetNode().GetComponentInChildren<RangeOutLine>());
    const Loan<MapObject> rising = building(410101, {8, 12});
    rising->ShowBeLevelUp(2);
    // The second show is asked for while the first is still under way.
    rising->ShowBeLevelUp(3);
    building(410301, {13, 8})->ShowBeAttackedFire();
    PoolMgr_ClearRuinEffect.Get()->PlayClearRuinEffect(building(410100, {13, 13}));
    const Point closed[] = {{8, 8}, {9, 8}, {8, 9}};
    for (const Point cell : closed) {
      const Loan<BattleIgnoreOutline> mark = PoolMgr_BattleIgnoreOutline.Get();
      mark->ShowSelf(cell, closed);
      mark->GetNode().SetPosition(MapMgr::GetWorldPosByPoint(cell));
    }
    player.RunFor(700ms);
    // The bomb box starts later than the others, so that it is still in view when the shot is
    // taken.
    PoolMgr_BombBox.GetBombBox({10, 7});
    player.RunFor(200ms);
    player.Shot("building_shows");

    player.RunFor(2s);
    // The four copies are the buildings made above; the shows must end without taking them away or
    // leaving others.
    EXPECT_EQ(ShownCopies(), 4);
    EXPECT_TRUE(PoolMgr_BombBox.Live().empty());
    // The range outline does not wait for a time to run out: it goes when it is recycled.
    PoolMgr_OutLine.RecycleAllOutline();
    EXPECT_FALSE(mortar->GetNode().GetComponentInChildren<RangeOutLine>());
  });
}

TEST(Effects, BubblesFitTheirTextAndGoByThemselves) {
  World world{Clearing()};
  world.Play([](Player& player) {
    const std::string text = "Monsters harvest hearts from flowers, and hearts heal the land.";
    // The same width of 260 is given to both bubbles. The long text fills it, while the one word
    // must keep its bubble under 120.
    const auto wide = PoolMgr_MessageDialogueWindow.GetDialogueWindow({-3, 1.5f, 0}, 1, text, 260);
    const auto narrow = PoolMgr_MessageDialogueWindow.GetDialogueWindow({-3, 1, 0}, -1, "Gold", 260);
    PoolMgr_MessageDialogueWindow.GetDialogueWindow()->InitLeftAndRight({2, 3, 0}, -1, text);
    const auto inMap = Templates::Instantiate("MessageDialogueWindowInMap")->GetComponent<MessageDialogueWindowInMap>();
    inMap->GetNode().SetPosition(Spot(13));
    inMap->Show(text, 6, true);
    PoolMgr_MergeTip.GetMergeTip(Spot(10), "5");
    PoolMgr_TutorialArrow.GetTutorialArrow()->Init(Spot(11), "Default");
    PoolMgr_TutorialFingerDrag.Get()->Init(Spot(7), Spot(12));
    player.RunFor(1s);
    player.Shot("bubbles");
    EXPECT_FLOAT_EQ(wide->GetComponent<RectTransform>()->Width(), 260);
    // The width on the screen must match the width in the layout, so the bubble is not scaled.
    EXPECT_NEAR(wide->GetComponent<RectTransform>()->ScreenRect().Width(), 260, 1);
    EXPECT_LT(narrow->GetComponent<RectTransform>()->Width(), 120);
    player.RunFor(600ms);
    // By now 1.6 seconds have passed, and the dialogue windows must have gone back to their pool
    // unasked.
    EXPECT_TRUE(PoolMgr_MessageDialogueWindow.Live().empty());
  });
}

}  // namespace
