// Vuzi in the base camp: meals, lightning, and the house screen.

#include "base/format.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/text/label.h"
#include "game/account/player_model.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/supplies.h"
#include "game/companion/skin_model.h"
#include "game/companion/vuzi_entity.h"
#include "game/companion/vuzi_house_ui_ctrl.h"
#include "game/companion/vuzi_model.h"
#include "game/companion/vuzi_switches.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/lookups.h"
#include "ui/ui_mgr.h"

namespace {

constexpr int kApple = 200404;  // two full bellies
constexpr Point kFoodCell{10, 9};

// Looks the companion up again on every call, so a condition that is polled across a map change
// reads the object that is there now. The result can be empty while a map is loading, which is why
// the defence map test checks it before using it.
Loan<MapObject> Vuzi() { return MapMgr::GetSelfVuzi(); }
// Dereferences the companion without a check, so it may be called only once the companion is on
// the current map.
bool IsIn(VuziBehavior state) { return Vuzi()->stateMachine->InState(state); }
// The cell of the house, which the companion also stands on when it has come home. Tapping this
// cell opens the buttons of the house, while tapping the companion itself goes through TapObject.
Point Home() { return FindOnMap(VuziModel::VUZIHOUSEID)->StaticPos(); }

TEST(Companion, EatsTappedFoodGoesHomeAndHandsOverLightning) {
  // Lightning starts at 0 so that the payout is the first thing to raise it. The same world is
  // played twice, and the second session shows what was kept.
  World world{Account::PastTutorial()
                  .WithClearedCamp()
                  .With(kApple, {{kFoodCell.x, kFoodCell.y}})
                  .With(data::VariableLightning, 0)};
  world.Play([&](Player& player) {
    BringIntoView(player, Home());
    player.RunFor(1s);
    player.Shot("vuzi_at_home");
    TapCell(player, kFoodCell);
    // The apple leaves the map before the meal is over, so the picture 300ms later still shows the
    // companion eating.
    player.WaitUntil([] { return CountOnMap(kApple) == 0; });
    player.RunFor(300ms);
    player.Shot("vuzi_eating");
    // The meal is held as 10 stored points first. They reach the player's lightning only when the
    // companion is tapped further down.
    EXPECT_EQ(VuziModel::SelfVuziData()->StoredActionPoint, 10);

    // Both halves are needed: Move alone is also true on the way, and the companion is still in
    // Move when it stands at home with its points. The tap below is what brings it to Idle.
    player.WaitUntil([] { return IsIn(VuziBehavior::Move) && Vuzi()->StaticPos() == Home(); });
    BringIntoView(player, Home());
    player.RunFor(3s);
    player.Shot("vuzi_full");
    // Read just before the tap, so the check measures the payout alone: whatever the balance is
    // here, it must grow by exactly 10.
    const int before = ComUtil::GetSuppliesValue(data::VariableLightning);
    TapObject(player, Vuzi());
    player.WaitUntil([] { return IsIn(VuziBehavior::Idle); }, 2s);
    EXPECT_EQ(ComUtil::GetSuppliesValue(data::VariableLightning), before + 10);
    player.RunFor(1s);
    // The account's saved record must show nothing left to collect, or the same meal could be paid
    // out twice. The second before it gives the report time to arrive.
    EXPECT_EQ(world.Me().Saved().game().duvadata().lightningcount(), 0u);
  });
  world.Play([](Player&) { EXPECT_EQ(CountOnMap(kApple), 0); });
}

/// Food that is moved about while Vuzi walks to it tries its patience: the fourth way it has to find sets it sulking,
/// and then it walks on to the same food.
TEST(Companion, SulksWhenItsFoodKeepsMovingAndThenWalksOnToIt) {
  constexpr Point kFar{9, 14};
  World world{Account::PastTutorial().WithClearedCamp().With(kApple, {{kFar.x, kFar.y}})};
  world.Play([&](Player& player) {
    // Both cells have to be on the screen, since the food is tapped and dragged by its place
    // there.
    BringIntoView(player, Home(), kFar);
    player.RunFor(1s);
    // This tap is the first search for a way. The drags add the second, third and fourth: right,
    // back, and right again.
    TapCell(player, kFar);
    ASSERT_TRUE(IsIn(VuziBehavior::Move));
    DragCell(player, kFar, kFar.Right());
    DragCell(player, kFar.Right(), kFar);
    // Three searches are made by now, one short of the sulk, so the companion must still be
    // walking.
    EXPECT_TRUE(IsIn(VuziBehavior::Move));
    DragCell(player, kFar, kFar.Right());
    player.WaitUntil([] { return IsIn(VuziBehavior::Angry); });
    // The count starts over at the moment of sulking, so the next sulk again takes four searches.
    EXPECT_EQ(MapMgr::AngryValue, 0);
    player.Shot("vuzi_sulking");

    // It plans its way again, which is the first search since the sulk.
    player.WaitUntil([] { return IsIn(VuziBehavior::Move) && MapMgr::AngryValue == 1; });
    // The food now lies at kFar.Right(), where the last drag left it, and the companion has to
    // find it there.
    player.WaitUntil([] { return CountOnMap(kApple) == 0; });
  });
}

/// Vuzi stands before its house, and its words would cover the house's Info button.
TEST(Companion, SaysNothingWhileTheButtonsOfItsHouseAreShown) {
  World world{Account::PastTutorial().WithClearedCamp()};
  world.Play([&](Player& player) {
    // Looks for the bubble on each call. A bubble that is missing and one that is hidden, itself
    // or through a parent, both count as silence.
    const auto speaking = [&] {
      const Handle<Node> bubble = player.Find("dialoguePanelUpAndDown");
      return bubble && bubble->ActiveInHierarchy();
    };
    BringIntoView(player, Home());
    player.RunFor(1s);
    // Without this the later checks for silence would also pass for a companion that never speaks.
    ASSERT_TRUE(speaking());
    TapCell(player, Home());
    player.RunFor(1s);
    player.Shot("house_menu");
    EXPECT_FALSE(speaking());
    player.Skip(40s);  // past the time of its next saying
    EXPECT_FALSE(speaking());
    // The tap goes through the place the bubble would cover, and the house screen opening proves
    // that the button received it.
    player.Tap("SemicircleComponentItem_Detail");
    player.RunFor(1s);
    EXPECT_TRUE(UIMgr::IsOpen<VuziHouseUICtrl>());
  });
}

TEST(Companion, EatsWithTheBackViewMirroredAndTheFrontViewNot) {
  World world{Account::PastTutorial().WithClearedCamp().With(kApple, {{kFoodCell.x, kFoodCell.y}})};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    const Loan<MapObject> apple = FindOnMap(kApple);
    // Taken once, so that all four places are measured from the same point.
    const Vec3 food = apple->LogicPosition();
    // The companion faces the food, so its facing is opposite to its offset: from {-1, -1} the
    // food lies up and to the right, which gives RightUp. Only up or down picks the animation and
    // the mirroring: both upward facings play "eat" at scale -1, both downward ones "eat_z" at 1.
    const struct {
      Vec2 from;  // where the companion stands, from the food
      VuziDirectionType facing;
      const char* animation;
      float scale;
    } meals[] = {
        {{-1, -1}, VuziDirectionType::RightUp, "eat", -1},
        {{1, -1}, VuziDirectionType::LeftUp, "eat", -1},
        {{-1, 1}, VuziDirectionType::RightDown, "eat_z", 1},
        {{1, 1}, VuziDirectionType::LeftDown, "eat_z", 1},
    };
    for (const auto& [from, facing, animation, scale] : meals) {
      // Ends the meal of the previous row, so that each row enters Feed afresh and works out its
      // facing from the new place.
      MapMgr::SwichIdle(Vuzi());
      Vuzi()->GetNode().SetPosition(food + Vec3(from, 0));
      // Starts the meal directly, without a walk that would change the place just set. No time is
      // run inside the loop, so one apple serves all four rows.
      MapMgr::SwichFeed(Vuzi(), apple);
      ASSERT_TRUE(IsIn(VuziBehavior::Feed));
      EXPECT_EQ(Vuzi()->directionType, facing);
      EXPECT_EQ(Vuzi()->skeletonAnimation->Current(), animation) << "facing " << static_cast<int>(facing);
      EXPECT_EQ(Vuzi()->EntityTransform()->LocalScale().x, scale) << "facing " << static_cast<int>(facing);
    }
    MapMgr::SwichIdle(Vuzi());
  });
}

