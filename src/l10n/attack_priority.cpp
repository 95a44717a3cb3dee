/*
 * Turns a set of `CombatUnitEnum` bits into words by joining a text for each listed kind, in the
 * order of the list.
 */
#include "l10n/attack_priority.h"

#include "l10n/l10_mgr.h"
#include "tables/table_enums.h"

std::string ComUtil::AttackPriority(int attackPriority) {
  constexpr TextId kAnyTarget{213000020};
  constexpr TextId kTraps{213000021};
  using enum CombatUnitEnum;
  std::string text;
  for (const CombatUnitEnum kind : {Tower, Resource, Basecamp, Sentry, Trap, Hero}) {
    if (attackPriority & static_cast<int>(kind)) text += L10Mgr::GetText(kind == Trap ? kTraps : kAnyTarget);
  }
  // No listed bit, as with 0, reads as any target.
  return text.empty() ? L10Mgr::GetText(kAnyTarget) : text;
}
