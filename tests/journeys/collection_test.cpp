/*
 * Plays the creature collection, the codex and the sentry posts through their screens and compares
 * what the client shows with what the server has saved. A test builds a World from an edited
 * account, then runs one or more Play sessions on it; the saved game is the state that outlives a
 * session, so a later session proves what was really stored. Within a session, taps change the
 * client's models, and the checks read those models, the labels on screen and the saved game side
 * by side. Game time passes through RunFor and WaitUntil, so a check is valid just at the moment
 * that the steps before it have reached.
 */
#include "engine/canvas/canvas_group.h"
#include "engine/canvas/layout_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/text/label.h"
#include "game/app/game_mgr.h"
#include "game/collection/defen_item_unlock_ui_ctrl.h"
#include "game/collection/monster_msg_item_ctrl.h"
#include "game/collection/monster_msg_ui_ctrl.h"
#include "game/collection/museum_cells.h"
#include "game/collection/museum_model.h"
#include "game/collection/museum_ui_ctrl.h"
#include "game/collection/my_monster_model.h"
#include "game/collection/my_monster_ui_ctrl.h"
#include "game/collection/tower_lineup_model.h"
#include "game/common/com_util/supplies.h"
#include "game/hud/buildings/defensive_building_msg_ui_ctrl.h"
#include "game/hud/nest/biological_recovery_model.h"
#include "game/hud/widgets/small_widgets.h"
#include "game/map/loading/map_loaders.h"
#include "game/map/manager/map_mgr.h"
#include "game/map/manager/map_queries.h"
#include "game/map/model/map_object_game_data.h"
#include "game/map/view/map_object.h"
#include "net/net_mgr.h"
#include "support/journey/launch.h"
#include "support/journey/map_steps.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/object_ids.h"
#include "tables/table_data_mgr.h"
#include "ui/red_dot_component.h"

