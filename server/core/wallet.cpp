// A user's currencies, level and rewards.

#include "server/core/registry.h"

namespace {

/// The client counts in 32 bits.
constexpr int64_t kMostOfAnything = INT32_MAX;

data::CurrencyMaterialData& PurseOf(const User& user) { return user.Purse(); }

// The status that `Add` refuses with; currencies without one of their own share the last.
network::Status ShortageOf(data::Variable currency) {
  switch (currency) {
    case data::VariableMoney:
      return network::StatusLessMoney;
    case data::VariableDiamond:
      return network::StatusLessDiamond;
    case data::VariableLightning:
      return network::StatusLightningError;
    default:
      return network::StatusLessMaterial;
  }
}

/// Adds the points that have recovered since the last look, and starts or stops the timer.
data::LightningData& Recover(data::LightningData& points) {
  const uint32_t limit = ConstValue(GameConst::kActionPointLimit);
  const int period = ConstValue(GameConst::kActionPointRecoverySeconds);
  // No timer is running, so a full period starts now. If the points are already at the limit, it
  // is cleared again below.
  if (points.nextrecovertime() <= 0) points.set_nextrecovertime(ServerTime::Now() + period);
  while (points.count() < limit && points.nextrecovertime() <= ServerTime::Now()) {
    points.set_count(points.count() + 1);
    // Counts on from the time that was due and not from now, so that part of a period is kept.
    // With a period of 300, a point due 650 seconds ago gives 3 points, and the next comes in 250
    // seconds.
    points.set_nextrecovertime(points.nextrecovertime() + period);
  }
  // Time spent at the limit earns nothing: the next look after a spend starts a fresh period. A
  // count above the limit is left as it is.
  if (points.count() >= limit) points.clear_nextrecovertime();
  return points;
}

/// At the last level experience stops at that level's need.
void LevelUp(User user) {
  // Relies on the table ending with the highest level.
  const int lastLevel = TableDataMgr::GetAllRoleLevelTableData().back()->id;
  // One gain may raise several levels. With needs of 100 and 200, 350 experience at level 1 ends
  // at level 3 with 50 left.
  for (;;) {
    const uint32_t need = TableDataMgr::GetSingleRoleLevelTableData(user.Level())->needExp;
    const uint32_t exp = PurseOf(user).exp();
    if (exp < need) return;
    if (user.Level() >= lastLevel) return PurseOf(user).set_exp(need);
    PurseOf(user).set_exp(exp - need);
    user.Base().set_level(user.Level() + 1);
    // Runs once for each level gained, after the level and the experience are both set, so a hook
    // sees the new level.
    for (const UserHook& hook : Registry::Get().levelUp) hook(user);
  }
}

void SetAmount(const User& user, data::Variable currency, int amount) {
  data::CurrencyMaterialData& purse = PurseOf(user);
  switch (currency) {
    case data::VariableMoney:
      return purse.set_money(amount);
    case data::VariableDiamond:
      return purse.set_diamond(amount);
    case data::VariableVIPExp:
      return purse.set_vipscore(amount);
    case data::VariablePVPPoints:
      // Trophies are a field of the saved game itself, not of the purse.
      return user.SetTrophy(amount);
    case data::VariableExp:
      purse.set_exp(amount);
      return LevelUp(user);
    case data::VariableLightning:
      purse.mutable_lightning()->set_count(amount);
      // The new count may cross the limit either way, so the timer is started or stopped at once.
      Recover(*purse.mutable_lightning());
      return;
    default:
      (*purse.mutable_warehouse())[currency] = amount;
  }
}

int RarityOf(const MapObjectTableData& object) {
  return std::clamp(object.rarity, static_cast<int>(RarityEnum::D), static_cast<int>(RarityEnum::S));
}

}  // namespace

// Although const, this writes the recovered points into the purse, so it counts as a change and
// not as a mere read.
const data::LightningData& User::Lightning() const { return Recover(*PurseOf(*this).mutable_lightning()); }

