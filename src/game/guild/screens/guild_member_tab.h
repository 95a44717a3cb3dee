// The home screen's first tab: the guild and its members, with the menu of what can be done to one.
#pragma once

#include "game/guild/screens/guild_widgets.h"
#include "ui/kd_scroll_view.h"

class GuildUI_OperationComponent : public BindableView {
 public:
  // The menu's size by the number of buttons it shows, and its pivot by the place of the member's cell in view.
  static constexpr Vec2 BG_Size_7_Button{166, 512}, BG_Size_5_Button{166, 368}, BG_Size_2_Button{166, 150};
  static constexpr Vec2 BG_Pivot_Content{1.05f, 0.5f}, BG_Pivot_Down2{1.05f, 0.38f}, BG_Pivot_Down1{1.05f, 0.25f},
      BG_Pivot_Down{1.05f, 0.15f};
  static constexpr std::string_view ButtonImageName_Green = "button_green", ButtonImageName_Red = "button_red",
                                    ButtonImageName_Gray = "button_grey";

  // Each raised with the menu by its button, which then hides the menu.
  Event<config::PositionId, GuildUI_OperationComponent&> Event_OnAppointMemberButtonClickHandler;
  Event<GuildUI_OperationComponent&> Event_OnKickOutMemberButtonClickHandler, Event_OnVisitButtonClickHandler,
      Event_OnAddFriendButtonClickHandler;

  /// `index` counts the cells in view; `position` is where the menu points, beside the member's cell.
  void Show(int index, Ref<GuildMemberData> member, Vec3 position);
  void Hide() { SetActive(false); }
  /// The member it acts on.
  const Ref<GuildMemberData>& Data() const { return data_; }
  /// A visit's button waits for the visit's reply.
  void SetVisitable(bool visitable) { visitButton->SetInteractable(visitable); }

 private:
  void OnAwake() override;
  void OnChoice(const Handle<Button>& button, Action action);
  void ShowOfficeButton(Button& button, config::PositionId office, TextId caption, bool shown);

  Handle<RectTransform> arrow;
  Handle<Button> visitButton, addFriendButton, appointLeaderButton, appointVicePresidentButton, appointElderButton,
      appointEliteButton, kickOutMemberButton;
  Ref<GuildMemberData> data_;
  BINDINGS(GuildUI_OperationComponent, arrow, visitButton, addFriendButton, appointLeaderButton,
           appointVicePresidentButton, appointElderButton, appointEliteButton, kickOutMemberButton)
};

class GuildUI_MemberInterface : public GuildTab {
 public:
  void Show() override;
  /// Fades the tab in and then shakes the guild's emblem; while that plays, asking again does nothing.
  void PlayAnimation();

 private:
  using Cell = GuildUI_MemberInterface_MemberItem;

  void OnAwake() override;
  void RefreshUI();
  void RefreshPosition();
  void RefreshApplyDot();
  void OpenMenu(Cell& cell);
  // What the member menu's buttons ask for.
  void Appoint(config::PositionId office, GuildUI_OperationComponent& menu);
  void Remove(GuildUI_OperationComponent& menu);
  void Visit(GuildUI_OperationComponent& menu);
  void AddFriend(GuildUI_OperationComponent& menu);
  /// Shows a tip to anybody else.
  bool CheckOfficer();
  void Exit();
  void Edit();
  void OpenApplyList();

  Handle<GuildHeader> header;
  Handle<KDScrollView> memberList;
  Handle<GuildUI_OperationComponent> operationComponent;
  Handle<Button> applyListButton, editorButton, exitGuildButton;
  Handle<Node> applyRedDot;
  /// While the tab's animation plays.
  bool isPlay = false;
  BINDINGS(GuildUI_MemberInterface, header, memberList, operationComponent, applyListButton, editorButton,
           exitGuildButton, applyRedDot)
};