namespace {

// A merge turns a kind into the one whose id is one higher: mosslings (520302) become leafhoppers
// (520303). Several tests rely on this by writing an id plus 1.
constexpr int kMossling = 520302;
constexpr int kLeafhopper = 520303;
constexpr int kTopMossling = 520308;
constexpr int kDewdrop = 520102;
constexpr int kTopDewdrop = 520108;
constexpr int kLog = 200201;
// The saved defence map keeps the site's id, while the object on the map has the site's id plus
// its level: 430100 at level 1 stands there as 430101.
constexpr int kSentrySite = 430100;
constexpr int kSentryTower = 430101;

Account Keeper() { return Account::PastTutorial().AtLevel(12).WithClearedCamp(); }
/// As if the first creature of the kind had harvested it.
void CarryALog(World& world, int kind) {
  // The kind must have at least one monster, since front() of an empty list is undefined.
  MapObjectGameData& carrier = *MyMonsterModel::GetDesignatedIDMonster(kind)->monsterList.front()->Data();
  // Joins the monster's own number and its kind into one key: number 7 of kind 520102 gives
  // 7520102. The widening comes before the multiplication, as a number of 2148 would already
  // overflow 32 bits.
  const int64_t globalId = int64_t{carrier.onlyID} * 1'000'000 + kind;
  // The log is entered both in the server's save and, below, in the running client, so that the
  // two agree when the carrier is merged.
  world.Me().Edit(
      [globalId](SavedGame& saved) { (*saved.mutable_game()->mutable_monster()->mutable_collect())[globalId] = kLog; });
  carrier.carryCollectionOutput = kLog;
}

int Owned(int id) { return MyMonsterModel::GetDesignatedIDMonster(id)->Count(); }
int Amount(data::Variable supply) { return ComUtil::GetSuppliesValue(supply); }

// Compares experience and diamonds alone; a test that spends another supply has to check that one
// itself.
void ExpectSameSupplies(World& world) {
  const data::CurrencyMaterialData purse = world.Me().Saved().game().currencymaterial();
  EXPECT_EQ(Amount(data::VariableExp), purse.exp());
  EXPECT_EQ(Amount(data::VariableDiamond), purse.diamond());
}

/// 0 while the badge is hidden.
int CreatureBadge(Player& player) {
  const Handle<Node> badge = player.Find("BaseCampUI/creatureRedDot");
  return badge ? badge->GetComponent<RedDotComponent>()->ShowCount() : 0;
}

// The pause lets the panel behind the button come up before the next step looks for anything in
// it. Where a check depends on the exact moment after a tap, the tests call Tap themselves and
// choose their own wait.
void Open(Player& player, std::string_view button) {
  player.Tap(button);
  player.RunFor(600ms);
}

void WaitForMap(Player& player, GameState state) {
  // The state alone is not enough, because it can already name the new map while that map is still
  // loading. The extra seconds let the scene settle before objects are tapped.
  player.WaitUntil([=] { return GameMgr::GetGameState() == state && !MapMgr::loadingMap; });
  player.RunFor(3s);
}

TEST(Collection, RowsMergeFiveThenThreeAndShowDetails) {
  World world{Keeper().WithMonsters(kMossling, 9).WithMonsters(520306).WithMonsters(kTopMossling)};
  world.Play([&](Player& player) {
    // Nine mosslings count, while the single 520306 and the single top mossling add nothing,
    // having nothing to merge with.
    EXPECT_EQ(MyMonsterModel::GetTypeRedDotCount(0), 9);
    EXPECT_EQ(CreatureBadge(player), 9);
    Open(player, "creatureButton");
    player.Shot("collection");
    // Nine mosslings first give up five, which leaves 4, and then three, which leaves 1. Five make
    // two leafhoppers and three make one, hence the three leafhoppers in the second session.
    for (const int left : {4, 1}) {
      Open(player, "mergeButton");
      EXPECT_EQ(Owned(kMossling), left);
      Open(player, "GainNewObjectUI/confirmButton");
      player.Shot("collection_gain");
      player.RunFor(2s);
    }
    // One mossling and three leafhoppers remain. The single merge would still take three, but the
    // quick merge and the badge want a full five of a kind.
    EXPECT_FALSE(player.CanTap("quickMergeButton"));
    EXPECT_EQ(CreatureBadge(player), 0);
    player.Shot("collection_merged");
    Open(player, "monsterMsgButton");
    // The details open at the left end of the row, so the way left is closed and one step right
    // reaches the leafhopper.
    EXPECT_FALSE(player.CanTap("leftButton"));
    Open(player, "rightButton");
    EXPECT_TRUE(IsShown("LeafhopperLv.3"));
    player.Shot("monster_details");
    ExpectSameSupplies(world);
    player.Kill();
  });
  // This session loads the account afresh, so the monsters on the map come from what the server
  // had stored before the first one was killed.
  world.Play([](Player&) {
    EXPECT_EQ(CountOnMap(kMossling), 1);
    EXPECT_EQ(CountOnMap(kLeafhopper), 3);
  });
}

/// The count that a kind's card shows: its old count, or the new one once the count has risen into its place.
std::string ShownCount(Player& player, int id) {
  for (const auto& row :
       player.Find("MyMonsterUI/monsterMsgKDScrollView")->GetComponentsInChildren<MonsterMsgItemCtrl>()) {
    if (row->Data()->Id() != id) continue;
    const Node& node = row->GetNode();
    // A card holds two labels, for the old and the new count, under one parent that moves up when
    // the count changes. Above 0 the new label is the one in view.
    const bool risen = node.FindDescendant("amountParent")->GetComponent<RectTransform>()->AnchoredPosition().y > 0;
    return node.FindDescendant(risen ? "monsterAmountNewText" : "monsterAmountText")->GetComponent<Label>()->Text();
  }
  // A text instead of a failure, so that the caller's comparison reports the missing card by
  // itself.
  return "no card";
}

/// The first of a kind that a merge makes is counted up on its card once the reward's OK is tapped.
TEST(Collection, AKindMadeByAMergeCountsWhatItHas) {
  // Three mosslings make exactly one leafhopper, a kind the account did not have, so its card has
  // to go from x0 to x1.
  World world{Keeper().WithMonsters(kMossling, 3)};
  world.Play([&](Player& player) {
    Open(player, "creatureButton");
    Open(player, "mergeButton");
    EXPECT_EQ(ShownCount(player, kLeafhopper), "x0") << "behind the reward";
    Open(player, "GainNewObjectUI/confirmButton");
    EXPECT_EQ(ShownCount(player, kLeafhopper), "x0") << "while the card unlocks";
    // The unlocking and the rise of the count both play out in this time; read earlier, the card
    // still shows the old count.
    player.RunFor(2s);
    player.Shot("collection_first_of_kind");
    EXPECT_EQ(ShownCount(player, kLeafhopper), "x1");
  });
}

TEST(Collection, DetailsJoinTheirTextsAndCloseUpTheBarsForASkill) {
  // One monster and what its panel must show. The level in the name agrees with the last digit of
  // the id: 520404 reads Lv.4. The spacing is the vertical gap of the layout, which turns negative
  // to draw the bars together when a skill needs the room.
  struct Case {
    int id;
    const char* name;
    const char* priority;
    float spacing;
  };
  // Fire goes for towers and then for anything, two words apart; a star summons, so its fifth bar shows.
  const Case cases[] = {{kLeafhopper, "LeafhopperLv.3", "Anything", 23.9F},
                        {520202, "EmberLv.2", "Towers / Anything", 23.9F},
                        {520404, "MoonbeamLv.4", "Monsters", -7.94F}};
  World world{Keeper()};
  world.Play([&](Player& player) {
    for (const Case& shown : cases) {
      SCOPED_TRACE(shown.name);
      // Opened straight from the table row, so the account does not need to own the monster.
      UIMgr::ShowUI<MonsterMsgUICtrl>(TableDataMgr::GetSingleMapObjectTableData(shown.id));
      player.RunFor(300ms);
      EXPECT_TRUE(IsShown(shown.name));
      EXPECT_TRUE(IsShown(shown.priority));
      EXPECT_FLOAT_EQ(player.Find("MonsterMsgUI/upLayOut")->GetComponent<LayoutGroup>()->Gap().y, shown.spacing);
      player.Shot(std::string("monster_details_") + std::to_string(shown.id));
      // Closed before the next case, so that each panel is filled from a fresh opening and not
      // over the previous monster.
      UIMgr::HideUI<MonsterMsgUICtrl>();
    }
  });
}

TEST(Collection, ASingleMergeListsTheCarriedItemBeforeWhatItMakes) {
  constexpr int kOfferBall = 600102;
  World world{Keeper().WithMonsters(kMossling, 3)};
  world.Play([&](Player& player) {
    // Every merge of mosslings now also makes an offer, until the end of this journey.
    auto& rule = const_cast<MergeEventTableData&>(*TableDataMgr::GetSingleMergeEventTableData(kMossling));
    // The table row is shared by the whole process, so a changed one would leak into other tests.
    // The pointer's deleter frees nothing: it writes back the copy taken here, before the changes
    // below, and does so on every way out of the scope, also when an ASSERT returns early.
    const std::unique_ptr<MergeEventTableData, std::function<void(MergeEventTableData*)>> restore(
        &rule, [kept = rule](MergeEventTableData* changed) { *changed = kept; });
    rule.specialTriggerRate = 10000;
    rule.discountItem = kLeafhopper;
    // The server's row makes no offer, and would refuse the merge.
    world.Server().Ignore(cmd::SynthesisMonster);
    // Set in the client alone, unlike in CarryALog, because the server ignores this merge and its
    // save does not matter here.
    MyMonsterModel::GetDesignatedIDMonster(kMossling)->monsterList.front()->Data()->carryCollectionOutput = kLog;
    Open(player, "creatureButton");
    Open(player, "mergeButton");
    player.RunFor(2s);
    // An ignored command is still recorded, which lets the test read the message that the client
    // sent.
    const auto merges = world.Server().Received<network::SynthesisMonsterEvent>(cmd::SynthesisMonster);
    // Guards the front() below, which needs at least one message.
    ASSERT_EQ(merges.size(), 1U);
    std::vector<int> listed;
    for (const auto& added : merges.front().extra().extra().addobject()) listed.push_back(added.object().id());
    // The order counts as well as the content: the carried log comes first, then the ball of the
    // offer.
    EXPECT_EQ(listed, (std::vector{kLog, kOfferBall}));
  });
}

TEST(Collection, OneKeyMergesEveryReadyKindAlsoOutOfTheNest) {
  World world{Keeper().WithMonsters(kMossling, 12, 0).WithMonsters(kLeafhopper, 4).WithMonsters(kDewdrop, 5)};
  world.Play([&](Player& player) {
    // The nest's list has to be filled before the merge, or the test would not show that resting
    // monsters are merged too.
    player.WaitUntil([] { return !BiologicalRecoveryModel::RecoverList().empty(); });
    CarryALog(world, kDewdrop);
    // The four leafhoppers are left out, being one short of five: 12 mosslings and 5 dewdrops make
    // 17.
    EXPECT_EQ(CreatureBadge(player), 12 + 5);
    Open(player, "creatureButton");
    Open(player, "typeButton");
    player.Shot("collection_tabs");
    Open(player, "quickMergeButton");
    Open(player, "HasToggleTipUI/oKButton");
    player.RunFor(1s);
    // Only the leafhoppers that the merge has made are ready now.
    EXPECT_EQ(CreatureBadge(player), 8);
    // Twelve mosslings are two fives with 2 over, and they make four leafhoppers. With the four
    // already there that is 8; a second round over the new ones would have used up five of them.
    EXPECT_EQ(Owned(kMossling), 2);
    EXPECT_EQ(Owned(kLeafhopper), 8);  // what has just been made is not merged again
    EXPECT_EQ(Owned(kDewdrop + 1), 2);
    const auto resting = world.Me().Saved().game().monster().restore().monsterlist();
    // The client's nest must hold the same monsters as the server's, in the same order, since
    // vectors compare element by element.
    EXPECT_EQ(BiologicalRecoveryModel::RecoverList(), std::vector(resting.begin(), resting.end()));
    ExpectSameSupplies(world);
  });
  world.Play([](Player&) {
    EXPECT_EQ(CountOnMap(kLeafhopper), 8);
    // The log that the merged dewdrop carried is not lost with its carrier but lies on open land.
    EXPECT_EQ(CountOnCuredLand(kLog), 1);
  });
}

TEST(Collection, ABreakthroughTakesItsCostsOnce) {
  // Together the two attempts below take 3 of the 5 mosslings and 40 of the 50 stones, and bring
  // one top dewdrop. That leaves the 2 and the 10 checked at the end.
  World world{Keeper().WithMonsters(kTopMossling, 5).With(data::VariableBreakthroughMaterial, 50)};
  world.Play([&](Player& player) {
    Open(player, "creatureButton");
    Open(player, "MyMonsterUI/breakThroughButton");
    player.Shot("breakthrough");
    EXPECT_EQ(player.Find("MonsterbreakthroughUI/breakThroughText")->GetComponent<Label>()->Text(), "50");
    EXPECT_FLOAT_EQ(player.Find("MonsterbreakthroughUI/skeletonCanvasGroup")->GetComponent<CanvasGroup>()->Alpha(),
                    0.4F);
    // A breakthrough shows one slot for each creature it needs and one for each resource: 3
    // creatures and 1 resource would take 4 slots. The list must have room for the longest row of
    // the table, not just for the one on screen.
    int longest = 0;
    for (const auto& row : TableDataMgr::GetAllMonsterBreakthroughTableData())
      longest = std::max(longest, row->needCreatureNumber + static_cast<int>(row->consumeResource.size()));
    EXPECT_GE(player.Find("MonsterbreakthroughUI/breakThroughList")->ChildCount(), longest) << "a slot for every cost";
    // Tapped without the usual pause, to look at the panel four seconds in, while the burst still
    // keeps it from being closed.
    player.Tap("MonsterbreakthroughUI/breakThroughButton");
    player.RunFor(4s);
    player.Shot("breakthrough_burst");
    EXPECT_FALSE(player.CanTap("MonsterbreakthroughUI/closeButton"));
    EXPECT_FALSE(player.Find("MonsterbreakthroughUI/breakThroughText")) << "the count of the stones before the spend";
    player.RunFor(600ms);
    Open(player, "MonsterbreakthroughUI/closeButton");

    Open(player, "typeButton");
    Open(player, "MyMonsterUI/breakThroughButton");
    // Ten stones are not enough for another breakthrough, so this tap must change nothing here or
    // on the server.
    Open(player, "MonsterbreakthroughUI/breakThroughButton");
    player.Shot("breakthrough_short");
    EXPECT_EQ(Amount(data::VariableBreakthroughMaterial), 10);
    ExpectSameSupplies(world);
  });
  world.Play([](Player&) {
    EXPECT_EQ(CountOnMap(kTopMossling), 2);
    EXPECT_EQ(CountOnMap(kTopDewdrop), 1);
    EXPECT_EQ(Amount(data::VariableBreakthroughMaterial), 10);
  });
}

/// The codex card whose reveal is playing, if any.
Handle<Node> RevealingCard(Player& player) {
  const Handle<Node> codex = player.Find("MuseumUI");
  // An empty handle means that no reveal is playing, but also that the codex is closed. A wait for
  // the reveals to end therefore needs the codex open first, or it passes at once.
  if (!codex) return {};
  for (const auto& card : codex->GetComponentsInChildren<MuseumUI_ObjectItem>()) {
    if (const Handle<Node> front = card->GetNode().Find("skeleton1"); front && front->ActiveSelf())
      return &card->GetNode();
  }
  return {};
}

TEST(Codex, ADiscoveryOpensABuildingAndPaysItsDiamondsOnce) {
  // The third log is dragged from (12, 9) to (11, 9), next to the two at (9, 9) and (10, 9), which
  // completes a row of three and merges it. The log itself is already discovered, so the new find
  // is the object one id higher.
  World world{Keeper().WithDiscovered({kLog}).With(kLog, {{9, 9}, {10, 9}, {12, 9}})};
  // This is the whole second session: opening the codex again must pay nothing more, while the
  // building stays unlocked. Type 4101 at its first level has the row 410101.
  const auto expectNothingMore = [&](Player& player) {
    const int diamonds = Amount(data::VariableDiamond);
    EXPECT_EQ(MuseumModel::NeedPlayAnimation(), 0);
    Open(player, "handbookButton");
    Open(player, "tabItemButton");
    player.Shot("codex_types");
    EXPECT_EQ(Amount(data::VariableDiamond), diamonds);
    EXPECT_EQ(MuseumModel::GetMappingLevelByTypeForDefensive(4101)->id, 410101);
  };
  const auto codexBadge = [](Player& player) {
    return player.Find("BaseCampUI/handbookRedDot")->GetComponent<RedDotComponent>()->ShowCount();
  };
  world.Play([&](Player& player) {
    EXPECT_FALSE(MuseumModel::GetMappingLevelByTypeForDefensive(4101));
    const int experience = Amount(data::VariableExp);
    const int badge = codexBadge(player);
    DragCell(player, {12, 9}, {11, 9});
    player.RunFor(3s);
    // A lower bound, so that experience gained in other ways during the drag does not break the
    // check.
    EXPECT_GE(Amount(data::VariableExp), experience + TableDataMgr::GetSingleMapObjectTableData(kLog + 1)->handBookExp);
    EXPECT_EQ(codexBadge(player), badge + 1);
    player.Shot("defence_unlock");
    Open(player, "laterButton");
    player.RunFor(500ms);

    // Read before the codex opens, because the reveals are what pays the diamonds.
    const int diamonds = Amount(data::VariableDiamond);
    EXPECT_GT(MuseumModel::NeedPlayAnimation(), 0);
    player.Tap("handbookButton");
    Handle<Node> card;
    // The predicate stores the card as it finds it, so the checks below look at the very card
    // whose reveal has just begun.
    player.WaitUntil([&] { return static_cast<bool>(card = RevealingCard(player)); }, 5s);
    // During the reveal a copy plays in place of the card's real content, which stays hidden until
    // the end.
    EXPECT_FALSE(card->FindDescendant("contentSceneObject")->ActiveSelf());
    const Handle<Node> copy = card->Find("skeleton/itemAnimation");
    ASSERT_TRUE(copy);
    player.RunFor(200ms);
    EXPECT_TRUE(copy->Find("lock_what")->ActiveSelf()) << "the copy wears the cover's look at first";
    EXPECT_FALSE(copy->Find("iconImage")->ActiveSelf());
    // Some 600 ms into the reveal the copy has turned from the locked look to the icon; the checks
    // at 200 ms and here stand on either side of that turn.
    player.RunFor(400ms);
    player.Shot("codex_reveal");
    EXPECT_FALSE(copy->Find("lock_what")->ActiveSelf());
    EXPECT_TRUE(copy->Find("iconImage")->ActiveInHierarchy());
    player.RunFor(2s);
    EXPECT_TRUE(card->FindDescendant("contentSceneObject")->ActiveSelf());
    EXPECT_FALSE(card->Find("skeleton")->ActiveSelf() || card->Find("skeleton1")->ActiveSelf());
    while (player.CanTap("locationButton")) Open(player, "locationButton");
    player.Shot("codex_entries");
    // By now the location button has led through the entries that were waiting, so their diamonds
    // must be both in the client and in the server's purse.
    EXPECT_GT(Amount(data::VariableDiamond), diamonds);
    ExpectSameSupplies(world);
    Open(player, "MuseumUI/backButton");
    Open(player, "MuseumUI/closeButton");
  });
  world.Play(expectNothingMore);
}

/// The entries that the server keeps as discovered and not yet revealed.
int WaitingOnServer(World& world) {
  // In signdata the key is an object's id and the value tells whether its reveal has been seen, so
  // false stands for a waiting entry.
  const SavedGame saved = world.Me().Saved();
  return static_cast<int>(
      std::ranges::count_if(saved.game().sign().signdata(), [](const auto& entry) { return !entry.second; }));
}

// Changes the save and nothing in the running client, which learns of the entry at the next login
// or reconnection. An entry already revealed would go back to waiting.
void DiscoverOnServer(World& world, int objectId) {
  world.Me().Edit<SavedGame>(
      [=](SavedGame& saved) { (*saved.mutable_game()->mutable_sign()->mutable_signdata())[objectId] = false; });
}

/// The count and the "New" of each chain's tile in the grid, by the chain's name.
std::map<std::string, std::string> Tiles(Player& player) {
  std::map<std::string, std::string> tiles;
  for (const auto& cell :
       player.Find("MuseumUI/museumTypeKDScrollView")->GetComponentsInChildren<MuseumUI_TypeItem>()) {
    const Node& node = cell->GetNode();
    const std::string name = node.FindDescendant("nameText")->GetComponent<Label>()->Text();
    const std::string count = node.FindDescendant("countText")->GetComponent<Label>()->Text();
    // The two parts are joined into one text, such as 0/5 New, so one comparison covers both. A
    // later tile of the same name would replace an earlier one.
    tiles[name] = count + (node.FindDescendant("newUnLockSceneObject")->ActiveSelf() ? " New" : "");
  }
  return tiles;
}

/// The grid counts the revealed entries of a chain and marks those that wait with "New", while the chain's page counts
/// them all from the start; the grid counts them too once the page has revealed them, and "New" goes.
TEST(Codex, TheGridCountsWhatItsChainsRevealed) {
  constexpr int kChest = 701001;
  // Two of the chain's five entries are found but not revealed: the grid starts at 0/5 with the
  // mark, the page shows 2 of 5 at once, and the grid ends at 2/5.
  World world{Keeper().Edited([](SavedGame& saved) {
    for (const int id : {kChest, kChest + 1}) (*saved.mutable_game()->mutable_sign()->mutable_signdata())[id] = false;
  })};
  world.Play([&](Player& player) {
    // Opens directly on the grid of chains. Through a chain's page the entries could be revealed
    // before the grid's first count is read.
    UIMgr::ShowUI<MuseumUICtrl>(MuseumModel::MuseumKey_UnMiracle, MuseumPosition::kAllTypes, 0);
    player.RunFor(1s);
    player.Shot("codex_chests_waiting");
    EXPECT_EQ(Tiles(player)["Chests"], "0/5 New");
    for (const auto& cell :
         player.Find("MuseumUI/museumTypeKDScrollView")->GetComponentsInChildren<MuseumUI_TypeItem>()) {
      if (cell->GetNode().FindDescendant("nameText")->GetComponent<Label>()->Text() == "Chests")
        player.Tap(cell->GetNode());
    }
    player.RunFor(300ms);
    // The text starts at the end of the colour tag, so the check does not depend on the colour
    // used.
    EXPECT_TRUE(IsShown(">2</color>/5)"));
    player.WaitUntil([&] { return !RevealingCard(player); }, 5s);
    player.RunFor(1s);
    Open(player, "MuseumUI/backButton");
    player.Shot("codex_chests_revealed");
    EXPECT_EQ(Tiles(player)["Chests"], "2/5");
  });
}

// The badge follows each way to a discovery, also those that reach the client only with the login data.
// The chain chosen from the grid has its tab in view, also the last of a long row, beside the button that leads to
// what waits, which comes with the chain's cards and takes room from the tabs.
TEST(Codex, TheTabOfAChainChosenFromTheGridIsInView) {
  constexpr int kFishPond = 100300301;  // of the last chain of its tab
  World world{Keeper().Edited(
      [](SavedGame& saved) { (*saved.mutable_game()->mutable_sign()->mutable_signdata())[kFishPond] = false; })};
  world.Play([&](Player& player) {
    Open(player, "handbookButton");
    player.WaitUntil([&] { return !RevealingCard(player); }, 5s);
    Open(player, "MuseumUI/backButton");
    // The fish pond must still be waiting after the first page's reveals, otherwise the button
    // that narrows the row of tabs would not appear.
    ASSERT_GT(MuseumModel::NeedPlayAnimation(), 0);
    const auto types = player.Find("MuseumUI/museumTypeKDScrollView")->GetComponentsInChildren<MuseumUI_TypeItem>();
    ASSERT_FALSE(types.empty());
    // The last chain is the one with the highest index, whatever the order in which the cells are
    // listed. The check above keeps the result from being the end iterator.
    const auto last =
        std::ranges::max_element(types, {}, [](const Handle<MuseumUI_TypeItem>& cell) { return cell->Index(); });
    player.Tap((*last)->GetNode());
    player.RunFor(1s);
    player.Shot("codex_last_chain");

    // The button has just taken room from the tabs, so pending layout is applied before any
    // rectangle is measured.
    RectTransform::FlushLayout();
    EXPECT_TRUE(player.Find("MuseumUI/locationButton")->ActiveInHierarchy());
    const Handle<Node> strip = player.Find("MuseumUI/museumTabKDScrollView");
    const Rect shown = strip->GetComponent<RectTransform>()->ScreenRect();
    int chosen = 0;
    for (const Handle<MuseumUI_TabItem>& tab : strip->GetComponentsInChildren<MuseumUI_TabItem>()) {
      if (!tab->GetNode().ActiveInHierarchy() || !tab->Data().isSelect) continue;
      ++chosen;
      const Rect rect = tab->GetComponent<RectTransform>()->ScreenRect();
      // One unit of slack on either side allows for rounding.
      EXPECT_GE(rect.min.x, shown.min.x - 1);
      EXPECT_LE(rect.max.x, shown.max.x + 1);
    }
    // Besides ruling out a second selected tab, this fails if the loop found none and so checked
    // nothing.
    EXPECT_EQ(chosen, 1);
  });
}

TEST(Codex, TheBadgeCountsWhatWaitsHoweverItWasFound) {
  World world{Keeper().WithMonsters(kMossling, 3).Edited([](SavedGame& saved) {
    (*saved.mutable_game()->mutable_sign()->mutable_signdata())[kLog + 1] = false;
  })};
  const auto codexBadge = [](Player& player) {
    const Handle<Node> badge = player.Find("BaseCampUI/handbookRedDot");
    return badge && badge->ActiveSelf() ? badge->GetComponent<RedDotComponent>()->ShowCount() : 0;
  };
  // The save, the client's model and the badge on screen must all give the same number; checking
  // them separately shows which one is off.
  const auto expectBadgeAsOnServer = [&](Player& player, int waiting) {
    EXPECT_EQ(WaitingOnServer(world), waiting);
    EXPECT_EQ(MuseumModel::NeedPlayAnimation(), waiting);
    EXPECT_EQ(codexBadge(player), waiting);
  };
  world.Play([&](Player& player) {
    // Measured instead of written down, since the account may bring waiting entries besides the
    // one added above. The later numbers are counted from it.
    const int atLogin = WaitingOnServer(world);
    ASSERT_GT(atLogin, 0);
    expectBadgeAsOnServer(player, atLogin);

    Open(player, "creatureButton");
    Open(player, "mergeButton");
    Open(player, "GainNewObjectUI/confirmButton");
    // The badge belongs to the base camp's screen, so the collection is closed before it is read.
    UIMgr::HideUI<MyMonsterUICtrl>();
    player.RunFor(1s);
    expectBadgeAsOnServer(player, atLogin + 1);

    // Meanwhile another device of the account discovered a log; the reconnection brings it.
    DiscoverOnServer(world, kLog + 2);
    // The save was edited first and the client was not told, so the badge can rise just through
    // the data that the reconnection brings.
    world.Server().DropGameSocket();
    player.RunFor(1s);
    Reconnect(player);
    player.RunFor(1s);
    expectBadgeAsOnServer(player, atLogin + 2);

    Open(player, "handbookButton");
    player.WaitUntil([&] { return !RevealingCard(player); }, 5s);
    // How many entries a visit reveals depends on the page that opens, so it is worked out from
    // what is left: with 3 waiting before and 2 after, 1 was revealed and the badge must show 2.
    const int revealed = atLogin + 2 - MuseumModel::NeedPlayAnimation();
    EXPECT_GT(revealed, 0);
    Open(player, "MuseumUI/closeButton");
    expectBadgeAsOnServer(player, atLogin + 2 - revealed);
  });
}

/// Puts a repaired sentry post where the first gold mine's site was.
void BuildSentryPost(SavedGame& saved) {
  // Turns one existing cell into the post and stops there, so the map keeps its cells and gets a
  // single post. Without such a cell the save stays without a post.
  for (auto& [key, cell] : *saved.mutable_defensive()->mutable_gridmap()) {
    if (cell.griddata().baseid() != 470100) continue;
    cell.mutable_griddata()->set_baseid(kSentrySite);
    cell.mutable_griddata()->set_repaired(true);
    (*saved.mutable_defensive()->mutable_buildingmapping())[kSentrySite].set_currentlevel(1);
    break;
  }
}

/// The monster that the stored defence map has on a sentry post, or nothing.
std::optional<data::SentryMonsterInfo> StoredSentry(World& world) {
  const SavedGame saved = world.Me().Saved();
  for (const auto& [key, cell] : saved.defensive().gridmap()) {
    // The site's id does not change with the level, so this also finds a post that research has
    // raised. The first match is returned, which is enough for tests with one post.
    if (cell.griddata().baseid() == kSentrySite && cell.griddata().has_sentrymonster())
      return cell.griddata().sentrymonster();
  }
  return std::nullopt;
}

TEST(Sentry, AMountedMonsterStaysUntilItIsMergedAway) {
  World world{Keeper().WithMonsters(kMossling, 3).With(data::VariableMoney, 5000).Edited(BuildSentryPost)};
  const auto mounted = [] { return FindOnMap(kSentryTower)->Data()->sentryTowerMountMonsterId; };
  const auto visit = [](Player& player) {
    GameMgr::InFightDefScene();
    WaitForMap(player, GameState::FightDefMap);
  };
  world.Play([&](Player& player) {
    visit(player);
    // Closing the lineup drops the choice and leaves the post empty (0), while OK keeps the
    // mossling. The choice already shows on the tower before either button is tapped.
    for (const auto& [button, left] : {std::pair("closeButton", 0), std::pair("okButton", kMossling)}) {
      TapObject(player, FindOnMap(kSentryTower));
      player.RunFor(600ms);
      Open(player, "lineUpItem");
      Open(player, "TowerLineupUI/objectBox");
      EXPECT_EQ(mounted(), kMossling);
      player.Shot("sentry_lineup");
      Open(player, std::string("TowerLineupUI/") + button);
      EXPECT_EQ(mounted(), left);
    }
  });
  // The mount is first read back from the login data. Then the merge needs all three mosslings, so
  // it cannot spare the mounted one, and both the client's lineup and the server's map must let it
  // go.
  world.Play([&](Player& player) {
    visit(player);
    EXPECT_EQ(mounted(), kMossling);
    GameMgr::InMainScene();
    WaitForMap(player, GameState::MainScene);
    Open(player, "creatureButton");
    Open(player, "mergeButton");
    EXPECT_TRUE(TowerLineupModel::lineupMapObjectDic.empty());
    const SavedGame saved = world.Me().Saved();
    for (const auto& [key, cell] : saved.defensive().gridmap()) EXPECT_FALSE(cell.griddata().has_sentrymonster());
  });
}

// A post that takes another monster tells the server only of the new one, which the server puts in the old one's place.
TEST(Sentry, AnotherMonsterTakesThePostAndTheServerKeepsWhatItShows) {
  World world{Keeper().WithMonsters(kMossling).WithMonsters(kDewdrop).Edited(BuildSentryPost)};
  const auto tower = [] { return FindOnMap(kSentryTower); };
  world.Play([&](Player& player) {
    GameMgr::InFightDefScene();
    WaitForMap(player, GameState::FightDefMap);
    std::vector<int> mounted;
    // A monster on the empty post, the other in its place, then the other confirmed again as it stands.
    for (const bool choose : {true, true, false}) {
      TapObject(player, tower());
      player.RunFor(600ms);
      Open(player, "lineUpItem");
      if (choose) {
        const auto cards = player.Find("TowerLineupUI/scrollView")->GetComponentsInChildren<BattleMonster>();
        // With exactly two cards, at most one of them stands on the post, so the search below
        // finds another and its result can be dereferenced.
        ASSERT_EQ(cards.size(), 2u);
        // Nothing stands on the post in the first round, so the first card is taken; in the second
        // round the search skips the monster already there.
        const Loan<MapObject> standing = TowerLineupModel::MonsterOn(tower());
        const auto other =
            std::ranges::find_if(cards, [&](const auto& card) { return card->Data()->mapObject != standing; });
        player.Tap(*(*other)->GetNode().Child(0));  // its object box
        player.RunFor(600ms);
      }
      Open(player, "TowerLineupUI/okButton");
      const Loan<MapObject> monster = TowerLineupModel::MonsterOn(tower());
      ASSERT_TRUE(monster);
      mounted.push_back(monster->Data()->Id());
      EXPECT_EQ(tower()->Data()->sentryTowerMountMonsterId, monster->Data()->Id());
      EXPECT_EQ(TowerLineupModel::lineupMapObjectDic.size(), 1u);
      // Gives the server time to answer; a refused mount shows as a lost connection.
      player.RunFor(1s);
      ASSERT_TRUE(GameMgr::GameNetMgr().IsConnected()) << "the server refused the mount of " << mounted.back();
      const auto stored = StoredSentry(world);
      ASSERT_TRUE(stored);
      EXPECT_EQ(stored->id(), monster->Data()->Id());
      EXPECT_EQ(stored->onlyid(), monster->Data()->onlyID);
    }
    // The three rounds give A, B, B: a real change, then a confirmation that must not disturb
    // anything.
    EXPECT_NE(mounted[0], mounted[1]);
    EXPECT_EQ(mounted[1], mounted[2]);
  });
}

TEST(Sentry, APostRaisedByResearchKeepsItsMonster) {
  constexpr int kLaboratorySite = 480200, kRaisedPost = kSentryTower + 1;
  // Research needs a working laboratory, so the save gets its site repaired and at level 1 beside
  // the sentry post.
  World world{Keeper().WithMonsters(kMossling).With(data::VariableMoney, 5000).Edited([](SavedGame& saved) {
    BuildSentryPost(saved);
    for (auto& [key, cell] : *saved.mutable_defensive()->mutable_gridmap()) {
      if (cell.griddata().baseid() == kLaboratorySite) cell.mutable_griddata()->set_repaired(true);
    }
    (*saved.mutable_defensive()->mutable_buildingmapping())[kLaboratorySite].set_currentlevel(1);
  })};
  const auto visit = [](Player& player) {
    GameMgr::InFightDefScene();
    WaitForMap(player, GameState::FightDefMap);
  };
  const auto openLineup = [](Player& player, int post) {
    TapObject(player, FindOnMap(post));
    player.RunFor(600ms);
    Open(player, "lineUpItem");
  };
  const auto expectMountedOn = [](int post, const Loan<MapObject>& monster) {
    // An ASSERT here leaves just this lambda; the test itself goes on with its next step.
    ASSERT_EQ(CountOnMap(post), 1);
    const Loan<MapObject> tower = FindOnMap(post);
    EXPECT_EQ(tower->Data()->sentryTowerMountMonsterId, kMossling);
    EXPECT_EQ(tower->Data()->sentryTowerMountMonsterOnlyId, monster->Data()->onlyID);
    EXPECT_EQ(TowerLineupModel::MonsterOn(tower), monster) << "the lineup points at the post on the map";
    EXPECT_EQ(TowerLineupModel::lineupMapObjectDic.size(), 1u);
  };
  // Kept outside the sessions because both use it, but it has to be looked up again in the second
  // one, where the map's objects are new.
  Loan<MapObject> monster;
  world.Play([&](Player& player) {
    visit(player);
    openLineup(player, kSentryTower);
    Open(player, "TowerLineupUI/objectBox");
    Open(player, "TowerLineupUI/okButton");
    monster = TowerLineupModel::MonsterOn(FindOnMap(kSentryTower));
    ASSERT_TRUE(monster);

    TapObject(player, FindOnMap(ObjectIdOf(ObjectKind::kLaboratory, 1)));
    player.RunFor(600ms);
    Open(player, "enterItem/button");
    player.Shot("sentry_in_laboratory");
    Open(player, "typeList/LaboratoryItem_0/upgradeButton");  // the post's research comes first
    player.Shot("sentry_research");
    Open(player, "laboratoryUpgradeButton");
    player.Shot("sentry_researching");
    Open(player, "LaboratoryUI/closeButton");
    // Jumps past the time that the research takes, then lets the map swap the post for its raised
    // form.
    player.Skip(185s);
    player.RunFor(3s);
    // The old object is gone and another stands in its place, so the mount has to be carried over
    // to the new one, under the same monster number on the server too.
    EXPECT_EQ(CountOnMap(kSentryTower), 0);
    expectMountedOn(kRaisedPost, monster);
    BringIntoView(player, FindOnMap(kRaisedPost)->StaticPos());
    player.Shot("sentry_raised");
    const auto stored = StoredSentry(world);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->onlyid(), monster->Data()->onlyID);

    openLineup(player, kRaisedPost);
    player.Shot("sentry_raised_lineup");
    Open(player, "TowerLineupUI/closeButton");
    expectMountedOn(kRaisedPost, monster);
  });
  world.Play([&](Player& player) {
    visit(player);
    const auto stored = StoredSentry(world);
    ASSERT_TRUE(stored);
    // Level 2 of the site 430100 is the 430102 that stands on the map.
    EXPECT_EQ(world.Me().Saved().defensive().buildingmapping().at(kSentrySite).currentlevel(), 2);
    monster = MapMgr::GetMergeSenceMonsterByIdAndOnlyId(kMossling, static_cast<int>(stored->onlyid()));
    expectMountedOn(kRaisedPost, monster);
    openLineup(player, kRaisedPost);
    Open(player, "TowerLineupUI/objectBox");  // the ticked card: no monster
    Open(player, "TowerLineupUI/okButton");
    EXPECT_EQ(FindOnMap(kRaisedPost)->Data()->sentryTowerMountMonsterId, 0);
    EXPECT_FALSE(StoredSentry(world)) << "the raised post is still a sentry post to the server";
    EXPECT_TRUE(GameMgr::GameNetMgr().IsConnected());
  });
}

}  // namespace