int User::Amount(data::Variable currency) const {
  const data::CurrencyMaterialData& purse =
      GameFieldToRead(data::GameData::kCurrencyMaterialFieldNumber).currencymaterial();
  switch (currency) {
    case data::VariableMoney:
      return purse.money();
    case data::VariableDiamond:
      return purse.diamond();
    case data::VariableVIPExp:
      return purse.vipscore();
    case data::VariablePVPPoints:
      return Trophy();
    case data::VariableExp:
      return purse.exp();
    case data::VariableLightning:
      return Lightning().count();
    default:
      // Asks `contains` first, because `at` requires the key to be there.
      return purse.warehouse().contains(currency) ? purse.warehouse().at(currency) : 0;
  }
}

void User::Add(data::Variable currency, int64_t count) const {
  if (count == 0) return;
  Require(currency != data::VariableNil && data::Variable_IsValid(currency), network::StatusIdError);
  const int64_t amount = Amount(currency) + count;
  const bool stopsAtZero = currency == data::VariablePVPPoints || currency == data::VariableExp;
  // Taking 8 from 5 gold is refused, while taking 8 from 5 trophies leaves 0.
  Require(amount >= 0 || stopsAtZero, ShortageOf(currency));
  if (currency == data::VariableDiamond && count < 0) {
    // The count is negative here, so subtracting it raises the total: a count of -30 adds 30. It
    // comes after the check, so a refused spend is not counted.
    PurseOf(*this).set_totalcostdiamond(PurseOf(*this).totalcostdiamond() - count);
  }
  // Whatever goes beyond the 32-bit limit is lost.
  SetAmount(*this, currency, std::clamp<int64_t>(amount, 0, kMostOfAnything));
}

void User::Spend(data::Variable currency, int64_t price) const {
  // A negative price would turn into a credit below.
  Require(price >= 0, network::StatusRequestError);
  Add(currency, -price);
}

void User::AddBlindBoxes(int boxId, int64_t count) const {
  auto& boxes = *Game().mutable_blindbox()->mutable_list();
  // `[]` adds an entry of 0 for a box not held yet; the erase below removes it if the count stays
  // at 0.
  const int64_t held = boxes[boxId] + count;
  Require(held >= 0, network::StatusLessMaterial);
  boxes[boxId] = std::min(held, kMostOfAnything);
  if (held == 0) boxes.erase(boxId);
}

data::RewardData User::Grant(const std::vector<Article>& items) const {
  data::RewardData reward;
  for (const auto [id, count] : items) {
    if (id == 0 || count == 0) continue;
    // An id that is not in the object table is taken for a currency, and `Add` refuses it if it is
    // not one.
    const auto object = TableDataMgr::TryGetSingleMapObjectTableData(id);
    if (!object) {
      Add(static_cast<data::Variable>(id), count);
      (*reward.mutable_materialmap())[id] += count;
      continue;
    }
    // Only currencies may have a negative count, and those have been dealt with above.
    Require(count > 0, network::StatusRewardError);
    if (object->objectIdentification == static_cast<int>(ObjectIdentification::BlindBox)) {
      AddBlindBoxes(id, count);
      (*reward.mutable_blindbox())[id] += count;
    } else {
      data::FloatingInfo& ball = *reward.mutable_floating();
      (*ball.mutable_list())[id] += count;
      // One ball holds all the items and shows the highest rarity among them.
      ball.set_rarity(std::max<int>(ball.rarity(), RarityOf(*object)));
    }
  }
  if (reward.has_floating()) {
    data::FloatingInfo& ball = *reward.mutable_floating();
    ball.set_isserver(true);
    // The number is the ball's key in the camp's map, so each ball takes a new one from the user's
    // own counter; a repeated number would overwrite an earlier ball.
    ball.set_floatingonlyid(++Number("last loot ball"));
    (*Camp().mutable_floating()->mutable_fromserver())[ball.floatingonlyid()] = ball;
  }
  return reward;
}
