/*
 * Plays rewards, tips and small dialogs through a running game and checks the account, the map and
 * the screen after each step. A test builds a World from an account and hands Play a lambda, in
 * which RunFor moves game time on between an action and its check. Most waits are therefore chosen
 * to land inside or after an animation, and a change to one of those durations can move a check
 * out of its window. The tests read shared state directly: the player's data, the counters held by
 * ComUtil, the live lists of the widget pools, the open screens of UIMgr and the render queue.
 */
#include "game/common/com_util/rewards.h"

#include "engine/layout/templates.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "game/account/dialogs/introduce_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/com_util/object_numbers.h"
#include "game/common/com_util/object_offsets.h"
#include "game/common/com_util/supplies.h"
#include "game/common/com_util/wire_records.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/common/hud_bars.h"
#include "game/hud/confirm_dialogs.h"
#include "game/hud/editor_string_ui_ctrl.h"
#include "game/hud/item_cells.h"
#include "game/hud/level_up_tip.h"
#include "game/hud/link_server_ui_ctrl.h"
#include "game/hud/object_box.h"
#include "game/hud/reward_fly_outs.h"
#include "game/hud/screens/base_camp_ui_ctrl.h"
#include "game/hud/screens/defensive_scene_ui_ctrl.h"
#include "game/hud/service_widgets.h"
#include "game/hud/supply_bars.h"
#include "game/hud/text_label.h"
#include "game/hud/tip_fly.h"
#include "game/hud/tip_widgets.h"
#include "game/hud/tips.h"
#include "game/hud/widgets/exp_component_bar.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/view/map_object.h"
#include "game/tutorial/novice_guide_mgr.h"
#include "l10n/l10_mgr.h"
#include "support/journey/map_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kSprout = 100101;
constexpr int kMonster = 520302;

int Gold() { return PlayerModel::GameData().Gold(); }

/// Counters and cells of the test's own, in place of the HUD's, with something in each cell.
Handle<Node> ShowWidgets() {
  const Handle<Node> root = Templates::InstantiateText(R"(
    <Screen sortingLayer="UI" order="2000">
      <Row anchor="top" pos="0 -110" size="auto" gap="24">
        <GoldBar/><DiamondBar/><Avatar/><ObjectBox name="testBox"/><MapObjectItem name="testItem"/><GloryItem/>
      </Row>
    </Screen>)",
                                                       UIMgr::UIRoot());
  // These two assignments, and not the markup, put the test's bars in the HUD's place. The first
  // test reads the counters back through ComUtil::GoldBar() and ComUtil::DiamondBar().
  ComUtil::goldBarInMainUI = root->GetComponentInChildren<GoldBarComponent>();
  ComUtil::diamondBarInMainUI = root->GetComponentInChildren<DiamondBarComponent>();
  root->GetComponentInChildren<ObjectBox>()->RefreshWithLevel(kMonster, true, false, true);
  root->GetComponentInChildren<MapObjectItemComponent>()->Show(kSprout, 12);
  const auto glory = root->GetComponentInChildren<MapObjectItemGloryComponent>();
  glory->Show({data::VariableDiamond, 30});
  glory->LockStateShow();
  return root;
}

