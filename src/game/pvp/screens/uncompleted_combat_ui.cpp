#include "game/pvp/screens/uncompleted_combat_ui.h"

#include <fmt/format.h>

#include "engine/canvas/event_system.h"
#include "engine/canvas/rect_transform.h"
#include "engine/scene/time.h"
#include "game/pvp/model/matches.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(UncompletedCombatUI)

namespace {

constexpr int kSecondsToChoose = 10;
constexpr float kLongestCountedFrame = 0.1f;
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

bool UncompletedCombatUI::InSight() const {
  const Handle<RectTransform> button = confirmButton->GetComponent<RectTransform>();
  for (Handle<Node> hit = EventSystem::HitAt(button->ScreenRect().Center()); hit; hit = hit->Parent()) {
    if (hit == confirmButton->GetNode()) return true;
  }
  return false;
}

void UncompletedCombatUI::OnUpdate() {
  // The seconds are the player's to read and answer in: none pass while another screen, or the loading of the camp,
  // stands over the question, nor more than a short step in one frame, which the loading of a map may stretch to
  // seconds.
  if (!InSight()) return;
  timer_ -= std::min(Time::Delta(), kLongestCountedFrame);
  if (timer_ <= 0) return GiveUp();
  TextExpansion::SetText(describe, kQuestionText, fmt::format("{}s", static_cast<int>(timer_)));
}

void UncompletedCombatUI::GiveUp() {
  Hide();
  BattleModel::FinishTheUncompletedCombat();
}
