/*
 * Runs a mail page made of a list, the open mail and buttons that collect or delete. The cells and
 * the detail view only raise events; MailInterface answers them by calling MailModel and then
 * Redraw, which reads the changed mails again. The selection is shared through curSelectMail and
 * each mail's isSelect flag, which the cells read for their colours. Deleting everything first
 * asks in a separate window, which hands its answer to a callback.
 */
#include "game/mail/mail_interface.h"

#include "framework/ui_util.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"

REGISTER_COMPONENT(MailItem)
REGISTER_COMPONENT(MailUI_MailDetailRewardItem)
REGISTER_COMPONENT(MailUI_MailDetail)
REGISTER_COMPONENT(MailView)
REGISTER_COMPONENT(MailInterface)
REGISTER_COMPONENT(MailAllDeleteView)
REGISTER_COMPONENT(MailAllDeleteUICtrl)

using GameAnalysisMgr::GameAnalysisMethod;

namespace {

constexpr TextId kNoMailText{209000016}, kCollectAllText{209000012}, kDeleteAllText{209000013};
constexpr TextId kReceiveText{209000014}, kDeleteText{209000015}, kRewardsText{209000021};
constexpr TextId kDialogTitle{209000017}, kDialogQuestion{209000018}, kCancelText{209000019};
constexpr int kCollectAllEvents[] = {2702, 12601};
constexpr int kDeleteAllEvent = 2703, kDeleteConfirmedEvent = 12602;

struct CellColours {
  Color background, title, date;
};
constexpr CellColours kSelected{Color::FromHex(0xDDEBED), Color::FromHex(0x51768E), Color::FromHex(0x7795A6)};
constexpr CellColours kOther{Color::FromHex(0xF0E2CD), Color::FromHex(0x7D5526), Color::FromHex(0x997A57)};

TextId TypeText(MailType type) {
  switch (type) {
    case MailType::MonthCard:
      return TextId{209000026};
    case MailType::Feedback:
      return TextId{209000027};
    case MailType::Recharge:
      return TextId{209000029};
    default:
      return TextId{209000028};
  }
}

}  // namespace

void MailItem::OnAwake() {
  // Passes the cell rather than a mail, so the listener gets whichever mail the cell holds at the
  // time of the click.
  itemButton->onClick.Add(this, [this] { Event_ItemButtonClicked.Raise(*this); });
}

void MailItem::RefreshUI() {
  // A cell may have shown another mail before, so its markers are cleared and the switch below
  // turns on just those that fit.
  for (const auto& marker : {selectMask, readMask, readMarker, unreadMarker, unReceiveMarker}) marker->SetActive(false);
  const CellColours& colours = data->isSelect ? kSelected : kOther;
  selectMask->SetActive(data->isSelect);
  bgImage->SetColor(colours.background);
  titleText->SetColor(colours.title);
  dateText->SetColor(colours.date);
  switch (data->state) {
    case MailStatus::NotRead:
      (MailModel::HasReward(*data) ? unReceiveMarker : unreadMarker)->SetActive(true);
      // The red dot sets an unopened mail with rewards apart from one that was opened but not
      // collected; both show unReceiveMarker.
      unReceiveRedDot->SetActive(MailModel::HasReward(*data));
      break;
    case MailStatus::NotReceived:
      unReceiveMarker->SetActive(true);
      unReceiveRedDot->SetActive(false);
      break;
    case MailStatus::Read:
    case MailStatus::Received:
      readMarker->SetActive(true);
      // The selected cell already wears selectMask, so the read mask is kept for the others.
      readMask->SetActive(!data->isSelect);
      break;
    case MailStatus::Delete:
      break;
  }
  UIUtil::SetTextCutToWidth(*titleText, data->title);
  dateText->SetText(MailModel::TimeText(*data));
}

void MailUI_MailDetailRewardItem::Show(const Article& reward, bool received) {
  itemComponent->Show(reward);
  receivedMask->SetActive(received);
}

void MailUI_MailDetail::OnAwake() {
  // Both buttons read data when clicked, so they act on the mail shown at that moment and need no
  // new listener for each mail.
  deletelButton->onClick.Add(this, [this] { Event_DeleteOneMail.Raise(data); });
  receiveButton->onClick.Add(this, [this] { Event_ReceiveOneMail.Raise(data); });
  TextExpansion::SetText(deletelButtonText, kDeleteText);
  TextExpansion::SetText(receiveButtonText, kReceiveText);
  attachmentKDScrollView->Initialize(true);
}

void MailUI_MailDetail::SetData(Ref<MailData> mail) {
  data = std::move(mail);
  RefreshUI();
}

void MailUI_MailDetail::RefreshUI() {
  if (!data) return;
  mailTypeText->SetText(L10Mgr::GetText(TypeText(data->type)));
  // Both layouts get the text, and the choice further down decides which of them is seen.
  haveRewardDesContentText->SetText(data->content);
  noRewardDesContentText->SetText(data->content);
  // A long letter scrolls, and each mail is read from its start.
  for (const auto& scroll : {haveRewardScroll, noRewardContent}) scroll->SetVerticalNormalizedPosition(1);
  TextExpansion::SetText(desRewardText, kRewardsText);
  const bool received = data->state == MailStatus::Received;
  attachmentKDScrollView->Fill<MailUI_MailDetailRewardItem>(
      data->rewardList,
      [received](MailUI_MailDetailRewardItem& cell, const Article& reward) { cell.Show(reward, received); });
  // Everything is switched off first, since the mail shown before may have used the other layout
  // or button.
  deletelButton->SetActive(false);
  receiveButton->SetActive(false);
  haveRewardContent->SetActive(false);
  noRewardContent->SetActive(false);
  // A mail with rewards cannot be deleted from here until they are received. With two rewards in
  // state NotReceived it offers receiveButton; once Received, it offers deletelButton and both
  // rewards are masked.
  if (!MailModel::HasReward(*data)) {
    noRewardContent->SetActive(true);
    deletelButton->SetActive(true);
  } else {
    haveRewardContent->SetActive(true);
    (received ? deletelButton : receiveButton)->SetActive(true);
  }
}