TEST(Rewards, AServerRewardIsAppliedShownAndFlownToTheCounters) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    ShowWidgets();
    const int before = Gold();
    // The two maps of a reward end in different places: the materials are added to the player's
    // counters, the floating objects go into a ball on the map.
    data::RewardData reward;
    (*reward.mutable_materialmap())[data::VariableMoney] = 250;
    (*reward.mutable_materialmap())[data::VariableDiamond] = 2;
    (*reward.mutable_floating()->mutable_list())[kSprout] = 3;
    reward.mutable_floating()->set_rarity(1);
    const Loan<MapObject> ball = ComUtil::ReceiveServerReward(reward);
    // The gold is in the account as soon as the reward is received. The popup and the flight that
    // follow only show it, so they must not add it a second time.
    EXPECT_EQ(Gold(), before + 250);
    EXPECT_EQ(ComUtil::ConvertMapObjectToFloatingInfo(*ball).list().at(kSprout), 3u);

    ComUtil::ShowGainNewObjectUI(reward);
    player.RunFor(1s);
    player.Tap("GainNewObjectUI/confirmButton");
    player.RunFor(600ms);
    // The number of pieces is not proportional to the gold: 250 gold flies as ten and the 40 below
    // as four, while two diamonds fly as two. The check has to fall while all of them are in the
    // air, 600ms after the tap.
    EXPECT_EQ(PoolMgr_TipFlyUI.Live().size(), 10u + 2);
    player.Shot("burst");
    player.RunFor(3s);
    EXPECT_TRUE(PoolMgr_TipFlyUI.Live().empty());
    // The labels are compared once the pieces have landed, and with the model rather than with the
    // reward, so a counter that missed part of the amount shows up here.
    EXPECT_EQ(ComUtil::GoldBar()->goldCount->Text(), std::to_string(Gold()));
    EXPECT_EQ(ComUtil::DiamondBar()->diamondCount->Text(), std::to_string(PlayerModel::GameData().Diamond()));

    // Shown as single pieces, the gold still flies as the one amount that was given.
    UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(std::vector<Article>{{data::VariableMoney, 40}}, {}, true);
    player.RunFor(1s);
    player.Tap("GainNewObjectUI/confirmButton");
    player.RunFor(300ms);
    EXPECT_EQ(PoolMgr_TipFlyUI.Live().size(), 4u);
    player.RunFor(3s);

    // The callback fails the test if it runs. The flight is cleared after 200ms, in mid-air, and
    // the 3s that follow give a callback that outlived the clearing the time to fire.
    TipFlyMgr::PlayFlyAnimations({data::VariableMoney, 30}, {}, {}, TipFlyType::MapToUI, [](auto&) { ADD_FAILURE(); });
    player.RunFor(200ms);
    TipFlyMgr::ClearAllTipFly();
    player.RunFor(3s);
  });
}

TEST(Rewards, TheBallsOfRewardsTakenOneAfterAnotherLieSideBySide) {
  // As the claims of a new player's first tasks bring them, each into the middle of the view.
  constexpr int kClaims = 5;
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    // The loans are kept until the end because the positions are compared after all five balls
    // have been made.
    std::vector<Loan<MapObject>> balls;
    for (int claim = 0; claim < kClaims; ++claim) {
      data::RewardData reward;
      (*reward.mutable_floating()->mutable_list())[kSprout] = 2;
      reward.mutable_floating()->set_rarity(1);
      balls.push_back(ComUtil::ReceiveServerReward(reward));
      // An empty loan would be dereferenced below. ASSERT_TRUE returns from the lambda, which ends
      // the play at this point.
      ASSERT_TRUE(balls.back());
    }
    player.RunFor(1s);
    player.Shot("reward_balls");
    // A ball is made of several renderers, so the widest of them is taken as the width of the
    // bubble.
    float width = 0;
    for (const Handle<Renderer>& part : balls.front()->GetNode().GetComponentsInChildren<Renderer>()) {
      width = std::max(width, part->WorldBounds().Width());
    }
    // With a width of zero any distance would pass the comparison below, even between balls on the
    // same spot.
    ASSERT_GT(width, 0);
    // The bubbles are round: middles as far apart as a bubble is wide leave each whole.
    for (size_t one = 0; one < balls.size(); ++one) {
      // Starting at one + 1 compares a pair once and no ball with itself: five balls give ten
      // pairs. Vec2 drops the depth, so balls that differ only in z still count as overlapping.
      for (size_t other = one + 1; other < balls.size(); ++other) {
        EXPECT_GE(glm::distance(Vec2(balls[one]->GetNode().Position()), Vec2(balls[other]->GetNode().Position())),
                  width - 0.01f)
            << "bubbles " << one << " and " << other << " lie one over the other";
      }
    }
  });
}