/// The defence map's objects of a type, and whether each stands on its open land.
std::vector<std::pair<int, bool>> DefenceObjectsOfType(int type) {
  std::vector<std::pair<int, bool>> found;
  // Reads the defence map's loader directly, so it also works while the base camp is on screen, as
  // long as that map's objects are loaded.
  for (const Loan<MapObject>& object : MapMgr::fightDefMapLoad->GetMapObjectListByObjectType(type))
    found.emplace_back(object->Data()->Id(), object->IsPurified());
  return found;
}

// Once the walls stand, the find that raises them shows a wall for its upgrade, whose panel names that find as what
// unlocks the level, not as one that is still needed.
TEST(Codex, ANewDefenceLeadsToAStandingWallForItsUpgrade) {
  constexpr int kStoneHeap = 300102, kBricks = 300103, kWall = 450101;
  World world{Keeper().With(kStoneHeap, {{9, 9}, {10, 9}, {12, 9}})};
  world.Play([&](Player& player) {
    GoToDefenceMap(player);
    // The ruin has the id just below the wall's, 450100 against 450101, and repairing it raises
    // the wall.
    TapObject(player, FindOnMap(kWall - 1));
    player.RunFor(500ms);
    player.Tap("repairItem/button");
    player.RunFor(1s);
    player.Tap("RepairRuinUI/freeButton");
    player.RunFor(3s);
    // The walls must stand before the find is made, otherwise the new defence would lead to a ruin
    // to repair and not to a wall to upgrade.
    ASSERT_GT(CountOnMap(kWall), 0);
    GoToBaseCamp(player);

    // The third heap joins the two beside it, and the merge makes the bricks (300103), the find
    // that the panel must name.
    DragCell(player, {12, 9}, {11, 9});
    const Loan<MapObject> wall = FollowTheNewDefence(player, "new_defence_walls");
    EXPECT_EQ(wall->Data()->Id(), kWall);
    player.Tap("upgradeItem/button");
    player.RunFor(1s);
    player.Shot("new_defence_wall_upgrade");
    ASSERT_TRUE(UIMgr::IsOpen<DefensiveBuildingMsgUICtrl>());
    EXPECT_EQ(MuseumModel::GetMappingIdByType(wall->Data()->basicTableData->objectType), kBricks);
    EXPECT_EQ(player.Find("DefensiveBuildingMsgUI/des1Text")->GetComponent<Label>()->Text(),
              "This discovery unlocks it")
        << "it asks for the find that he has";
  });
}