void MailInterface::OnAwake() {
  TextExpansion::SetText(view->noMailText, kNoMailText);
  TextExpansion::SetText(view->collectAllButtonText, kCollectAllText);
  TextExpansion::SetText(view->deleteAllButtonText, kDeleteAllText);
  view->collectAllButton->onClick.Add(this, [this] {
    for (const int event : kCollectAllEvents) GameAnalysisMethod(event);
    MailModel::ReceiveAllMail();
    // Collecting changes states but removes no mail, so the list is not fetched again and the
    // selection stays.
    Redraw(false);
  });
  view->deleteAllButton->onClick.Add(this, [this] {
    GameAnalysisMethod(kDeleteAllEvent);
    UIMgr::ShowUI<MailAllDeleteUICtrl>()->SetCallback(Guarded(this, [this](bool remove) {
      if (!remove) return;
      MailModel::DeleteAllMailData();
      // The page is redrawn from the callback of the fetch, not straight after the delete call.
      MailModel::GetMailDataList(Guarded(this, [this] { Redraw(true); }));
    }));
  });
  view->mailDetail->Event_ReceiveOneMail.Add(this, [this](const Ref<MailData>& mail) {
    MailModel::ReceiveOneMail(mail);
    Redraw(false);
  });
  view->mailDetail->Event_DeleteOneMail.Add(this, [this](const Ref<MailData>& mail) {
    // The reference is to the detail view's own data, not to an element of the list, so erasing
    // leaves it valid. Redraw may replace that data, so it must come last.
    std::erase(MailModel::mailDataList, mail);
    MailModel::DeleteOneMailData(mail);
    Redraw(true);
  });
  // Each cell is subscribed once, when it is made. Doing this in Fill would add another listener
  // on every redraw, and one click would then select several times.
  view->mailListKDScrollView->OnNewCell<MailItem>(
      [this](MailItem& cell) { cell.Event_ItemButtonClicked.Add(this, &MailInterface::Select); });
  view->mailListKDScrollView->Initialize(true);
}

void MailInterface::Show() {
  SetActive(true);
  Redraw(true);
}

void MailInterface::Hide() { SetActive(false); }

void MailInterface::Select(MailItem& cell) {
  // The old flag is cleared before the new mail is selected. The other way round, a click on the
  // mail already open would leave it unselected.
  if (curSelectMail) curSelectMail->isSelect = false;
  MailModel::MailDataSelected(cell.Data());
  curSelectMail = cell.Data();
  Redraw(false);
}

void MailInterface::Redraw(bool init) {
  view->noMailContent->SetActive(false);
  view->hasMailContent->SetActive(false);
  if (init) MailModel::GetMailDataList();
  // Every mail may be in a state that is never listed.
  if (!MailModel::HasMail() || MailModel::mailDataList.empty()) {
    view->noMailContent->SetActive(true);
    // Lets go of a mail that is no longer listed, so a later redraw cannot open it again.
    curSelectMail = nullptr;
    return;
  }
  view->hasMailContent->SetActive(true);
  // The selection is settled before the list is filled, because RefreshUI takes each cell's
  // colours from isSelect.
  if (init) {
    curSelectMail = MailModel::mailDataList.front();
    MailModel::MailDataSelected(curSelectMail);
  }
  view->mailListKDScrollView->Fill<MailItem>(MailModel::mailDataList, [](MailItem& cell, const Ref<MailData>& mail) {
    cell.SetData(mail);
    cell.RefreshUI();
  });
  // Only a fresh list returns to the first mail; after a click or a collection the player keeps
  // the place scrolled to.
  if (init) view->mailListKDScrollView->MoveTargetToCenter(0);
  // Nothing may be selected yet when a redraw keeps the selection, and then the first mail is
  // opened.
  view->mailDetail->SetData(curSelectMail ? curSelectMail : MailModel::mailDataList.front());
}

void MailAllDeleteUICtrl::OnCreate() {
  TextExpansion::SetText(view->titleText, kDialogTitle);
  TextExpansion::SetText(view->contentText, kDialogQuestion);
  TextExpansion::SetText(view->deleteButtonText, kDeleteText);
  TextExpansion::SetText(view->cancelButtonText, kCancelText);
  view->deleteButton->onClick.Add(this, [this] {
    Answer(true);
    GameAnalysisMethod(kDeleteConfirmedEvent);
  });
  view->cancelButton->onClick.Add(this, [this] { Answer(false); });
}

void MailAllDeleteUICtrl::Answer(bool remove) {
  // The callback is taken out before it runs, so one question gets one answer: a second click
  // finds it empty and only hides the window. A callback that sets a new one does not have it
  // wiped afterwards.
  const auto then = std::exchange(callback, nullptr);
  Hide();
  if (then) then(remove);
}
