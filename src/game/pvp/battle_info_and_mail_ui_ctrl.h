// The records of battles, and the mail.
#pragma once

#include "engine/canvas/toggle.h"
#include "game/mail/mail_interface.h"
#include "game/pvp/screens/record_avatar_menu.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

class CombatRecordItem;
struct CombatRecordItemData;

enum class BattleInfoAndMailEnum { Defense, Attack, Mail };

/// The widgets of the records of battles and of the mail.
class BattleInfoAndMailView : public BindableView {
 public:
  Handle<Toggle> defenseTabToggle, attackTabToggle, mailTabToggle;
  Handle<Label> titleText, defenseTabToggleText, attackTabToggleText, mailTabToggleText, noRecordText;
  Handle<MailInterface> mailInterface;
  Handle<Node> recordInterface, noRecord, mailRed;
  Handle<KDScrollView> scrollView;
  Handle<RecordAvatarMenu> menuButtons;
  BINDINGS(BattleInfoAndMailView, titleText, defenseTabToggle, attackTabToggle, mailTabToggle, defenseTabToggleText,
           attackTabToggleText, mailTabToggleText, noRecordText, mailInterface, recordInterface, noRecord, mailRed,
           scrollView, menuButtons)
};

class BattleInfoAndMailUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow(BattleInfoAndMailEnum page);

 private:
  Toggle& TabOf(BattleInfoAndMailEnum page) const;
  void ShowPage(BattleInfoAndMailEnum page);
  void RefreshRecords();
  void RefreshMailBadge();
  void ListenTo(CombatRecordItem& row);

  void OnReplyButtonClick(const CombatRecordItemData& record);
  void OnRevengeButtonClick(const CombatRecordItemData& record);
  void RequestRevenge(const std::string& recordId);
  /// Gives what ends the wait for a reply.
  Action BeginInteraction();

  Handle<BattleInfoAndMailView> view;
  BattleInfoAndMailEnum uiType_ = BattleInfoAndMailEnum::Defense;  ///< The page that is shown.
  bool interaction_ = false;                                       ///< A replay or a revenge has been asked for.
  BINDINGS(BattleInfoAndMailUICtrl, view)
};