TEST(Rewards, AGainFliesFromTheMapBehindTheScreensOverTheHudAndAScreensGainInFrontOfThem) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    // Gives the place of a renderer in the render queue, where a lower index is drawn earlier and
    // so lies behind. It reads the queue as it stands, so Sort() has to run first. A renderer that
    // is not queued throws rather than passing for the front or the back.
    const auto drawnAt = [](const Renderer* renderer) {
      for (std::size_t index = 0; index < RenderQueue::Instance().Size(); ++index) {
        if (RenderQueue::Instance().At(index) == renderer) return index;
      }
      throw std::runtime_error("It is not drawn");
    };
    const auto flyFrom = [](TipFlyType type) {
      const Vec3 bar = ComUtil::ExpBar()->tipButton->GetNode().Position();
      return TipFlyMgr::PlayFlyAnimationBackTipFly(data::VariableExp, 1, {}, bar, type)->GetComponent<Canvas>().Get();
    };
    player.RunFor(1s);
    // This star sets off before the popup opens and the next one after it, so the popup has to
    // cover something already in flight.
    const Canvas* fromTheMap = flyFrom(TipFlyType::MapToUI);
    UIMgr::ShowUI<IntroduceUICtrl>()->SetText("Merging", "Three of a kind make one of the next.");
    const Canvas* fromAScreen = flyFrom(TipFlyType::UIToUI);
    player.RunFor(200ms);
    RenderQueue::Instance().Sort();
    const Renderer* hud = BaseCampUICtrl::Instance()->UICanvas().Get();
    const Renderer* screen = UIMgr::GetUI<IntroduceUICtrl>()->UICanvas().Get();
    // The four checks chain into one order from back to front: HUD, star from the map, popup, tip
    // canvas. The star from the screen has no sorting of its own and goes with the tip canvas.
    EXPECT_LT(drawnAt(hud), drawnAt(fromTheMap));
    EXPECT_LT(drawnAt(fromTheMap), drawnAt(screen)) << "the star crosses the screen";
    EXPECT_LT(drawnAt(screen), drawnAt(PoolMgr::TipCanvas()->GetComponent<Canvas>().Get()));
    EXPECT_FALSE(fromAScreen->overrideSorting) << "drawn with the tip canvas";

    // The count of a gain on the map stays off a popup that opens while it floats.
    TipFlyMgr::PlayFlyAnimations({data::VariableExp, 4}, {}, ComUtil::ExpBar()->tipButton->GetNode().Position(),
                                 TipFlyType::MapToUI, {});
    player.RunFor(50ms);
    RenderQueue::Instance().Sort();
    // The count must be the one live label, or front() could pick another text, and on an empty
    // list it would have nothing to return.
    ASSERT_EQ(PoolMgr_TextLabel.Live().size(), 1u);
    const Renderer* count = PoolMgr_TextLabel.Live().front()->GetComponent<Canvas>().Get();
    ASSERT_TRUE(count);
    EXPECT_LT(drawnAt(count), drawnAt(screen));
    EXPECT_LT(drawnAt(hud), drawnAt(count));

    // The bar's sparkle at an arrival is covered as the bar is.
    ComUtil::ExpBar()->PlayEffect({});
    player.RunFor(50ms);
    RenderQueue::Instance().Sort();
    const auto sparkle = ComUtil::ExpBar()->GetNode().GetComponentsInChildren<ParticleSystem>();
    // Without this the loop below would pass when there is no particle system to look at.
    ASSERT_FALSE(sparkle.empty());
    for (const auto& system : sparkle) EXPECT_LT(drawnAt(system.Get()), drawnAt(screen));
  });
}

TEST(Rewards, WhatFindsNoRoomEndsInABall) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    constexpr int kTooMany = 2000;
    const int before = Gold();
    // Money is listed on both sides of the sprouts. The first 100 is credited and the 7 ends in
    // the ball, so the gold rises by 100 and not by 107.
    const auto added = ComUtil::AddMapObjects(
        {{data::VariableMoney, 100}, {kSprout, kTooMany}, {data::VariableMoney, 7}}, ComUtil::CameraPostion());
    EXPECT_EQ(Gold(), before + 100);
    const data::FloatingInfo held = ComUtil::ConvertMapObjectToFloatingInfo(*added.trophyBall);
    // Nothing may be lost or doubled between the ground and the ball: if 60 sprouts found room,
    // the ball would have to hold 1940. at() throws when the ball holds no sprout, so kTooMany
    // must be more than the map can take.
    EXPECT_EQ(held.list().at(kSprout) + added.groundList.size(), std::size_t{kTooMany});
    EXPECT_EQ(held.list().at(data::VariableMoney), 7u);

    const Loan<MapObject> sprout = added.groundList.at(0);
    const Vec3 home = sprout->GetNode().Position();
    // The object on the map is hidden for as long as its flight lasts and shown again at the end,
    // so it is not seen in two places.
    AnimMgr::PlayTipFlyAnimation(sprout, home + Vec3(1, 2, 0), home);
    EXPECT_FALSE(sprout->ActiveSelf());
    player.RunFor(1s);
    EXPECT_TRUE(sprout->ActiveSelf());
  });
}

