// The mail page of the records screen, its cells, the open mail and the question before deleting them all.
#pragma once

#include "game/hud/item_cells.h"
#include "game/mail/mail_model.h"
#include "ui/kd_scroll_view.h"
#include "ui/ui_base.h"

// A row of the mail list. SetData only stores the mail, and RefreshUI must follow to show it;
// calling RefreshUI without a mail would dereference null.
class MailItem : public KDScrollViewItem {
 public:
  Event<MailItem&> Event_ItemButtonClicked;
  const Ref<MailData>& Data() const { return data; }
  void SetData(Ref<MailData> mail) { data = std::move(mail); }
  void RefreshUI();

 private:
  void OnAwake() override;

  Handle<Image> bgImage;
  Handle<Label> titleText, dateText;
  Handle<Button> itemButton;
  Handle<Node> selectMask, readMask, readMarker, unreadMarker, unReceiveMarker, unReceiveRedDot;
  Ref<MailData> data;
  BINDINGS(MailItem, bgImage, titleText, dateText, itemButton, selectMask, readMask, readMarker, unreadMarker,
           unReceiveMarker, unReceiveRedDot)
};

// One reward of the open mail. The received flag is that of the whole mail, so its rewards are
// masked together.
class MailUI_MailDetailRewardItem : public KDScrollViewItem {
 public:
  void Show(const Article& reward, bool received);

 private:
  Handle<MapObjectItemComponent> itemComponent;
  Handle<Node> receivedMask;
  BINDINGS(MailUI_MailDetailRewardItem, itemComponent, receivedMask)
};

class MailUI_MailDetail : public BindableView {
 public:
  // Raised with the mail on show. This view changes no mail itself, so the listener must do the
  // work and have the view redrawn.
  Event<const Ref<MailData>&> Event_DeleteOneMail, Event_ReceiveOneMail;
  const Ref<MailData>& Data() const { return data; }
  /// Redraws.
  void SetData(Ref<MailData> mail);
  // Draws the current mail again after its state has changed, and does nothing before a mail is
  // set.
  void RefreshUI();

 private:
  void OnAwake() override;

  Handle<Label> mailTypeText, haveRewardDesContentText, noRewardDesContentText, desRewardText, deletelButtonText,
      receiveButtonText;
  Handle<KDScrollView> attachmentKDScrollView;
  Handle<Node> haveRewardContent;
  // noRewardContent is both the layout that is switched on and the part that scrolls, while the
  // layout with rewards has a separate node for each.
  Handle<ScrollRect> haveRewardScroll, noRewardContent;
  Handle<Button> deletelButton, receiveButton;
  Ref<MailData> data;
  BINDINGS(MailUI_MailDetail, mailTypeText, haveRewardDesContentText, noRewardDesContentText, desRewardText,
           attachmentKDScrollView, haveRewardContent, haveRewardScroll, noRewardContent, deletelButton, receiveButton,
           deletelButtonText, receiveButtonText)
};

/// The widgets of the mail page.
class MailView : public BindableView {
 public:
  Handle<Node> noMailContent, hasMailContent;
  Handle<Label> noMailText, deleteAllButtonText, collectAllButtonText;
  Handle<KDScrollView> mailListKDScrollView;
  Handle<Button> deleteAllButton, collectAllButton;
  Handle<MailUI_MailDetail> mailDetail;
  BINDINGS(MailView, noMailContent, hasMailContent, noMailText, mailListKDScrollView, deleteAllButton, collectAllButton,
           mailDetail, deleteAllButtonText, collectAllButtonText)
};

// Holds the selection and joins the list, the detail view and the model. Show always starts afresh
// on the first mail, so a selection does not outlast closing and reopening the page.
class MailInterface : public BindableView {
 public:
  void Show();
  void Hide();

 private:
  void OnAwake() override;
  // With init true the mails are fetched and the first is selected, as after a delete; with false
  // the present list and selection are drawn again.
  void Redraw(bool init);
  void Select(MailItem& cell);

  Handle<MailView> view;
  // The mail that the detail view shows; null before the first mail is selected and whenever a
  // redraw finds no mails.
  Ref<MailData> curSelectMail;
  BINDINGS(MailInterface, view)
};

/// The widgets of the question before deleting the read mails.
class MailAllDeleteView : public BindableView {
 public:
  Handle<Label> titleText, contentText, cancelButtonText, deleteButtonText;
  Handle<Button> cancelButton, deleteButton;
  BINDINGS(MailAllDeleteView, titleText, contentText, cancelButton, deleteButton, cancelButtonText, deleteButtonText)
};

// Asks for a yes or no. The delete button answers true, while cancelling or closing answers false,
// so each of these ways out reaches the callback.
class MailAllDeleteUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  void OnShow() override {}
  // Needed for every showing, since Answer empties the callback.
  void SetCallback(std::function<void(bool)> then) { callback = std::move(then); }

 private:
  void OnCloseButtonClick() override { Answer(false); }
  void Answer(bool remove);

  Handle<MailAllDeleteView> view;
  std::function<void(bool)> callback;
  BINDINGS(MailAllDeleteUICtrl, view)
};
