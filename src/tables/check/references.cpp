// Columns that name other rows, texts or outputs, and the rows that the code names by number.
#include <fmt/format.h>

#include <algorithm>

#include "tables/check/checked_tables.h"
#include "tables/object_ids.h"
#include "tables/weighted_list.h"

namespace {

// One target with the columns that point at it. CheckReferences sends the cells of those columns
// to CheckCell together with the target.
struct Reference {
  /// A table, or one of "Item" (an object or a currency), "Text" and "Output" (a weighted output list).
  const char* target;
  /// Each Table.column holds an id, an Article or a list of either. 0 or less names nothing.
  const char* columns;
};

// Adjacent literals join into one list of names separated by spaces, so each literal that another
// follows must end in a space, or two column names would fuse into one.
constexpr Reference kReferences[] = {
    {"MapObject",
     "TapEvent.id MergeEvent.id SpawnEvent.id HarvestEvent.id TimeEvent.id NaturalDeath.id DestructEvent.id "
     "FeedEvent.id RebirthBlock.id LifePowerData.id Monster.id MonsterBreakthrough.id Tower.id Trap.id House.id "
     "LevelEnemy.id ResearchUpgrade.id PetsDevour.id Nest.id NonObject.id MapObject.mappingObject IdChange.newId "
     "ItemType.handbookDisplay ItemType.itemList MergeEvent.mergeList MergeEvent.targetId MergeEvent.discountItem "
     "Devour.devourTarget Devour.dragTarget Level.finishCondition Rank.coinBlindBoxId DefensiveShop.objectId "
     "DefensiveShop.houseLevel ResearchUpgrade.targetId ResearchUpgrade.houseLevel Shop.unlockNeedItemId "
     "TimedShop.items BlindBox.blindBoxId Lottery.objectId Task.targetIndex LuckyTreeTask.needItem "
     "LuckyTreeTask.unlockNeedItemId Skin.itemId"},
    {"Item",
     "TapEvent.cost Level.firstPassReward Rank.fiveStarAward Shop.index RandomShop.items BlindBox.objectId "
     "GuildShop.buyItem Purchase.dailyReward Purchase.reward FloatingAdReward.reward Task.reward "
     "ActivityReward.reward ActivityTemplate.goodsJson ActivityTemplate.currency LuckyTreeReward.rewardItem "
     "DailyGloryReward.freeReward DailyGloryReward.payReward LevelGloryReward.freeReward "
     "LevelGloryReward.rechargeReward Skin.cost"},
    {"Variable",
     "TapEvent.itemType TimeEvent.resourcesOutput Devour.itemType MonsterBreakthrough.consumeResource "
     "Rank.replacementCost DefensiveShop.currency ResearchUpgrade.consumeResource Shop.currency TimedShop.currency "
     "RandomShop.currency GuildShop.basePrice"},
    {"Output",
     "Loot.outputItems TapEvent.mainOutput TapEvent.otherOutput TapEvent.extraOutput MergeEvent.extraItems1 "
     "MergeEvent.extraItems2 MergeEvent.extraItems3 SpawnEvent.output SpawnEvent.weatherOutput HarvestEvent.output "
     "TimeEvent.output NaturalDeath.output NaturalDeath.weatherOutput DestructEvent.output DestructEvent.otherOutput "
     "FeedEvent.output Devour.output Weather.output Monster.deathOutput Tower.deathOutput House.deathOutput "
     "Level.freeRewardA Level.freeRewardB Level.freeRewardC Level.payReward Level.passLandGrowth Level.windItems "
     "Task.npcReplace AdChestReward.mainReward AdChestReward.extraReward"},
    {"Text",
     "MapObject.name MapObject.describe ItemType.name Variable.name Variable.describe Level.name FightLevel.name "
     "Purchase.priceText ProductId.priceText Task.tagText Task.describe TutorialLevelTask.describe "
     "Tutorial.describe Tutorial.button ActivityTemplate.title ActivityTemplate.description MergeEggActivity.text "
     "Skin.skinName PetsTip.id PetsEmoticon.description Language.nameID"},
    {"Sound",
     "Monster.attackSound Monster.dismountSound Monster.forwardSound Monster.beAttackedSound Tower.forwardSound "
     "Tower.attackSound Tower.beAttackedSound House.destructSound House.beAttackedSound Skill.delaySound "
     "Skill.releaseSound Bullet.hitSound"},
    {"Monster", "MonsterBreakthrough.targetMonster FightLevel.battleArray TutorialLevelTask.taskIndex"},
    {"Bullet", "Monster.houseBulletId Monster.pvpBulletId Tower.houseBulletId Tower.bulletId"},
    {"Skill", "Monster.skillId Tower.skillId Trap.skillId"},
    {"House", "FightLevel.houseId RoleLevel.houseLevel"},
    {"Nest", "RoleLevel.monsterNestLevel"},
    {"DeadLand", "LevelEnemy.deadLandId"},
    {"Weather", "SpawnEvent.weatherId NaturalDeath.weatherId"},
    {"Shop", "Level.productList"},
    {"Task", "Level.taskList Task.nextTask"},
    {"FightLevel", "TutorialLevelTask.level"},
    {"Tutorial", "Tutorial.correctId Tutorial.nextStepId"},
    {"Purchase", "MapUnlock.purchaseId"},
    {"ProductId", "Purchase.productId ActivityTemplate.rechargeCode"},
    {"Skin", "PetsEmoticon.skin"},
};

// An Item id passes when either of its two tables has it. Text ids are put to the source's own
// test, and pass unseen when there is none. Other targets are taken as table names, which is why
// CheckCell must turn "Output" aside before it gets here.
bool Exists(const CheckedTables& tables, const std::string& target, int id) {
  if (target == "Item") return tables.HasRow("MapObject", id) || tables.HasRow("Variable", id);
  if (target == "Text") return !tables.Source().hasText || tables.Source().hasText(id);
  return tables.HasRow(target, id);
}

// Ids of 0 or less are dropped before any lookup, so an empty reference costs nothing and is never
// reported.
void CheckId(CheckedTables& tables, const CheckedRow& row, std::string_view column, const std::string& target, int id) {
  if (id > 0 && !Exists(tables, target, id)) {
    tables.Report(row.table, row.id, fmt::format("{} names the missing {} {}", column, target, id));
  }
}

/// The default output and the candidates that do not stand for it.
std::vector<WeightedOutputList::Output> OutputsOf(const WeightedOutputList& list) {
  // The default goes in first and by itself. Candidates that stand for it are left out below, so a
  // fault in the default is not reported once more for each of them.
  std::vector outputs{list.defaultOutput};
  std::ranges::remove_copy_if(list.candidates, std::back_inserter(outputs),
                              &WeightedOutputList::Output::StandsForDefault);
  return outputs;
}

// Parses one list and checks what it can give. A list that does not parse gets a single fault that
// quotes its text, and its ids are not looked at.
void CheckOutputList(CheckedTables& tables, const CheckedRow& row, std::string_view column, const std::string& text) {
  const auto list = WeightedOutputList::Parse(text);
  if (!list) return tables.Report(row.table, row.id, fmt::format("{} is a malformed output list: {}", column, text));
  for (const auto& output : OutputsOf(*list)) {
    // An object with id 0 is how a list gives nothing, but a Loot row must always exist.
    tables.Expect(output.IsObject() || output.id > 0, row, fmt::format("{} has no default output", column));
    // The output says for itself which table it names. A Loot output with id 0 has just failed the
    // test above, and CheckId ignores 0, so it gets one fault and not two.
    CheckId(tables, row, column, output.IsObject() ? "MapObject" : "Loot", output.id);
  }
}

void CheckCell(CheckedTables& tables, const CheckedRow& row, std::string_view column, const std::string& target) {
  for (const Json& value : row.Values(column)) {
    if (target == "Output") {
      CheckOutputList(tables, row, column, value.AsString());
    } else {
      // An Article is a JSON object that carries its id in a field; a plain reference is the
      // number itself.
      CheckId(tables, row, column, target, (value.IsObject() ? value["id"] : value).AsInt());
    }
  }
}

/// Strikes off the Loot rows that can reach an object until only those that cannot are left.
void CheckLootChains(CheckedTables& tables) {
  // Holds the Loot rows not yet known to lead anywhere, each with its possible outputs. Rows
  // without a list, or with a malformed one, stay out, since other checks report them.
  std::map<int, std::vector<WeightedOutputList::Output>> open;
  for (const CheckedRow& row : tables.Rows("Loot")) {
    if (!row.Has("outputItems")) continue;
    if (const auto list = WeightedOutputList::Parse(row["outputItems"].AsString())) open[row.id] = OutputsOf(*list);
  }
  // An output ends the chain when it is an object, even the one with id 0 that gives nothing, or
  // when its Loot row is not in the map. That row may have been struck off, be malformed or be
  // missing; none of these should bring a second fault on the rows that lead to it.
  const auto ends = [&](const auto& output) { return output.IsObject() || !open.contains(output.id); };
  // The condition does all the work, and one way out is enough to strike a row off. Say row 1
  // leads to row 2, row 2 to an object, and rows 3 and 4 to each other. The first pass strikes off
  // 2, the second 1, the third nothing, which ends the loop with 3 and 4 left. A pass that goes on
  // removes at least one row, so the loop must end.
  while (std::erase_if(open, [&](const auto& loot) { return std::ranges::any_of(loot.second, ends); }) > 0) {
  }
  // Each output of a row left here names another row left here, so a draw that starts in one of
  // them would go round without end.
  for (const auto& [id, outputs] : open) tables.Report("Loot", id, "never leads to an object");
}

// Both ends are included. The fault goes to the table as a whole, since there is no row to attach
// it to.
void ExpectRun(CheckedTables& tables, const std::string& table, int first, int last) {
  for (int id = first; id <= last; ++id) {
    if (!tables.HasRow(table, id)) tables.Report(table, std::nullopt, fmt::format("lacks the row {}", id));
  }
}

// Treats each id as a run of one, so that single ids and runs share one message.
void ExpectRows(CheckedTables& tables, const std::string& table, std::initializer_list<int> ids) {
  for (const int id : ids) ExpectRun(tables, table, id, id);
}

void CheckFixedObjects(CheckedTables& tables) {
  using namespace ObjectId;
  ExpectRows(tables, "MapObject",
             {TROPHYBALL_LAND_ID, ObjectID_AdsBalloon, ObjectID_AdsBox, kPvpEntrance, SUMMONING_CIRCLE_OUT,
              POWERFUL_SUMMONING_CIRCLE_OUT, kDiamondBlindBox, HOLY_WATER_TOWER_ID, RAIN_DEVICE});
  // The run takes in 600108 to 600113, and so also the entrances whose numbers lie between the two
  // named ends.
  ExpectRun(tables, "MapObject", PREFECT_PRAYING_DEVICE_RAIN, PRAYING_DEVICE_BROKEN_NIGHT);
  ExpectRun(tables, "MapObject", kFirstLootBall, kLastLootBall);
  ExpectRun(tables, "MapObject", HOLY_WATER_COLLECTOR_Level1, HOLY_WATER_COLLECTOR_Level3);
  ExpectRows(tables, "Monster", {kExampleMonster});
  ExpectRows(tables, "Tower", {kGuildBuilding});
  // The same id is also required in MapObject above: this object needs a row in both tables.
  ExpectRows(tables, "NonObject", {ObjectID_AdsBox});
}

}  // namespace