TEST(Rewards, PricesAndAShortfallInDiamonds) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    EXPECT_EQ(ComUtil::GetSuppliesDiamondCost(data::VariableMoney, 0), 0);
    EXPECT_EQ(ComUtil::GetDiamondCountByTime(0), 0);
    // The price is rounded up, and 60.0 keeps the division from dropping the fraction first: with
    // a divisor of 25, 60 seconds would give 2.4 and cost 3.
    EXPECT_EQ(ComUtil::GetDiamondCountByTime(60), CeilToInt(60.0 / ConstValue(GameConst::kTimePriceDivisor)));
    EXPECT_EQ(ComUtil::GetMergeExp(9, 2), 1);
    EXPECT_EQ(ComUtil::GetMergeExp(1, 5), ConstValue(GameConst::kMergeExpFactor) + 1);
    // Packing an object's two numbers into a global id and unpacking it again has to return both
    // unchanged and in the same order.
    EXPECT_EQ(ComUtil::DeserializeObjectGlobalId(ComUtil::SerializeObjectGlobalId(4710, 3000)), std::pair(4710, 3000));
    EXPECT_TRUE(ComUtil::GetMonsterSkeleton(kMonster));
    EXPECT_GT(ComUtil::GetMonsterTopTransfrom(kMonster).y, ComUtil::GetMapObjectOffset(kMonster).y);

    // Stays empty until the callback runs, and an empty optional is unequal to any pair, so the
    // last check also fails when no answer comes.
    std::optional<std::pair<int, int>> answer;
    ComUtil::TryingToDoSomethingMayBeInsufficient(
        data::VariableMoney, Gold() + 300, [&](bool, int missing, int diamonds) { answer = {missing, diamonds}; });
    player.RunFor(500ms);
    player.Shot("shortfall");
    player.Tap("InsufficientSuppliesUI/confirmButton");
    EXPECT_EQ(answer, std::pair(300, ComUtil::GetSuppliesDiamondCost(data::VariableMoney, 300)));
  });
}

TEST(Tips, ToastsGiveWayAndTheLevelRollsOn) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    ShowWidgets();
    player.Tap("testItem");
    AnimMgr::ShowThirdLevelTip("First");
    // The second toast comes while the first is still up, and a single one is live 900ms later. By
    // 2.4s that one has gone too.
    AnimMgr::ShowThirdLevelTip("There is no room for that");
    AnimMgr::ShowSecondLevelTip("A tired monster has gone to sleep");
    AnimMgr::ShowTopTip("At the top");
    AnimMgr::ShowFirstLevelTipFromMap(FindOnMap(kSprout), "Busy");
    player.RunFor(900ms);
    EXPECT_EQ(thirdLevelTipPool.Live().size(), 1u);
    player.Shot("tips");
    player.RunFor(1500ms);
    EXPECT_TRUE(thirdLevelTipPool.Live().empty());
    AnimMgr::ClearAnimMgr_KP();

    // Two level-ups are asked for back to back, and one show is left, ending on the later level.
    // Going from 199 to 200 changes all three digits, so each of them has to roll and be fully
    // opaque again.
    AnimMgr::ShowLevelUpTip(8, 9);
    AnimMgr::ShowLevelUpTip(199, 200);
    player.RunFor(2s);
    ASSERT_EQ(levelUpTipPool.Live().size(), 1u);
    const LevelUpTip& show = *levelUpTipPool.Live().front();
    for (const auto& digit : {show.newHundredsDigitText, show.newTenDigitText, show.newSingleDigitText}) {
      EXPECT_EQ(digit->Alpha(), 1);
    }
    EXPECT_EQ(show.newHundredsDigitText->Text() + show.newTenDigitText->Text() + show.newSingleDigitText->Text(),
              "200");
    player.Shot("level_up");
    player.RunFor(1s);
    EXPECT_TRUE(levelUpTipPool.Live().empty());
  });
}

