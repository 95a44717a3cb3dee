#include "server/pvp/opponents.h"

#include <algorithm>

#include "base/random.h"
#include "base/strings.h"
#include "server/camp/camp.h"
#include "server/defence/defence.h"
#include "server/feature.h"
#include "server/guild/guilds.h"
#include "server/pvp/fights.h"
#include "server/pvp/protection.h"
#include "tables/object_ids.h"

namespace Opponents {
namespace {

struct Seed {
  const char* nickname;
  const char* chineseNickname;
  int level;
  int trophies;
  const char* map;  ///< The fight level whose buildings it has, mirrored.
};
constexpr Seed kLadder[] = {
    {"Pip", "皮普", 3, 10, "1001"},
    {"Clover", "三叶", 4, 40, "1002"},
    {"Barnaby", "巴纳比", 5, 90, "1003"},
    {"Marigold", "金盏", 6, 170, "1004"},
    {"Otto", "奥托", 8, 280, "1005"},
    {"Juniper", "杜松", 10, 420, "1006"},
    {"Fennel", "茴香", 13, 600, "1007"},
    {"Coralie", "珊珊", 16, 850, "1008"},
    {"Thistle", "蓟花", 20, 1200, "1009"},
    {"Old Umber", "老琥珀", 25, 1500, "1010"},
    {"Nettle Queen", "荨麻女王", 28, 1650, "1009"},
    {"Grey Warden", "灰色守望", 30, 1800, "1010"},
};
constexpr char kLadderStep[] = "ladder step";
constexpr size_t kChoices = 3;
/// A player this near in trophies is found before the ladder, which stands in when nobody is.
constexpr int64_t kPlayersRange = 300;

/// What the ladder says in the world channel of a new world, each line once: its step, then the line in both
/// languages. A line that is a number is a sticker.
struct Line {
  int step;
  const char* english;
  const char* chinese;
};
constexpr Line kLines[] = {
    {1, "Good morning, islanders! Who else is merging sprouts today?", "早上好，岛民们！今天还有谁在合成嫩芽？"},
    {9, "Put a mortar behind the walls. Raiders hate that.", "把迫击炮放在城墙后面，进攻的人最怕这个。"},
    {1, "2", "2"},
    {6, "Looking for a friendly guild, any tips?", "想找个友好的公会，有推荐吗？"},
};

const Seed* SeedOf(uint32_t userId) {
  const auto user = Users::Find(userId);
  if (!user || !IsSeeded(*user)) return nullptr;
  return &kLadder[user->Number(kLadderStep) - 1];
}

/// The middle of the defence map, where the fight level's island goes, is cleared of everything.
void Build(data::DefensiveData& defence, const data::DefensiveData& plan) {
  const data::DefensiveData& island = Camp::DefenceSeed();
  // Signed: a defence map drawn smaller than the fight level keeps of the island only what fits.
  const int offset = (static_cast<int>(island.size().width()) - static_cast<int>(plan.size().width())) / 2;
  const auto isInMiddle = [&](int at) {
    return at >= offset + 3 && at + 3 < offset + static_cast<int>(plan.size().width());
  };

  *defence.mutable_gridmap() = island.gridmap();
  for (auto& [key, cell] : *defence.mutable_gridmap()) {
    const bool isScenery = KindOfObject(cell.griddata().baseid()) == ObjectKind::RUIN_NON_DEFENSIVE_BUILDING;
    if (!isScenery || (isInMiddle(cell.coordinate().x()) && isInMiddle(cell.coordinate().y()))) cell.clear_griddata();
  }
  for (const auto& [key, cell] : plan.gridmap()) {
    if (cell.griddata().baseid() == 0) continue;
    const int x = static_cast<int>(cell.coordinate().y()) + offset;
    const int y = static_cast<int>(cell.coordinate().x()) + offset;
    const auto target =
        x < 0 || y < 0 ? defence.mutable_gridmap()->end() : defence.mutable_gridmap()->find(Camp::CellKey(x, y));
    if (target == defence.mutable_gridmap()->end()) continue;
    data::DefensiveGridData& object = *target->second.mutable_griddata();
    object = cell.griddata();
    object.set_onlyid(island.only_id() + object.onlyid());
  }
  *defence.mutable_buildingmapping() = plan.buildingmapping();
  defence.set_only_id(island.only_id() + plan.only_id());
  defence.set_unlockfoggyid(TableDataMgr::GetAllDefensiveUnlockTableData().back()->id);
}

/// Once for the world.
void SeedLadder() {
  if (!std::exchange(Store::Number("ladder seeded"), 1)) {
    int step = 0;
    for (const Seed& seed : kLadder) {
      const User user = Users::Create(seed.nickname);
      user.Number(kLadderStep) = ++step;
      user.Base().set_level(seed.level);
      user.Base().set_offlinetime(ServerTime::Now() - 600L * step);
      Build(user.Defence(), Camp::FightSeed(seed.map));
      Restore(user);
    }
  }
}

}  // namespace

/// They arrive with the world, before anybody asks for them.
std::vector<User> Ladder() {
  SeedLadder();
  std::vector<User> ladder;
  for (const std::string& key : Store::KeysOf(kLadderStep)) {
    if (const auto user = Users::Find(static_cast<uint32_t>(std::stoul(key))); user && IsSeeded(*user)) {
      ladder.push_back(*user);
    }
  }
  std::ranges::sort(ladder, {}, [](const User& user) { return user.Number(kLadderStep); });
  return ladder;
}

std::vector<data::ChatBroadcastData> WorldLines() {
  const std::vector<User> ladder = Ladder();
  std::vector<data::ChatBroadcastData> lines;
  for (const Line& said : kLines) {
    const User& speaker = ladder.at(said.step - 1);
    data::ChatBroadcastData& line = lines.emplace_back();
    line.set_channel(data::ChatChannelWorld);
    line.set_type(Strings::Parse<int>(said.english) ? data::ChatMessageTypeImg : data::ChatMessageTypeText);
    line.set_content(said.english);
    *line.mutable_playerdata() = speaker.Card();
  }
  return lines;
}

void InLanguageOf(const User& reader, data::PlayerData& card) {
  const Seed* seed = SeedOf(card.userid());
  if (seed && reader.ReadsChinese()) card.set_nickname(seed->chineseNickname);
}

void InLanguageOf(const User& reader, data::ChatBroadcastData& line) {
  if (!SeedOf(line.playerdata().userid())) return;
  InLanguageOf(reader, *line.mutable_playerdata());
  if (!reader.ReadsChinese()) return;
  const auto said = std::ranges::find(kLines, line.content(), [](const Line& known) { return known.english; });
  if (said != std::end(kLines)) line.set_content(said->chinese);
}

std::vector<uint32_t> NamedWith(const User& reader, const std::string& lowerText) {
  std::vector<uint32_t> found;
  if (!reader.ReadsChinese()) return found;
  for (const User& opponent : Ladder()) {
    const std::string_view name = kLadder[opponent.Number(kLadderStep) - 1].chineseNickname;
    if (name.find(lowerText) != std::string_view::npos) found.push_back(opponent.Id());
  }
  return found;
}

namespace {
/// Ranked matches are fought against other players and the ladder; the other seeded users have no defence. Nobody is
/// drawn while a raid holds him or his protection lasts, nor by an attacker who has held him lately.
bool IsOpponent(const User& user, const User& attacker) {
  if (user == attacker || Guilds::IsSeeded(user)) return false;
  return (IsSeeded(user) || user.Number("seeded neighbour") == 0) && Protection::IsFreeFor(attacker, user);
}

struct Candidate {
  int64_t distance;
  uint32_t userId;
  auto operator<=>(const Candidate&) const = default;
};

/// The accounts that a match looks at on each side of the attacker's trophies, at most: those whom it may not draw
/// would otherwise have it read the board, some 180 ms for 5,000 of them. Those out of everybody's reach, such as the
/// many whom raids have just protected, are passed over by an index without being read, and count for nothing here.
constexpr size_t kMostLooked = 32;
/// Those out of reach that a match passes over on each side at most, reading only a row of an index for each.
constexpr size_t kMostPassedOver = 512;

void SortNearest(std::vector<Candidate>& found, size_t count) {
  std::ranges::sort(found);
  if (found.size() > count) found.resize(count);
}

/// Those nearest in trophies whom `wanted` accepts, nearest first and then by id, at most `count`, no farther than
/// `range`, and among the `kMostLooked` nearest on each side. Reads only the index, and the records of those whom it
/// comes across.
std::vector<Candidate> Nearest(int64_t trophies, size_t count, int64_t range,
                               const std::function<bool(const User&)>& wanted) {
  std::vector<Candidate> found;
  for (const bool upward : {true, false}) {
    size_t fromThisSide = 0;
    size_t looked = 0;
    size_t passedOver = 0;
    Store::Walk(Users::kByTrophies, upward ? trophies : trophies - 1, upward,
                [&](const std::string& key, const Store::Value& value) {
                  const int64_t at = std::get<int64_t>(value);
                  const int64_t distance = std::abs(at - trophies);
                  if (distance > range) return false;
                  if (Protection::IsPassedOver(key, at)) return ++passedOver < kMostPassedOver;
                  const auto user = Users::Find(static_cast<uint32_t>(std::stoul(key)));
                  if (user && wanted(*user)) {
                    found.push_back({distance, user->Id()});
                    ++fromThisSide;
                  }
                  return fromThisSide < count && ++looked < kMostLooked;
                });
  }
  SortNearest(found, count);
  return found;
}

/// The same among the ladder alone, which nobody protects, wherever it stands.
std::vector<Candidate> NearestOfTheLadder(int64_t trophies, size_t count,
                                          const std::function<bool(const User&)>& wanted) {
  std::vector<Candidate> found;
  for (const User& opponent : Ladder()) {
    if (wanted(opponent))
      found.push_back({std::abs(opponent.Amount(data::VariablePVPPoints) - trophies), opponent.Id()});
  }
  SortNearest(found, count);
  return found;
}

}  // namespace

User Pick(const User& attacker) {
  SeedLadder();
  const int64_t trophies = attacker.Amount(data::VariablePVPPoints);
  const int64_t last = attacker.Number("last opponent");
  const auto isPlayer = [&](const User& user) { return !IsSeeded(user) && IsOpponent(user, attacker); };
  const auto isAnyOther = [&](const User& user) { return user.Id() != last && IsOpponent(user, attacker); };

  // Other players in range come first; else the nearest of all, ladder and players alike, or, beyond those looked at,
  // of the ladder.
  const auto nearestOfAll = [&](const std::function<bool(const User&)>& wanted) {
    std::vector<Candidate> found = Nearest(trophies, kChoices, INT64_MAX, wanted);
    return found.empty() ? NearestOfTheLadder(trophies, kChoices, wanted) : found;
  };
  std::vector<Candidate> choices =
      Nearest(trophies, kChoices, kPlayersRange, [&](const User& user) { return user.Id() != last && isPlayer(user); });
  if (choices.empty()) choices = nearestOfAll(isAnyOther);
  if (choices.empty()) choices = nearestOfAll([&](const User& user) { return IsOpponent(user, attacker); });
  Require(!choices.empty(), network::StatusFightInsufficientUsers);
  const User chosen(Random::Pick(std::span(choices)).userId);
  attacker.Number("last opponent") = chosen.Id();
  return chosen;
}

bool IsSeeded(const User& user) { return user.Number(kLadderStep) > 0; }

void Restore(const User& user) {
  if (!IsSeeded(user)) return;
  const Seed& seed = kLadder[user.Number(kLadderStep) - 1];
  user.Add(data::VariablePVPPoints, seed.trophies - user.Amount(data::VariablePVPPoints));
  for (auto& [key, cell] : *user.Defence().mutable_gridmap()) {
    if (!cell.griddata().repaired()) continue;
    if (const auto mine = TableDataMgr::TryGetSingleTimeEventTableData(Defence::ObjectIdOf(user, cell.griddata()))) {
      cell.mutable_griddata()->set_losses(mine->outputCount->max);
      cell.mutable_griddata()->set_starttime(ServerTime::NowMs());
    }
  }
}

}  // namespace Opponents
