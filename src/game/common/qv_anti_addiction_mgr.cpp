#include "game/common/qv_anti_addiction_mgr.h"

#include <map>
#include <regex>

#include "base/clock.h"
#include "base/debug.h"
#include "base/utf8.h"
#include "engine/scene/time.h"
#include "framework/timer_mgr.h"

namespace QVAntiAddictionMgr {
namespace {

/// Region, year, month, day, sequence and check character of a citizen number.
const std::regex verifyIdCardNumberReg(R"(^(\d{6})(\d{4})(\d{2})(\d{2})(\d{3})([0-9]|X)$)", std::regex::icase);
/// Groups of ideographs that single middle dots join.
const std::wregex verifyIdCardNameReg(L"^[一-龥]+(·[一-龥]+)*$");
/// No legal name is longer. The pattern's matcher goes one call deeper for each character, so that a long pasted text
/// would run out of stack before it could be turned away.
constexpr std::size_t kLongestName = 64;
/// The weights of the first 17 digits of a citizen number, and the check character of each weighted sum modulo 11
/// (GB 11643-1999).
constexpr std::array verifyIdCardParam{7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
const std::map<int, char> verifyDic{{0, '1'}, {1, '0'}, {2, 'X'}, {3, '9'}, {4, '8'}, {5, '7'},
                                    {6, '6'}, {7, '5'}, {8, '4'}, {9, '3'}, {10, '2'}};

bool Initialized = false;
bool IsStrictMode = false;
bool IsHoliday = false;
bool Certified = false;
bool SkipCheck = false;
/// Until the player has been told once.
bool checkIsDisableGameTime = false;
Generation generation = Generation::Child;

void Log(std::string_view detail) { Debug::LogI("实名认证防沉迷", detail); }

bool AllDigits(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// A birth date that cannot be read proves no age.
int AgeOf(const std::string& birthday) {
  constexpr std::size_t kDigits = 8;
  constexpr int kOneYear = 10000;  // in a date that is written as one number
  if (birthday.size() != kDigits || !AllDigits(birthday)) return 0;
  return (std::stoi(Clock::LocalNow().ToString("yyyyMMdd")) - std::stoi(birthday)) / kOneYear;
}

void CheckGeneration(const std::string& birthday) {
  constexpr int kLeastAges[] = {8, 16, 18};
  constexpr const char* kNames[] = {"Child", "Teens", "Juvenile", "Adults"};
  const auto group = std::ranges::upper_bound(kLeastAges, AgeOf(birthday)) - kLeastAges;
  generation = static_cast<Generation>(group);
  Log(Format("GetGeneration:{0}", kNames[group]));
}

void CheckIsHoliday() {
  const std::vector<std::string> holidays = HolidayProvider ? HolidayProvider() : std::vector<std::string>();
  IsHoliday = std::ranges::count(holidays, TimerMgr::GetBeiJingDateTime().ToString("yyyy-MM-dd")) > 0;
  Log(Format("IsHoliday:{0}", IsHoliday));
}

void Refuse() {
  checkIsDisableGameTime = false;
  Event_IsGameDisableTime.Raise();
}

}  // namespace

bool Initialize(bool strictMode, bool certified, bool skipCheck, const std::string& birthday) {
  Log(Format("AntiAddictionMgr初始化 seriousMode:{0}, certified:{1}, skipCheck:{2}, birthday:{3}", strictMode,
             certified, skipCheck, birthday));
  IsStrictMode = strictMode;
  Certified = certified;
  SkipCheck = skipCheck;
  Initialized = certified && !skipCheck;
  if (!Initialized) return true;

  checkIsDisableGameTime = true;
  CheckGeneration(birthday);
  CheckIsHoliday();
  if (!IsNotAdult()) return true;
  if (IsStrictMode || CheckIsGameDisableTime(false)) {
    Refuse();
    return false;
  }
  Event_IsNotAdult.Raise();
  return true;
}

void Update() {
  constexpr int kFramesPerCheck = 30;
  if (!Initialized || !checkIsDisableGameTime || Time::FrameCount() % kFramesPerCheck != 0) return;
  if (!CheckIsGameDisableTime(false)) return;
  Log("现在是禁止游戏时间");
  Refuse();
}

bool CheckIsGameDisableTime(bool forceCheck) {
  constexpr int kPlayHour = 20;
  const bool applies = forceCheck || (Certified && !SkipCheck && IsNotAdult());
  if (!applies) return false;
  return !IsHoliday || (CurrentTimeProvider ? CurrentTimeProvider() : Clock::LocalNow()).Hour() != kPlayHour;
}

Generation GetGeneration() { return generation; }
bool IsNotAdult() { return generation != Generation::Adults; }

bool VerifyIDCard(std::string_view idCard) {
  if (!std::regex_match(idCard.begin(), idCard.end(), verifyIdCardNumberReg)) return false;
  int sum = 0;
  for (std::size_t i = 0; i < verifyIdCardParam.size(); ++i) sum += (idCard[i] - '0') * verifyIdCardParam[i];
  // The pattern takes a small x, which the check character, always a capital, turns away.
  return idCard.back() == verifyDic.at(sum % static_cast<int>(verifyDic.size()));
}

bool VerifyName(std::string_view name) {
  const std::u32string characters = Utf8::Decode(name);
  if (characters.size() > kLongestName) return false;
  return std::regex_match(std::wstring(characters.begin(), characters.end()), verifyIdCardNameReg);
}

}  // namespace QVAntiAddictionMgr