TEST(Tips, ALevelGainedWithARewardLeavesThePopupsButtonInSight) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    player.RunFor(1s);
    const int level = PlayerModel::GameData().Level();
    data::RewardData reward;
    (*reward.mutable_materialmap())[data::VariableExp] = 100000;
    // Receiving the reward raises the level and starts the title; the popup opens straight after
    // it, so both are on screen together.
    ComUtil::ReceiveServerReward(reward);
    ComUtil::ShowGainNewObjectUI(reward);
    ASSERT_GT(PlayerModel::GameData().Level(), level);
    // The title stands from the number's change until the show fades.
    player.RunFor(1500ms);
    ASSERT_EQ(levelUpTipPool.Live().size(), 1u);
    // Both rectangles are taken in screen space, which lets them be compared although they belong
    // to different canvases.
    const Rect title = levelUpTipPool.Live().front()->levelUpTipText->GetRect().ScreenRect();
    const Rect button = player.Find("GainNewObjectUI/confirmButton")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FALSE(title.Overlaps(button)) << "title " << title.min.y << ".." << title.max.y << ", button "
                                         << button.min.y << ".." << button.max.y;
    player.Shot("level_up_over_reward");
  });
}

/// A new player is on the defence map before the camp has ever been shown, and its display has its own bar.
TEST(Tips, TheLevelUpStarLeavesTheExperienceBarInSight) {
  World world{Account::New()};
  world.Play([](Player& player) {
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && !MapMgr::loadingMap; });
    NoviceGuideMgr::Skip();
    // The display may already be open at this point or not, and the two cases need different calls
    // to bring it up.
    if (const Handle<DefensiveSceneUICtrl> hud = UIMgr::GetUI<DefensiveSceneUICtrl>();
        hud && UIMgr::IsOpen<DefensiveSceneUICtrl>()) {
      hud->GuideShowUI();
    } else {
      UIMgr::ShowUI<DefensiveSceneUICtrl>();
    }
    player.RunFor(1s);
    PlayerGameData& me = PlayerModel::GameData();
    // Adds the whole need of the current level, so the level rises whatever experience was there
    // before.
    me.ModifyPlayerData(data::VariableExp, me.CurrentLevelTableData()->needExp);
    // The star only grows in its first moments, where it leaves the bar.
    player.RunFor(100ms);
    ASSERT_EQ(levelUpTipPool.Live().size(), 1u);
    const Rect star = levelUpTipPool.Live().front()->expStarImage->GetRect().ScreenRect();
    const Rect bar = player.Find("DefensiveSceneUI/expBar")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_TRUE(bar.Overlaps(star)) << "star at " << star.min.x << ", " << star.min.y;
  });
}

