#include "game/pvp/screens/battle_result_cell.h"

#include "framework/math_util.h"
#include "l10n/text_expansion.h"

namespace {

struct Outcome {
  const char* background;
  const char* badge;
  const char* time;
  TextId attackText, defenceText;
};
constexpr Outcome kVictory{"E9F5CF", "5FB03A", "906F49", 209000004, 209000006};
constexpr Outcome kDefeat{"FBDCCB", "DD6D59", "7F4839", 209000005, 209000007};

}  // namespace

void BattleResultCell::ShowResult(bool attacked, int trophyChange, const std::string& timeAgo) {
  const Outcome& outcome = trophyChange > 0 ? kVictory : kDefeat;
  background->SetColor(ColorUtil::ParseHexString(outcome.background));
  battleResultBg->SetColor(ColorUtil::ParseHexString(outcome.badge));
  TextExpansion::SetText(battleResultText, attacked ? outcome.attackText : outcome.defenceText);
  battleTime->SetText(timeAgo);
  battleTime->SetColor(ColorUtil::ParseHexString(outcome.time));
}
