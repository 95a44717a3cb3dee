// Widgets that show who a player is: the level with its experience, and the avatar.
#pragma once

#include "ui/bindable_view.h"
#include "ui/kd_slider.h"

/// Follows the own level and experience.
class LevelView : public BindableView {
 public:
  virtual void Show() = 0;

 private:
  void OnAwake() override;
};

class LevelAndExpComponent : public LevelView {
 public:
  void Show() override;

  Handle<Image> expSliderImage;
  Handle<Label> levelText;

  BINDINGS(LevelAndExpComponent, expSliderImage, levelText)
};

class PlayerInfoComponent : public LevelView {
 public:
  void Show() override;

  Handle<Label> leveltext, expText;
  Handle<KDSlider> expSlider;

  BINDINGS(PlayerInfoComponent, leveltext, expText, expSlider)
};

/// Any player's picture and level: `<Avatar/>`.
class KDAvatarComponent : public BindableView {
 public:
  Event<> Event_OnAvatarClick;

  /// The default picture, until that of the address has arrived.
  void ShowAvatar(const std::string& avatarUrl, int level, bool clickable);
  void ShowAvatar(Ref<Sprite> sprite, int level, bool clickable);

  Handle<Button> avatarButton;
  Handle<Image> avatarIcon;
  Handle<Label> levelText;

 private:
  void OnAwake() override;

  std::string currentUrl_;

  BINDINGS(KDAvatarComponent, avatarButton, avatarIcon, levelText)
};
