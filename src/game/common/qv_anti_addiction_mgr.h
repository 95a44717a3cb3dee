// Checks a player's identity, and limits the hours in which minors may play.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/event.h"

/// Under 8, under 16, under 18, and the rest.
enum class Generation { Child, Teens, Juvenile, Adults };

namespace QVAntiAddictionMgr {

// The legal limits for minors: money a month and at a time, and seconds of trial play.
inline constexpr int MonthlyRechargeLimit_Teens = 200;
inline constexpr int SingleRechargeLimit_Teens = 50;
inline constexpr int MonthlyRechargeLimit_Juvenile = 400;
inline constexpr int SingleRechargeLimit_Juvenile = 100;
inline constexpr int ExperienceTime = 3600;

/// The days on which minors may play, as "yyyy-MM-dd". Without it there is none.
inline std::function<std::vector<std::string>()> HolidayProvider;
/// Without it, the device's time.
inline std::function<DateTime()> CurrentTimeProvider;

/// Play is not allowed now. At most once for each `Initialize`.
inline Event<> Event_IsGameDisableTime;
/// A minor may play now.
inline Event<> Event_IsNotAdult;

/// Whether the player may play now; in strict mode no minor may. `birthday` is eight digits, the year first.
bool Initialize(bool strictMode, bool certified, bool skipCheck, const std::string& birthday);
/// Once a frame.
void Update();
bool CheckIsGameDisableTime(bool forceCheck);

Generation GetGeneration();
bool IsNotAdult();

/// An 18-character citizen number with the right check character.
bool VerifyIDCard(std::string_view idCard);
/// Chinese characters, in groups that single middle dots join.
bool VerifyName(std::string_view name);

}  // namespace QVAntiAddictionMgr
