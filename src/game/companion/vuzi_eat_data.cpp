/*
 * Turns satiety into stored action points and both into the progress that the screens show.
 * Satiety is kept as the remainder below a full meal, and each full meal is paid out as points
 * from the constants table. Changes to the points are logged before and after.
 */
#include "game/companion/vuzi_eat_data.h"

#include "base/debug.h"
#include "l10n/l10_mgr.h"
#include "tables/table_data_mgr.h"

namespace {

constexpr int kDefaultNameText = 206000001;

// At least 1, because it is used as a divisor.
int VuziEatSliderMaxValue() { return std::max(1, ConstValue(GameConst::kVuziMealProgress)); }
/// Per full satiety.
int VuziEatCanGetActionPoint() { return ConstValue(GameConst::kVuziMealActionPoints); }

void LogStored(std::string_view moment, const VuziEatData& record) {
  Debug::LogFormat("乌兹体力错误排查:{0}, 乌兹id为{1}, 回复后为:{2}", moment, record.OnlyId, record.StoredActionPoint);
}

}  // namespace

VuziEatData::VuziEatData(int id, const data::DuvaData& record, bool isSelf, int onlyId)
    : Id(id),
      OnlyId(onlyId),
      Name(record.name().empty() ? L10Mgr::GetText(kDefaultNameText) : record.name()),
      SkinId(record.skinid() == 0 ? kNoSkin : record.skinid()),
      EatProgress(record.satiety()),
      isSelf_(isSelf) {
  LogStored("使用服务端数据初始化前 请求回复数量: ", *this);
  StoredActionPoint = record.lightningcount();
  LogStored("使用服务端数据初始化后 请求回复数量: ", *this);
}

int VuziEatData::ShownProgress() const {
  // Whole division: with a maximum of 100, satiety 20 and 5 points show 120, while 4 points add
  // nothing and show 20.
  return EatProgress + VuziEatSliderMaxValue() * (StoredActionPoint / kPointsPerMeal);
}

std::string VuziEatData::ProgressText() const { return Format("{0}/{1}", ShownProgress(), VuziEatSliderMaxValue()); }

float VuziEatData::ProgressSliderValue() const { return static_cast<float>(ShownProgress()) / VuziEatSliderMaxValue(); }

void VuziEatData::ProgressValueChanged(int satiety) {
  EatProgress += satiety;
  // One call can fill several meals: at a maximum of 100, satiety 80 plus 150 makes 230, which
  // pays for 2 meals and leaves 30.
  const int meals = EatProgress / VuziEatSliderMaxValue();
  EatProgress %= VuziEatSliderMaxValue();
  if (meals > 0) AddStoreActionPoint(meals * VuziEatCanGetActionPoint());
}

void VuziEatData::AddStoreActionPoint(int count) {
  LogStored(Format("请求回复行动点前 请求回复数量: {0}", count), *this);
  StoredActionPoint += count;
  LogStored(Format("请求回复行动点后 请求回复数量: {0}", count), *this);
}

void VuziEatData::ReceiveStoreActionPoint(int count) {
  LogStored(Format(":ReceiveStoreActionPoint 变更前 行动点变更数值: {0}", count), *this);
  StoredActionPoint -= count;
  LogStored(Format(":ReceiveStoreActionPoint 变更后 行动点变更数值: {0}", count), *this);
  // Clamped after the log, so taking 5 from 3 is logged as -2 and stored as 0.
  StoredActionPoint = std::max(StoredActionPoint, 0);
}