TEST(SmallDialogs, AnswerOnceAndLeaveTheStack) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    std::vector<std::string> answers;
    UIMgr::ShowUI<EditorStringUICtrl>()->SetButtonNoCost("Rename").SetMaxLinit(5).SeCallBack(
        [&](bool accepted, const std::string& text) { answers.push_back(accepted ? text : "refused"); });
    player.RunFor(500ms);
    // Confirming before anything is typed must neither answer nor close the dialog: the next taps
    // still find it, and in the end there is exactly one answer.
    player.Tap("confirmChangeStrButton");
    player.Tap("changeStrInputField");
    // Five characters go in and three come out: the @ is dropped, and so is the second 猫. The
    // limit of 5 is not a plain count of characters, since "ab猫猫" has just four.
    player.Type("a@b猫猫");
    player.Shot("input");
    player.Tap("confirmChangeStrButton");
    player.RunFor(500ms);
    EXPECT_EQ(answers, std::vector<std::string>{"ab猫"});
    EXPECT_FALSE(UIMgr::IsOpen<EditorStringUICtrl>());

    bool ticked = false;
    UIMgr::ShowUI<HasToggleTipUICtrl>()
        ->Init("Quick merge", "Merge all of these monsters?", "Only in fives", "Merge")
        .Event_OkButtonClick.Add([&](bool on) { ticked = on; });
    player.RunFor(500ms);
    player.Tap("HasToggleTipUI/toggle");
    player.RunFor(1500ms);
    player.Shot("toggle");
    player.Tap("HasToggleTipUI/oKButton");
    player.RunFor(500ms);
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(UIMgr::IsOpen<HasToggleTipUICtrl>());

    ComUtil::ShowLinkServerUI(true);
    player.RunFor(1200ms);
    player.Shot("waiting");
    ComUtil::HideLinkServerUI();
    UIMgr::ShowUI<MonthCardGetUICtrl>();
    player.RunFor(1s);
    player.Shot("month_card");
    // No tap closes this window. It has to go by itself within 3.5s of opening.
    player.RunFor(2500ms);
    EXPECT_FALSE(UIMgr::IsOpen<MonthCardGetUICtrl>());
  });
}

TEST(SmallDialogs, TheWaitForAReplyTakesTapsAtOnceAndShowsItsPlateOnlyAfterAMoment) {
  World world{Account::PastTutorial().AtLevel(8)};
  world.Play([&](Player& player) {
    player.Tap("BaseCampUI/lotteryButton");
    player.RunFor(1s);
    // The reply has to be held back before the tap that sends the request, or the overlay could
    // close before it is looked at.
    world.Server().Withhold(cmd::PlayLottery);
    player.Tap("LotteryStoreUI/freeButton");
    ASSERT_TRUE(UIMgr::IsOpen<LinkServerUICtrl>());
    const Handle<LinkServerUICtrl> overlay = UIMgr::GetUI<LinkServerUICtrl>();
    // True only when all three parts are visible. A false result alone would allow one or two of
    // them to show, which is why they are also checked singly below.
    const auto plateShown = [&] {
      return overlay->interactingPlate->ActiveInHierarchy() && overlay->interactingIcon->ActiveInHierarchy() &&
             overlay->interactingText->GetNode().ActiveInHierarchy();
    };
    const auto text = [&] { return overlay->interactingText->Text(); };
    const std::string waiting = L10Mgr::GetText(TextId{201000054});

    // A reply that comes within a moment finds the screen blocked, with nothing drawn over it.
    EXPECT_TRUE(overlay->interacting->ActiveInHierarchy());
    EXPECT_FALSE(overlay->shopping->ActiveSelf());
    EXPECT_FALSE(overlay->interactingPlate->ActiveSelf());
    EXPECT_FALSE(overlay->interactingIcon->ActiveSelf());
    EXPECT_FALSE(overlay->interactingText->GetNode().ActiveSelf());
    EXPECT_FALSE(player.CanTap("LotteryStoreUI/backButton"));
    player.RunFor(200ms);
    EXPECT_FALSE(plateShown());
    player.Shot("waiting_at_once");

    // A longer wait shows the plate with its spinning icon and its dots.
    player.RunFor(200ms);
    // The plate is missing at 200ms and there at 400ms, so its delay lies between the two.
    EXPECT_TRUE(plateShown());
    EXPECT_FALSE(player.CanTap("LotteryStoreUI/backButton"));
    EXPECT_EQ(text(), waiting);
    const float turn = overlay->interactingIcon->LocalRotation().z;
    player.RunFor(200ms);
    // The dots run from none to three and start over: none at 400ms, one at 600ms, three at 1.6s
    // and none again at 2.1s. That fits steps of half a second counted from the opening.
    EXPECT_EQ(text(), waiting + ".");
    EXPECT_NE(overlay->interactingIcon->LocalRotation().z, turn);
    player.Shot("waiting_a_moment");
    player.RunFor(1s);
    EXPECT_EQ(text(), waiting + "...");
    player.RunFor(500ms);
    EXPECT_EQ(text(), waiting);

    world.Server().Release();
    player.WaitUntil([] { return !UIMgr::IsOpen<LinkServerUICtrl>(); });
  });
}

}  // namespace