// The vine snares' sites all lie beyond the seals, so a find that raises them is not announced as it is made: the
// announcement would lead to a map with none of them to repair or upgrade, until a seal opens on one.
TEST(Codex, ANewDefenceOnlyBeyondTheSealsIsNotAnnounced) {
  constexpr int kStrawberryPot = 200302, kVineSnareType = 4202;
  World world{Keeper().WithDiscovered({kStrawberryPot}).With(kStrawberryPot, {{9, 9}, {10, 9}, {12, 9}})};
  world.Play([&](Player& player) {
    // Makes sure of the setting first: with a site on open land the announcement would be right,
    // and its absence below would prove nothing.
    for (const auto& [id, open] : DefenceObjectsOfType(kVineSnareType)) ASSERT_FALSE(open) << id;
    DragCell(player, {12, 9}, {11, 9});
    player.RunFor(3s);
    // Proves that the merge did happen, so that the missing announcement is not simply due to a
    // missing find. The level 2 checked next shows that the find still counts.
    ASSERT_EQ(IdAt({11, 9}), kStrawberryPot + 1);
    EXPECT_EQ(MuseumModel::GetMappingLevelByTypeForDefensive(kVineSnareType)->level, 2);
    EXPECT_FALSE(UIMgr::IsOpen<DefenItemUnlockUICtrl>());
  });
}