TEST(Companion, KeepsTheNameAndTheSkinFromItsHouse) {
  World world{Account::PastTutorial().With(data::VariableDiamond, 250)};
  world.Play([&](Player& player) {
    // A house closed before its skins were shown keeps the skin that is worn.
    TapCell(player, Home());
    player.Tap("SemicircleComponentItem_Detail");
    player.Tap("VuziHouseUI/closeButton");
    player.RunFor(1s);
    EXPECT_TRUE(world.Server().Received(cmd::UseSkin).empty());

    TapCell(player, Home());
    player.Tap("SemicircleComponentItem_Detail");
    player.Tap("nameShowToggle");
    player.Tap("nameEditButton");
    player.Tap("changeStrInputField");
    player.PressKey(Key::LeftControl, Key::A);  // in place of the name it offers
    player.Type("Pip");
    player.Tap("confirmChangeStrButton");
    player.RunFor(3s);
    player.Shot("house_info");

    player.Tap("houseBuyButton");
    player.Tap("skinBuyButton");
    // The purchase is answered by the server, so the skin can be chosen only after it is unlocked.
    player.WaitUntil([] { return SkinModel::FindSkin(2)->isUnlock; });
    player.Tap("skinKuangButton");
    player.RunFor(1s);
    player.Shot("house_skins");

    player.Tap("emotionButton");
    player.RunFor(500ms);
    const auto list = player.Find("emotionInterface")->GetComponentInChildren<KDScrollView>();
    // Item 6 does not take the mark: the check below still finds it on item 0.
    player.Tap(*list->GetItem(6)->GetNode().Find("itemButton"));
    player.RunFor(1s);
    player.Shot("house_emotions");
    // Another unlocked emotion takes the mark, which fades from the one before.
    const auto marked = [&](int index) {
      return list->GetItem(index)->GetNode().FindDescendant("selectdImage")->ActiveSelf();
    };
    EXPECT_TRUE(marked(0));
    player.Tap(*list->GetItem(1)->GetNode().Find("itemButton"));
    player.RunFor(1s);
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(1));
    player.Shot("house_emotion_marked");
    player.Tap("VuziHouseUI/closeButton");
    player.RunFor(1s);
    // Exactly one report for the whole visit: the first visit sent none, and choosing the bought
    // skin sent this one.
    EXPECT_EQ(world.Server().Received(cmd::UseSkin).size(), 1u);

    // A skin chosen and left behind on another tab is forgotten: the skin tab starts again from the skin that is worn,
    // so closing the house reports nothing.
    TapCell(player, Home());
    player.Tap("SemicircleComponentItem_Detail");
    player.Tap("houseBuyButton");
    player.RunFor(500ms);
    player.Tap("skinKuangButton");
    player.RunFor(1s);
    player.Tap("vuziInfoButton");
    player.Tap("houseBuyButton");
    player.RunFor(500ms);
    player.Tap("VuziHouseUI/closeButton");
    player.RunFor(1s);
    EXPECT_EQ(world.Server().Received(cmd::UseSkin).size(), 1u);
  });
  // A new session has to load the name, the skin and the balance from the account. The skin cost
  // 200, so 250 diamonds leave 50.
  world.Play([](Player&) {
    EXPECT_EQ(VuziModel::SelfVuziData()->Name, "Pip");
    EXPECT_EQ(Vuzi()->skeletonAnimation->Data(), SkeletonData::Find("VuziSailor"));
    EXPECT_EQ(PlayerModel::GameData().Diamond(), 50);
  });
}