// Missing Loot rows are reported cell by cell here, so CheckLootChains can treat them as ends.
void CheckReferences(CheckedTables& tables) {
  for (const Reference& reference : kReferences) {
    tables.ForEachCell(reference.columns, [&](const CheckedRow& row, const std::string& column) {
      CheckCell(tables, row, column, reference.target);
    });
  }
  CheckLootChains(tables);
}

void CheckFixedIds(CheckedTables& tables) {
// The list that makes up the GameConst enum is expanded again, this time into one check for each
// constant. A constant added to the list is therefore checked with no change here, which matters
// because ConstValue throws when its row is missing.
#define CONSTANT(name, id) ExpectRows(tables, "ConstValue", {id});
#include "tables/game_constants.def"
  CheckFixedObjects(tables);
  ExpectRun(tables, "Weather", 0, 3);
  ExpectRun(tables, "FightLevel", 1001, 1005);  // the guided levels
  // Tier 1 needs rows 101 to 105 and tier 7 needs 701 to 705, which makes 35 rows.
  for (int tier = 1; tier <= 7; ++tier) ExpectRun(tables, "Rank", tier * 100 + 1, tier * 100 + 5);
  ExpectRows(tables, "Shop", {601});  // the gold blind box
  ExpectRows(tables, "Purchase", {101, 102, 201, 203, 303, 403});
  ExpectRows(tables, "Lottery", {16});
  ExpectRun(tables, "LotteryProbabilityDisplay", 2, 4);
  ExpectRows(tables, "GuildLimit", {101, 201});
  ExpectRows(tables, "Task", {1014});              // quickens the sunny weather's output
  // CheckGuideTargets inspects these two rows only if they exist, so their absence has to be
  // reported here.
  ExpectRows(tables, "Tutorial", {13000, 90010});  // the guides read their extraData
  ExpectRows(tables, "ActivityReward", {1});
  // These are LanguageID_CN and LanGuageID_EN. The language lookups fall back to the second.
  ExpectRows(tables, "Language", {101, 102});
}
