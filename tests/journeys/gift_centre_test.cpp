// The gift centre: packages that the server makes for the player, shown, bought once and gone.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/canvas/button.h"
#include "engine/text/label.h"
#include "game/account/player_model.h"
#include "game/common/dialogs/gain_new_object_ui_ctrl.h"
#include "game/shop/customize_activity_model.h"
#include "game/shop/customize_activity_ui_ctrl.h"
#include "game/shop/gift_ui_ctrl.h"
#include "game/shop/gift_ui_packages.h"
#include "platform/services/desktop.h"
#include "support/journey/screen_steps.h"
#include "support/journey/world.h"
#include "tables/table_data_mgr.h"

namespace {

// Covers the 120-diamond package more than once, so a second charge would show as a balance of 260
// instead of 380 rather than fail for lack of diamonds.
constexpr int kDiamonds = 500;
/// A monster package of the ActivityTemplate table, sold once for 120 diamonds.
constexpr int kMonsterPackage = 4, kMonsterPackagePrice = 120;
// Paid with an in-game currency: its panel shows a price containing 150, where the keep package
// shows a store price.
constexpr int kPaidPackage = 3;
/// Sold through the store.
constexpr int kKeepPackage = 2, kStorePackage = 5;

// Every test builds its own World from this account. The level matters as well as the diamonds:
// one test taps the Level label without ever offering such a package, so the account has to own
// one already.
const Account kPlayer = Account::PastTutorial().AtLevel(8).With(data::VariableDiamond, kDiamonds);

bool Has(const std::vector<int>& keys, int key) { return std::ranges::find(keys, key) != keys.end(); }

// Asks the server to make a package from the template for this player. Callers must then wait for
// it to appear in the client's activity list before they use it, as each test does with WaitUntil.
void Offer(World& world, int templateId) {
  world.Me().Control("custom-package", Json::Object{{"templateId", templateId}});
}

// Looks in the model, not on the screen, so it can be used before the gift centre is open, where
// LabelOf cannot.
bool LabelOfKind(GiftType type) {
  return std::ranges::any_of(CustomizeActivityModel::GetActivityList(), [type](const auto& record) {
    return record->CustomizeActivityType() == static_cast<int>(type);
  });
}

// Gives the first label of the kind in the gift centre, or a null handle if there is none. The
// screen must exist, since it is used without a check.
Handle<GiftLabelItem> LabelOf(GiftType type) {
  const auto screen = UIMgr::GetUI<GiftUICtrl>();
  for (const auto& cell : screen->GetNode().GetComponentsInChildren<GiftLabelItem>()) {
    // A cell may hold no data, so that is tested before its type is read.
    if (cell->Data() && cell->Data()->type == type) return cell;
  }
  return nullptr;
}

}  // namespace

TEST(GiftCentre, APushedPackageIsShownBoughtOnceAndGone) {
  World world{kPlayer};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    // The level package that the levels of the account have brought is there already.
    const int held = CustomizeActivityModel::GetNumberofActiveActivity();
    Offer(world, kMonsterPackage);
    player.WaitUntil([held] { return CustomizeActivityModel::GetNumberofActiveActivity() == held + 1; }, 5s);
    // The key joins the package type with the id of this one offer. Taking the last record relies
    // on the new package being added at the end, and on the wait above having seen it arrive.
    const int monsterKey =
        CustomizeActivityModel::KeyOf(static_cast<int>(GiftType::Monster),
                                      CustomizeActivityModel::GetActivityList().back()->customPackageItem.onlyid());
    EXPECT_TRUE(Has(CustomizeActivityModel::redDotList, monsterKey));

    player.Tap("BaseCampUI/giftButton");
    player.RunFor(1s);
    player.Shot("gift_centre");
    // A failed ASSERT leaves only this lambda, not the whole test. It is needed here because the
    // next line uses the label without a check.
    ASSERT_TRUE(LabelOf(GiftType::Monster));
    player.Tap(LabelOf(GiftType::Monster)->GetNode());
    player.RunFor(500ms);
    player.Shot("gift_centre_package");
    // Opening the package moves its key from the list of red dots to the cached one, and its label
    // stops being shown as new.
    EXPECT_FALSE(Has(CustomizeActivityModel::redDotList, monsterKey));
    EXPECT_TRUE(Has(CustomizeActivityModel::cacheRedDotList, monsterKey));
    EXPECT_FALSE(LabelOf(GiftType::Monster)->Data()->ShowNew());

    // While the purchase is on its way the wait screen keeps a second tap off the button.
    world.Server().Withhold(cmd::BuyCustomPackage);
    const auto buy = UIMgr::GetUI<GiftUICtrl>()->GetNode().GetComponentInChildren<MonsterPackageUI>();
    ASSERT_TRUE(buy);
    player.Tap(*buy->GetNode().FindDescendant("buyButton"));
    player.RunFor(300ms);
    // The close button stands in for the whole screen: if it cannot be tapped while the answer is
    // withheld, the wait screen is covering it.
    EXPECT_FALSE(player.CanTap("GiftUI/closeButton"));
    world.Server().Release();
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 5s);
    player.RunFor(1s);
    player.Shot("gift_centre_bought");
    EXPECT_EQ(world.Server().Received(cmd::BuyCustomPackage).size(), 1);
    // 500 - 120 = 380.
    EXPECT_EQ(PlayerModel::GameData().Diamond(), kDiamonds - kMonsterPackagePrice);
    EXPECT_EQ(CustomizeActivityModel::GetNumberofActiveActivity(), held);
    EXPECT_FALSE(LabelOf(GiftType::Monster));
    // The server's saved list must shrink along with the client's, or the package could return at
    // the next login.
    EXPECT_EQ(world.Me().Read<server::CustomSaveData>().list_size(), held);
  });
  // After a new login the package is not offered again, and the price was taken once.
  world.Play([&](Player& player) {
    player.RunFor(2s);
    for (const auto& record : CustomizeActivityModel::GetActivityList()) {
      EXPECT_NE(record->tableData->id, kMonsterPackage);
    }
    EXPECT_EQ(PlayerModel::GameData().Diamond(), kDiamonds - kMonsterPackagePrice);
  });
}

