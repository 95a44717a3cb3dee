// What the player can do about the other side of a combat record.
#pragma once

#include "data.pb.h"
#include "engine/canvas/button.h"
#include "ui/bindable_view.h"

class RecordAvatarMenu : public BindableView {
 public:
  /// Beside an avatar, and shifted so that it stays within a list of that height.
  void Show(const data::PlayerData& player, Vec3 avatarPosition, float listHeight);
  void Close();

 private:
  void OnAwake() override;
  void OnPress(Button& button, int analyticsEvent, Action action);

  Handle<RectTransform> menuContent;
  Handle<Button> trigger;  ///< Covers the screen behind the menu.
  Handle<Button> addFriendButton, reportButton, blockButton, visitButton;
  data::PlayerData player_;
  BINDINGS(RecordAvatarMenu, menuContent, trigger, addFriendButton, reportButton, blockButton, visitButton)
};
