// The home screen's first tab: the guild and its members, with the menu of what can be done to one.
#pragma once

#include "game/guild/screens/guild_widgets.h"
#include "ui/kd_scroll_view.h"

class GuildUI_OperationComponent : public BindableView {
 public:
  /// After a change of office, and after a removal.
  Event<> onAppointed, onRemoved;

  /// `index` counts the cells in view; `position` is where the menu points, beside the member's cell.
  void Show(int index, Ref<GuildMemberData> member, Vec3 position);
  void Hide() { SetActive(false); }

 private:
  void OnAwake() override;
  void OnChoice(const Handle<Button>& button, Action action);
  void ShowOfficeButton(Button& button, config::PositionId office, TextId caption, bool shown);
  void Appoint(config::PositionId office);
  void Remove();
  void Visit();
  void AddFriend();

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

 private:
  using Cell = GuildUI_MemberInterface_MemberItem;

  void OnAwake() override;
  void RefreshUI();
  void RefreshPosition();
  void RefreshApplyDot();
  void OpenMenu(Cell& cell);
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
  BINDINGS(GuildUI_MemberInterface, header, memberList, operationComponent, applyListButton, editorButton,
           exitGuildButton, applyRedDot)
};
