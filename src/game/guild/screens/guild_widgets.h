// Pieces that several guild screens are made of.
#pragma once

#include "engine/canvas/canvas_group.h"
#include "engine/tween/tween.h"
#include "game/guild/guild_data.h"
#include "game/hud/player_widgets.h"
#include "ui/kd_scroll_view_item.h"

/// Pulses the widget once.
void Highlight(const Component& widget);
/// Shows the timer's remaining time while it runs.
void ShowCountdown(Label& label, int timer);
/// A holder of the advanced month card gets a golden frame and name.
void ShowMonthCard(KDAvatarComponent& avatar, Label& name, bool isAdvanceMonthCard);
/// Where a pop-up over a list row goes: the offset is measured from the middle of the row's top edge, in units of 62.5
/// interface pixels (half the height of the reference screen over 6), as the guild's tips and menus were laid out.
Vec3 PopUpPoint(const Node& row, Vec2 offset);

/// A page of the guild's home screen.
class GuildTab : public BindableView {
 public:
  virtual void Show() = 0;
  /// Fades out.
  void Hide();
  /// Goes at once.
  void InitHide();

 protected:
  /// Activates the page and fades it in.
  void FadeIn(Action then = {});

 private:
  Tween fade_;
};

/// A guild's emblem, name, settings and announcement.
class GuildHeader : public BindableView {
 public:
  void Show(const GuildData& guild);

  Handle<Image> guildIcon;

 private:
  Handle<Label> guildNameText, guildLevelText, memberCountText, countryText, attendText, accessionText,
      announcementContentText;
  BINDINGS(GuildHeader, guildIcon, guildNameText, guildLevelText, memberCountText, countryText, attendText,
           accessionText, announcementContentText)
};

class GuildUI_MemberInterface_MemberItem : public KDScrollViewItem {
 public:
  // The player's own row stands out from the others.
  static constexpr Color Self_BG_Color = Color::FromHex(0xDDEBED), Self_Donate_Trophy_Color = Color::FromHex(0x557A91),
                         Self_Role_Color = Color::FromHex(0x79747D);
  static constexpr Color Other_BG_Color = Color::FromHex(0xF0E2CD),
                         Other_Donate_Trophy_Color = Color::FromHex(0x7E5627),
                         Other_Role_Color = Color::FromHex(0xBCA58A);
  static constexpr Color OnLine_State_Color = Color::FromHex(0x47850D), OffLine_State_Color = Color::FromHex(0xBCA58A);

  Event<GuildUI_MemberInterface_MemberItem&> Event_MemberItemBeClick;

  void Show(Ref<GuildMemberData> member);
  const Ref<GuildMemberData>& Data() const { return data_; }

 private:
  void OnAwake() override;
  void OnClick();

  Handle<KDAvatarComponent> avatar;
  Handle<Label> nameText, roleText, scoreText, trophyText, stateText;
  Ref<GuildMemberData> data_;
  BINDINGS(GuildUI_MemberInterface_MemberItem, avatar, nameText, roleText, scoreText, trophyText, stateText)
};
