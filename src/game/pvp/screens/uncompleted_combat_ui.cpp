#include "game/pvp/screens/uncompleted_combat_ui.h"

#include <fmt/format.h>

#include "engine/scene/time.h"
#include "game/pvp/model/matches.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(UncompletedCombatUI)

namespace {

constexpr int kSecondsToChoose = 10;
constexpr TextId kQuestionText{200000059};

}  // namespace

void UncompletedCombatUI::OnCreate() {
  confirmButton->onClick.Add(this, [this] {
    Hide();
    BattleModel::ContinueTheUncompletedCombat();
  });
  cancleButton->onClick.Add(this, &UncompletedCombatUI::GiveUp);
}

void UncompletedCombatUI::OnShow() {
  timer_ = kSecondsToChoose;
  TextExpansion::SetText(describe, kQuestionText, kSecondsToChoose);
}

void UncompletedCombatUI::OnUpdate() {
  timer_ -= Time::Delta();
  if (timer_ <= 0) return GiveUp();
  TextExpansion::SetText(describe, kQuestionText, fmt::format("{}s", static_cast<int>(timer_)));
}

void UncompletedCombatUI::GiveUp() {
  Hide();
  BattleModel::FinishTheUncompletedCombat();
}