TEST(GiftCentre, EveryKindOfPackageHasItsScreen) {
  World world{kPlayer};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    const int held = CustomizeActivityModel::GetNumberofActiveActivity();
    for (const int templateId : {kMonsterPackage, kPaidPackage, kKeepPackage}) Offer(world, templateId);
    player.WaitUntil([held] { return CustomizeActivityModel::GetNumberofActiveActivity() == held + 3; }, 5s);
    // Goes through the packages the account already held as well as the three just offered.
    for (const auto& record : CustomizeActivityModel::GetActivityList()) {
      UIMgr::ShowUI<CustomizeActivityUICtrl>(record);
      player.RunFor(1s);
      player.Shot(fmt::format("custom_package_{}_{}", record->tableData->templateType, record->tableData->id));
      // Each button that buys the package says what it costs.
      int buttons = 0;
      for (const Handle<Button>& button :
           UIMgr::GetUI<CustomizeActivityUICtrl>()->GetNode().GetComponentsInChildren<Button>()) {
        const Node& node = button->GetNode();
        // Buttons in hidden parts of the dialog are passed over; among the visible ones, a name
        // that starts with "buy" marks a purchase.
        if (!node.ActiveInHierarchy() || !node.Name().starts_with("buy")) continue;
        ++buttons;
        const auto labels = node.GetComponentsInChildren<Label>();
        EXPECT_TRUE(std::ranges::any_of(
            labels,
            [](const Handle<Label>& label) { return label->GetNode().ActiveInHierarchy() && !label->Text().empty(); }))
            << node.Name() << " of package " << record->tableData->id << " is blank";
        // A package that costs something is bought, not claimed.
        for (const Handle<Label>& label : labels) EXPECT_NE(label->Text(), "Claim") << node.Name();
      }
      // Without this count, a package with no matching button would pass, since the checks above
      // would never run.
      EXPECT_GT(buttons, 0) << "package " << record->tableData->id << " cannot be bought";
      UIMgr::HideUI<CustomizeActivityUICtrl>();
    }
    player.Tap("BaseCampUI/giftButton");
    player.RunFor(1s);
    player.Tap(LabelOf(GiftType::Monster)->GetNode());
    player.RunFor(500ms);
    player.Shot("gift_centre_monster_package");
    player.Tap(LabelOf(GiftType::Level)->GetNode());
    player.RunFor(500ms);
    player.Shot("gift_centre_level_package");
    // Each panel names its price: the keep package its product's, the paid package its currency's.
    const auto priceOn = [](auto panel) {
      // The panel's type is a template parameter here, so the language requires the word template
      // before GetComponent.
      return panel->GetNode().FindDescendant("buyPriceText")->template GetComponent<Label>()->Text();
    };
    player.Tap(LabelOf(GiftType::BaseCamp)->GetNode());
    player.RunFor(500ms);
    EXPECT_EQ(priceOn(UIMgr::GetUI<GiftUICtrl>()->GetNode().GetComponentInChildren<BaseCampUpgradePackageUI>()),
              "$0.99");
    player.Shot("gift_centre_keep_package");
    player.Tap(LabelOf(GiftType::YuanPaid)->GetNode());
    player.RunFor(500ms);
    // Only the amount is fixed; the text around it may vary, unlike the store price above, which
    // must match exactly.
    EXPECT_THAT(priceOn(UIMgr::GetUI<GiftUICtrl>()->GetNode().GetComponentInChildren<YuanPaidPackageUI>()),
                testing::HasSubstr("150"));
    player.Shot("gift_centre_paid_package");
  });
}