/// Once the companion has a name of its own, its outfits are named for what they are, in either language, and not
/// after the name that it no longer has.
TEST(Companion, ARenamedCompanionsOutfitsAreNotNamedAfterItsOldName) {
  World world{Account::PastTutorial()};
  world.Play([&](Player& player) {
    TapCell(player, Home());
    player.Tap("SemicircleComponentItem_Detail");
    player.Tap("nameEditButton");
    player.Tap("changeStrInputField");
    player.PressKey(Key::LeftControl, Key::A);
    player.Type("Pip");
    player.Tap("confirmChangeStrButton");
    player.RunFor(1s);
    player.Tap("VuziHouseUI/closeButton");
    player.RunFor(1s);
    for (const int language : {TableDataMgr::LanGuageID_EN, TableDataMgr::LanguageID_CN}) {
      // The language is changed while the house is closed, so the screen is opened, and its labels
      // filled, in the new language.
      Speak(language);
      TapCell(player, Home());
      player.Tap("SemicircleComponentItem_Detail");
      player.Tap("houseBuyButton");
      player.RunFor(1s);
      player.Shot(Format("outfits_of_a_renamed_companion_{0}", language));
      std::vector<std::string> names;
      for (const Handle<Label>& label : player.Find("VuziHouseUI")->GetComponentsInChildren<Label>()) {
        // Hidden labels are left out, since only the names a player can see matter. The node name
        // is spelled this way in the screen and must match it exactly.
        if (label->GetNode().Name() == "skinNmaeText" && label->GetNode().ActiveInHierarchy())
          names.push_back(label->Text());
      }
      // An empty list would pass the loop below without checking anything, so the count comes
      // first.
      EXPECT_EQ(names.size(), 3u);
      for (const std::string& name : names) EXPECT_EQ(name.find("Vuzi"), std::string::npos) << name;
      player.Tap("VuziHouseUI/closeButton");
      player.RunFor(1s);
    }
  });
}

