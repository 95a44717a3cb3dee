// What the client and the server agree on about the Purchase table.
#pragma once

/// The values of its column `type`.
namespace PurchaseKind {
inline constexpr int kMonthCard = 1;
inline constexpr int kDailyPackage = 2;
inline constexpr int kWeeklyPackage = 3;
inline constexpr int kMonthlyPackage = 4;
inline constexpr int kDisposablePackage = 5;
inline constexpr int kDiamond = 6;
inline constexpr int kDisposableDiamond = 7;
inline constexpr int kAdvancedLand = 8;
inline constexpr int kLevelGlory = 9;
}  // namespace PurchaseKind

namespace MonthCardSeconds {
inline constexpr int kExtension = 30 * 24 * 60 * 60;
inline constexpr int kNew = kExtension - 1;
}  // namespace MonthCardSeconds