TEST(GiftCentre, AStorePackageThatTheStoreConfirmsLaterIsGrantedOnce) {
  World world{kPlayer};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    Offer(world, kStorePackage);
    // Waits for the kind in the model because the gift centre is not open yet.
    player.WaitUntil([] { return LabelOfKind(GiftType::LongTimeUnPaid); }, 5s);
    player.Tap("BaseCampUI/giftButton");
    player.RunFor(1s);
    player.Tap(LabelOf(GiftType::LongTimeUnPaid)->GetNode());
    player.RunFor(500ms);
    player.Shot("gift_centre_store_package");

    // The store takes the money but the game is not told; later the store confirms it to the server.
    Desktop::outcomes.payment = Desktop::Payment::PaidUnanswered;
    const auto panel = UIMgr::GetUI<GiftUICtrl>()->GetNode().GetComponentInChildren<NotPaidPackageUI>();
    ASSERT_TRUE(panel);
    player.Tap(panel->GetNode().Find("buyButton").Get()->GetComponent<Button>()->GetNode());
    player.RunFor(1s);
    // The one ticket left is the order that was paid but not answered. The label must stay until
    // the server hears of the payment.
    ASSERT_EQ(Desktop::Tickets().size(), 1);
    EXPECT_TRUE(LabelOf(GiftType::LongTimeUnPaid));
    // The ticket is the order id as text, turned into a 64-bit number for the request.
    world.Me().Control("store-pays",
                       Json::Object{{"orderId", static_cast<int64_t>(std::stoll(Desktop::Tickets().front()))}});
    // The gift centre must stay open during this wait, since LabelOf reads its cells.
    player.WaitUntil([] { return !LabelOf(GiftType::LongTimeUnPaid); }, 5s);
    player.RunFor(1s);
    EXPECT_TRUE(Desktop::Tickets().empty());
    // The client never asked for the order to be verified, so the package was granted through the
    // store's word to the server alone.
    EXPECT_EQ(world.Server().Received(cmd::PurchaseVerifyOrder).size(), 0);
  });
  world.Play([&](Player& player) {
    player.RunFor(2s);
    for (const auto& record : CustomizeActivityModel::GetActivityList()) {
      EXPECT_NE(record->tableData->id, kStorePackage);
    }
  });
}

TEST(GiftCentre, TheBindingGiftIsClaimedOnceTheAccountIsLinked) {
  World world{kPlayer};
  world.Play([&](Player& player) {
    player.RunFor(1s);
    player.Tap("BaseCampUI/giftButton");
    player.RunFor(1s);
    ASSERT_TRUE(LabelOf(GiftType::Bind));
    EXPECT_EQ(UIMgr::GetUI<GiftUICtrl>()->select->type, GiftType::Bind) << "the binding gift comes first";
    // Facebook has no sign-in here: the player is told, and may go on with another platform.
    player.Tap("GiftUI/signByFacebookButton");
    player.WaitUntil([] { return IsShown("The account could not be linked"); }, 2s);
    // Lets time pass after the failed attempt before the second platform is tried.
    player.RunFor(3s);
    player.Tap("GiftUI/signByGoogleButton");
    EXPECT_FALSE(IsShown("Linking, please wait"));
    player.WaitUntil([] { return IsShown("Account linked"); }, 5s);
    player.RunFor(1s);
    player.Shot("gift_centre_linked");
    // Read after linking and just before the claim, so the rise below measures the claim and
    // nothing earlier.
    const int diamonds = PlayerModel::GameData().Diamond();
    player.Tap("GiftUI/getRecieveButton");
    player.WaitUntil(UIMgr::IsOpen<GainNewObjectUICtrl>, 5s);
    // Any gain will do; the size of the gift is not fixed here.
    EXPECT_GT(PlayerModel::GameData().Diamond(), diamonds);
    EXPECT_FALSE(LabelOf(GiftType::Bind));
  });
  world.Play([&](Player& player) {
    player.RunFor(2s);
    player.Tap("BaseCampUI/giftButton");
    player.RunFor(1s);
    EXPECT_FALSE(LabelOf(GiftType::Bind)) << "it was taken";
  });
}