TEST(Companion, ARefusedOutfitCanBeBoughtAgainAndStaysWithItsAccount) {
  World world{Account::PastTutorial().With(data::VariableDiamond, 250)};
  world.Play([&](Player& player) {
    TapCell(player, Home());
    player.Tap("SemicircleComponentItem_Detail");
    player.Tap("houseBuyButton");
    // Only the next purchase is refused; the second one, after reconnecting, goes through. The
    // expected errors are announced before the tap that causes them.
    world.Server().Reject(cmd::BuySkin, network::StatusDiamondNotMatch);
    player.ExpectError("请求行为名服务器反馈错误 Code : 66");
    player.ExpectError("ResponseCode：66");
    player.Tap("skinBuyButton");
    player.RunFor(3s);
    player.Shot("outfit_refused");
    EXPECT_FALSE(SkinModel::FindSkin(2)->isUnlock);
    // The purchase must not be left pending after the refusal, or the second attempt could not
    // start.
    EXPECT_FALSE(SkinModel::IsBuy());

    Reconnect(player);  // which takes back what the refused request spent
    EXPECT_EQ(PlayerModel::GameData().Diamond(), 250);
    TapCell(player, Home());
    player.Tap("SemicircleComponentItem_Detail");
    player.Tap("houseBuyButton");
    player.Tap("skinBuyButton");
    player.WaitUntil([] { return SkinModel::FindSkin(2)->isUnlock; });
    // The server counts the refused request too, so one refusal and one success make two.
    EXPECT_EQ(world.Server().Received(cmd::BuySkin).size(), 2u);
    player.Tap("VuziHouseUI/closeButton");

    GameMgr::GameNetMgr().CloseConnect(DisconnectionType::Logout);
    WaitForStep(player, LaunchProgress::RegisterAccount);
    // The unlocked skin must be gone as soon as the account is left, and still be gone after the
    // next one has entered. The first check catches state kept in memory, the second what the new
    // account loads.
    EXPECT_FALSE(SkinModel::FindSkin(2)->isUnlock);
    EnterGame(player);
    EXPECT_FALSE(SkinModel::FindSkin(2)->isUnlock);
  });
}

TEST(Companion, StrollsOnTheDefenceMap) {
  World world{Account::PastTutorial()};
  world.Play([](Player& player) {
    GameMgr::InFightDefScene();
    // The game state can change before the companion is placed, so both are awaited before its
    // position is read.
    player.WaitUntil([] { return GameMgr::GetGameState() == GameState::FightDefMap && Vuzi(); });
    const Point start = Vuzi()->StaticPos();
    // Idle at another cell means a stroll that was finished; a companion that never moved, or is
    // still walking, does not satisfy it.
    player.WaitUntil([&] { return IsIn(VuziBehavior::Idle) && Vuzi()->StaticPos() != start; });
  });
}

TEST(Companion, LeavesItsMealWhenTheMapChangesAndPaysOutThroughItsBubble) {
  World world{Account::PastTutorial()
                  .AtLevel(10)
                  .WithClearedCamp()
                  .With(kApple, {{kFoodCell.x, kFoodCell.y}})
                  .With(data::VariableLightning, 0)};
  world.Play([](Player& player) {
    TapCell(player, kFoodCell);
    player.WaitUntil([] { return IsIn(VuziBehavior::Feed); });
    // The map is switched by direct calls with no time run between them and the wait for Feed, so
    // the meal is cut off while the apple is still whole.
    GameMgr::SetMapIndex(MapIndexOf::kDefenceMap);
    GameMgr::SetGameState(GameState::FightDefMap);  // at once, before it swallows
    player.RunFor(4s);
    GoToBaseCamp(player);
    // The apple must be back in Idle, not held by the broken-off meal, or the second tap could not
    // have it eaten.
    EXPECT_EQ(FindOnMap(kApple)->CurrentStatus, StatusName::Idle);

    TapCell(player, kFoodCell);
    player.WaitUntil([] { return CountOnMap(kApple) == 0 && Vuzi()->StaticPos() == Home(); });
    BringIntoView(player, Home());
    player.RunFor(2s);
    // Here the payout is collected through the button in the bubble, where the first test taps the
    // companion itself.
    player.Tap("apButton");
    // Lightning began at 0, and the check asks only for the meal's 10 as a lower bound.
    EXPECT_GE(ComUtil::GetSuppliesValue(data::VariableLightning), 10);
  });
}

}  // namespace
