/*
 * Drives the common dialogs as a player would: each test shows one through UIMgr, taps its buttons
 * by name and checks the answer, the texts and whether the dialog has closed. Callbacks and
 * listeners are attached after ShowUI returns and before the tap. FinishAnimations comes before
 * most taps and pictures, so that they meet a dialog at rest.
 */
#include "engine/canvas/canvas.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/time.h"
#include "game/common/dialogs/buy_item_dialog_ui_ctrl.h"
#include "game/common/dialogs/buy_numerical_value_button_mgr.h"
#include "game/common/dialogs/contact_us_ui_ctrl.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/common/dialogs/item_detail_ui_ctrl.h"
#include "game/common/dialogs/manual_disconnect_ui_ctrl.h"
#include "game/common/dialogs/use_gem_tip_ui_ctrl.h"
#include "l10n/l10_mgr.h"
#include "network.pb.h"
#include "support/ui/interface_test.h"

namespace {

constexpr int kGold = 1, kDiamond = 3, kExperience = 4, kVipExperience = 6;
constexpr int kSprout = 100101, kFern = 100102, kEgg = 520301;

using GameDialogs = InterfaceTest;

TEST_F(GameDialogs, RewardsShowWithoutVipExperienceAndACallbackMayOpenTheNext) {
  // RefreshUI takes the list by reference and removes the VIP experience from it: five entries
  // become four, and the fern moves from index 2 to 1.
  std::vector<Article> rewards{{kGold, 1200}, {kVipExperience, 5}, {kFern, 3}, {kEgg, 1}, {kDiamond, 20}};
  int confirmed = 0;
  const auto popup = UIMgr::ShowUI<GainNewObjectUICtrl>();
  const auto shown = [&] { return std::ranges::count_if(popup->newObjects, &Component::ActiveSelf); };
  popup->RefreshUI(rewards, [&] {
    // This runs inside the popup's own confirmation and fills the popup again, so confirming must
    // not close or clear what its callback has just opened.
    UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(
        std::vector<Article>{{kSprout, 9}, {kExperience, 2}}, [&] { ++confirmed; }, true, true);
  });
  EXPECT_EQ(rewards.size(), 4u);
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(popup->newObjects[1]->objectLevel->Text(), "x3");
  // The sparks over the popup, the icon over the sparks.
  const Node& slot = popup->newObjects[1]->GetNode();
  const int order = popup->UICanvas()->SortingOrder();
  EXPECT_EQ(slot.GetComponentInChildren<ParticleSystem>()->SortingOrder(), order + 1);
  EXPECT_EQ(popup->newObjects[1]->objectIcon->GetNode().GetComponentInParent<Canvas>()->SortingOrder(), order + 2);
  RunFor(1s);
  Shot("rewards");

  Tap("confirmButton");
  // Here each unit has a slot of its own, 9 + 2 = 11, where the first list showed one slot per
  // entry with its count. The slots are still counted through the first handle, so the dialog must
  // be the same object.
  EXPECT_EQ(shown(), 11);
  FinishAnimations();
  Shot("rewards_many");
  Tap("confirmButton");
  EXPECT_EQ(confirmed, 1);

  // With its only reward filtered out, the popup has to cope with an empty list.
  UIMgr::ShowUI<GainNewObjectUICtrl>()->RefreshUI(Article{kVipExperience, 1});
  EXPECT_EQ(shown(), 0);
}

TEST_F(GameDialogs, AnItemIsBoughtOnlyAtAPriceThePlayerHolds) {
  int bought = 0;
  // The free item raises bought to 1. The second price is more than the player holds, so the count
  // stays at 1, yet the dialog closes both times.
  for (const int price : {0, 1'000'000}) {
    UIMgr::ShowUI<BuyItemDialogUICtrl>(kEgg, Article{kDiamond, price})->callback = [&] { ++bought; };
    FinishAnimations();
    Shot("buy_item");
    Tap("buyButton");
    EXPECT_EQ(bought, 1);
    EXPECT_FALSE(UIMgr::IsOpen<BuyItemDialogUICtrl>());
  }
  UIMgr::ShowUI<ItemDetailUICtrl>(kFern);
  FinishAnimations();
  Shot("item_detail");
  Tap("ItemDetailUI/cancelButton");
  EXPECT_FALSE(UIMgr::IsOpen<ItemDetailUICtrl>());
}

TEST_F(GameDialogs, TheDeleteQuestionAndThePricePromptAnswerOnlyThoseWhoListenAfterShowing) {
  std::vector<bool> answers;
  for (const char* button : {"deleteButton", "cancelButton", "closeButton"}) {
    // A listener is added at each showing and none is removed here. If an earlier one outlived the
    // next ShowUI, the second tap would add two answers and the list would be longer than three.
    auto& asked = UIMgr::ShowUI<ItemDeleteUICtrl>(kFern)->Event_ItemDeleteUIResponse;
    asked.Add([&](bool deletes) { answers.push_back(deletes); });
    FinishAnimations();
    if (answers.empty()) Shot("item_delete");
    Tap(std::string("ItemDeleteUI/") + button);
    EXPECT_FALSE(UIMgr::IsOpen<ItemDeleteUICtrl>());
  }
  EXPECT_EQ(answers, (std::vector<bool>{true, false, false}));

  std::vector<std::pair<bool, int>> paid;
  // The 7 is the caller's own reference, handed back untouched with the answer. It must be read as
  // the type it was put in as, since any_cast throws on another.
  const auto prompt = UIMgr::ShowUI<UseGemTipUICtrl>(Article{kDiamond, 50}, std::any(7));
  prompt->Event_InteractionComplete.Add(
      [&](bool held, const std::any& reference) { paid.emplace_back(held, std::any_cast<int>(reference)); });
  FinishAnimations();
  Shot("use_gem_tip");
  Tap("UseGemTipUI/buyButton");
  FinishAnimations();
  // The player does not hold 50 diamonds, so even the buy button answers false, and the prompt
  // closes all the same.
  EXPECT_EQ(paid, (std::vector<std::pair<bool, int>>{{false, 7}}));
  EXPECT_FALSE(UIMgr::IsOpen<UseGemTipUICtrl>());
}

TEST_F(GameDialogs, APriceButtonAnswersOnceWithItsLatestPrice) {
  const auto screen = Templates::InstantiateText(R"(<Screen><Button name="pay" label="price"/></Screen>)");
  std::vector<std::pair<bool, int>> answers;
  for (const int price : {0, 1'000'000}) {
    // The same button is refreshed twice. The second call must replace the first handler, or the
    // second tap would give two answers and three in all.
    BuyNumericalValueButtonMgr::Refresh(screen->GetComponentInChildren<Button>(),
                                        screen->GetComponentInChildren<Label>(), kDiamond, price,
                                        [&](bool held, int n) { answers.emplace_back(held, n); });
    Tap("pay");
  }
  EXPECT_EQ(answers, (std::vector<std::pair<bool, int>>{{true, 0}, {false, 0}}));
}

TEST_F(GameDialogs, ReconnectingIsLockedForFiveRealSeconds) {
  // With game time stopped, the countdown can only end if it runs on real time.
  Time::SetScale(0);
  const auto dialog = UIMgr::ShowUI<ManualDisconnectUICtrl>();
  dialog->ShowReason(-7);
  FinishAnimations();
  // A tap during the lock must do nothing; the dialog stays open and goes on counting.
  Tap("reconnectButton");
  EXPECT_TRUE(UIMgr::IsOpen<ManualDisconnectUICtrl>());
  EXPECT_EQ(dialog->reconnectText->Text(), "Reconnect(4)");
  Shot("disconnected");
  RunFor(5s);
  EXPECT_EQ(dialog->reconnectText->Text(), "Reconnect");
}

TEST_F(GameDialogs, ADisconnectionTellsAFightThatTheServerCouldNotVerify) {
  const auto dialog = UIMgr::ShowUI<ManualDisconnectUICtrl>();
  dialog->ShowReason(network::StatusFightVerifyError);
  EXPECT_EQ(dialog->describe->Text(), L10Mgr::GetText(TextId{224000041}));
  dialog->ShowReason(network::StatusReportFightIllegalError);
  EXPECT_NE(dialog->describe->Text(), L10Mgr::GetText(TextId{224000041}));
}

TEST_F(GameDialogs, TheFeedbackFormFiltersItsFieldsAndNeedsAMessage) {
  UIMgr::ShowUI<ContactUsUICtrl>();
  FinishAnimations();
  Shot("contact");
  Tap("contactTwitterButton");
  EXPECT_EQ(OpenedLinks().size(), 1u);
  Tap("contactEmailButton");
  FinishAnimations();
  // Returns what the field kept, which may be less than what was typed.
  const auto typeInto = [this](const char* field, std::string text) {
    Tap(field);
    Type(std::move(text));
    return Find(field)->GetComponent<InputField>()->Text();
  };
  EXPECT_EQ(typeInto("yourEmailInputField", "me@isle.example"), "me@isle.example");
  // The @ is dropped before the length is cut: 31 characters go in and 25 letters stay. Cutting to
  // 25 first would leave only 24.
  EXPECT_EQ(typeInto("titleInputField", "@" + std::string(30, 'a')), std::string(25, 'a'));
  // No message has been typed, so the form must stay open with its button still in reach.
  Tap("subMitButton");
  FinishAnimations();
  EXPECT_TRUE(CanTap("subMitButton"));
  Shot("feedback");
}

}  // namespace
