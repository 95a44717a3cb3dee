/*
 * Hands the player's answer to one of two callbacks, which RefreshUI sets; an empty one merely
 * closes the window.
 */
#include "game/chapters/chapter_cache_tip_ui_ctrl.h"

REGISTER_COMPONENT(ChapterCacheTipUICtrl)

void ChapterCacheTipUICtrl::OnCreate() {
  confirmButton->onClick.Add(this, [this] { Answer(confimCallback_); });
  cancelButton->onClick.Add(this, [this] { Answer(cancleCallback_); });
}

void ChapterCacheTipUICtrl::RefreshUI(Action confirm, Action cancel) {
  confimCallback_ = std::move(confirm);
  cancleCallback_ = std::move(cancel);
}

void ChapterCacheTipUICtrl::Answer(Action callback) {
  // Hidden first, so that a callback may show this window again.
  Hide();
  if (callback) callback();
}
