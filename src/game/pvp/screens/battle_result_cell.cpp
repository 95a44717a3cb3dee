/*
 * Paints what the rows about battles share, from whichever of the caller's two palettes fits the
 * outcome.
 */
#include "game/pvp/screens/battle_result_cell.h"

#include "framework/math_util.h"
#include "l10n/text_expansion.h"

namespace {

constexpr TextId kAttackWonText{209000004}, kAttackLostText{209000005};
constexpr TextId kDefenceWonText{209000006}, kDefenceLostText{209000007};

}  // namespace

const ResultColours& BattleResultCell::ShowResult(bool attacked, bool won, const std::string& timeAgo,
                                                  const ResultColours& victory, const ResultColours& defeat) {
  const ResultColours& colours = won ? victory : defeat;
  background->SetColor(ColorUtil::ParseHexString(colours.background));
  battleResultBg->SetColor(ColorUtil::ParseHexString(colours.badge));
  // Both flags are from the player's side: a defence that held has attacked false and won true,
  // and reads kDefenceWonText.
  const TextId result =
      attacked ? (won ? kAttackWonText : kAttackLostText) : (won ? kDefenceWonText : kDefenceLostText);
  TextExpansion::SetText(battleResultText, result);
  battleResultText->SetColor(ColorUtil::ParseHexString(colours.text));
  battleTime->SetText(timeAgo);
  battleTime->SetColor(ColorUtil::ParseHexString(colours.time));
  // Refers to the caller's own palette, so a temporary must not be passed in.
  return colours;
}
