/*
 * Lets a player send one of their monsters to a guild member who asked for reinforcement. InitData
 * lists the monsters that fit the level, a tap on one goes through Choose to the quick panel, and
 * the panel's buy button reports back to Answer, which sends the help and closes the window. The
 * choice and the member's id are kept in the window between these steps. A notice that the same
 * member has been helped closes the window too.
 */
#include "game/guild/assistance_ui_ctrl.h"

#include "game/chat/chat_model.h"
#include "game/collection/my_monster_model.h"
#include "game/common/com_util/supplies.h"
#include "game/guild/guild_assistance.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_color_mgr.h"
#include "l10n/text_expansion.h"
#include "tables/rows/items.h"

REGISTER_COMPONENT(AssistanceMonsterItem)
REGISTER_COMPONENT(QuickAssistanceSubView)
REGISTER_COMPONENT(QuickAssistanceCtrl)
REGISTER_COMPONENT(AssistanceUIView)
REGISTER_COMPONENT(AssistanceUICtrl)

namespace {

constexpr TextId kTitleText{208000041}, kShortOfLightningText{208000042};
/// Why the list is empty: the player owns no monster at all, or only ones above the level asked for.
constexpr TextId kNoMonsterText{208000044}, kNoLowMonsterText{208000043};
// The amount label, the buy button and the hint about too little lightning all use this price, so
// they stay in agreement.
constexpr int kHelpPrice = 1;

}  // namespace

void AssistanceMonsterItem::OnAwake() {
  // Passes the cell itself, so the listener reads the monster that it shows at the time of the
  // tap.
  chooseButton->onClick.Add(this, [this] { Event_Click.Raise(*this); });
}

void AssistanceMonsterItem::Show(const Ref<MyMonsterData>& kind) {
  monsterId_ = kind->Id();
  objectBox->RefreshWithLevel(monsterId_, false, false);
  countText->SetText(Format("x{0}", kind->Count()));
}

void QuickAssistanceCtrl::OnAwake() {
  TextExpansion::SetText(view->quickAssistanceText, kShortOfLightningText);
  TextExpansion::SetText(view->titleText, kTitleText);
  view->closeButton->onClick.Add(this, [this] {
    TransformExpansion::PlayUIAnimation(view->panel, UIAnimationEnum::Hide).OnUIComplete(Guarded(this, [this] {
      SetActive(false);
    }));
    // Raised at once, while the hide animation is still playing; the panel goes inactive when that
    // ends.
    Event_CloseButtonClick.Raise();
  });
  // Added once for the panel's life. Init swaps answer_ instead of adding a handler, so a tap
  // reaches the latest choice and not the earlier ones as well.
  view->buyNumericalValueButton->Event_BuyNumericalValueButtonClickForUserDiamond.Add(
      this, [this](bool enough, int diamonds) {
        if (answer_) answer_(enough, diamonds);
      });
}

void QuickAssistanceCtrl::Init(int monsterId, std::function<void(bool, int)> answer) {
  answer_ = std::move(answer);
  view->objectBox->RefreshWithLevel(monsterId, false, false);
  TransformExpansion::PlayUIAnimation(view->panel, UIAnimationEnum::Appear);
  view->buyNumericalValueButton->InitData(data::VariableLightning, kHelpPrice, true);
  // With 0 lightning the hint shows, with 1 or more it is hidden.
  view->quickAssistanceText->SetActive(ComUtil::GetSuppliesValue(data::VariableLightning) < kHelpPrice);
}

void AssistanceUICtrl::OnCreate() {
  TextExpansion::SetText(view->assistanceText, kTitleText);
  view->selfMonsterScrollView->Initialize(true);
  // Subscribes when a cell is made, not when it is filled, so refilling the list does not make one
  // tap call Choose several times.
  view->selfMonsterScrollView->OnNewCell<AssistanceMonsterItem>(
      [this](AssistanceMonsterItem& item) { item.Event_Click.Add(this, &AssistanceUICtrl::Choose); });
  quickAssistanceCtrl->Event_CloseButtonClick.Add(this, [] {});
  ChatModel::Event_PlayerNotificationReinforcementCallBack.Add(this, &AssistanceUICtrl::OnHelped);
}

// The second argument is ignored. The quick panel is hidden first, as it may still be open from an
// earlier member's request.
void AssistanceUICtrl::InitData(int userId, int, int level) {
  assistanceUserId = userId;
  quickAssistanceCtrl->SetActive(false);
  TextColorMgr::RefreshText(view->actionAmountText, data::VariableLightning, kHelpPrice);
  myMonsterList = MyMonsterModel::GetDesignatedLevelMonster(level);
  view->noMonsterText->SetActive(myMonsterList.empty());
  TextExpansion::SetText(view->noMonsterText, MyMonsterModel::MonsterCount() == 0 ? kNoMonsterText : kNoLowMonsterText);
  view->selfMonsterScrollView->Fill<AssistanceMonsterItem>(
      myMonsterList, [](AssistanceMonsterItem& item, const Ref<MyMonsterData>& kind) { item.Show(kind); });
}

void AssistanceUICtrl::Choose(AssistanceMonsterItem& item) {
  // Stored before the panel opens, because Answer reads it later and is not given the monster.
  choice = item.MonsterId();
  quickAssistanceCtrl->SetActive(true);
  quickAssistanceCtrl->Init(choice, Guarded(this, [this](bool enough, int diamonds) { Answer(enough, diamonds); }));
}

void AssistanceUICtrl::Answer(bool enough, int diamonds) {
  // Too little lightning with 0 diamonds ends here and sends nothing. Too little with 3 diamonds
  // goes on, and the 3 are passed along with the help.
  if (!enough && diamonds < 1) return Hide();
  GuildModel::AssistanceOtherPlayer(choice, assistanceUserId, diamonds);
  quickAssistanceCtrl->SetActive(false);
  Close();
}

void AssistanceUICtrl::OnHelped(int userId) {
  // Another member was quicker.
  if (userId != assistanceUserId || !IsRunning()) return;
  // The subscription dates from OnCreate, so notices can also arrive when the window is not
  // running; the test above drops those and the ones about other members.
  quickAssistanceCtrl->SetActive(false);
  Close();
}
