#include "game/animation/message_dialogue_window_in_map.h"

#include "engine/scene/time.h"

REGISTER_COMPONENT(MessageDialogueWindowInMap)

namespace {

constexpr float BASE_POINT_POSITION_Y = -0.55f;
constexpr float BASE_POSITION_Y = 1.83f;
constexpr float BASE_POSITION_Y_CANTEAT = 2.53f;
constexpr float kShownSeconds = 5;
constexpr Vec2 kMargins{0.4f, 0.3f};

}  // namespace

void MessageDialogueWindowInMap::Show(const std::string& msg, float maxWidth, bool canEat) {
  waitTime_ = kShownSeconds;
  dialoguePanelUpAndDown->SetActive(true);
  dialogueUpAndDownText->SetText(msg);

  const float textWidth = dialogueUpAndDownText->PreferredWidth();
  const bool wraps = textWidth >= maxWidth;
  dialogueUpAndDownText->SetSize({wraps ? maxWidth - kMargins.x : 0, 0});
  const Vec2 size{wraps ? maxWidth : textWidth + kMargins.x, dialogueUpAndDownText->PreferredHeight() + kMargins.y};
  dialoguePanelRender->SetSize(size);
  dialoguePanelUpAndDown->SetLocalPosition({0, size.y / 2 + (canEat ? BASE_POSITION_Y : BASE_POSITION_Y_CANTEAT), 0});
  dialoguePanelUpAndDownPoint->SetLocalPosition({0, (1 - size.y) / 2 + BASE_POINT_POSITION_Y, 0});
}

void MessageDialogueWindowInMap::Hide() { dialoguePanelUpAndDown->SetActive(false); }

void MessageDialogueWindowInMap::OnUpdate() {
  if (waitTime_ <= 0) return;
  waitTime_ -= Time::Delta();
  if (waitTime_ <= 0) Hide();
}
