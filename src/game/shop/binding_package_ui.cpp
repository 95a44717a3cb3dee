/*
 * Lists the account-binding gift in the gift centre and runs its panel. The listing handler
 * refreshes the model, builds an entry and keeps it in BindingPackageUI::data, which the claim
 * button reads later. A sign-in button leads through the platform login to the bind request, whose
 * success sets the model's hasBound and raises its change event. RefreshUI chooses between the
 * bound and unbound halves of the panel by that flag.
 */
#include "game/shop/binding_package_ui.h"

#include "base/format.h"
#include "game/account/settings/account_requests.h"
#include "game/account/settings/setting_model.h"
#include "game/account/third_party_mgr.h"
#include "game/hud/tips.h"
#include "game/shop/binding_package_model.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "ui/sprite_atlas_util.h"

REGISTER_COMPONENT(BindingPackageItem)
REGISTER_COMPONENT(BindingPackageUI)

namespace {

constexpr TextId kTitle{225000031}, kUnboundText{225000032}, kRewardCaption{225000033}, kClaimText{225000034},
    kBoundText{225000035};
constexpr TextId kAlreadyBoundTip{224000045}, kBindingTip{224000044}, kFailedTip{224000042};
constexpr int kEntryId = -1;
// The first two cells take the larger scale in Fill, the rest the smaller one.
constexpr size_t kLargeRewards = 2;

void ShowTip(TextId text) { AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(text)); }

}  // namespace

void BindingPackageModel::EventOnGetActivityDataHandler(GiftType type, std::vector<Ref<GiftActivityData>>& entries) {
  // Runs before the checks, because it can set canShow, which the next line tests. It runs for
  // every gift type asked for, not just the binding one.
  Initialization();
  if (type != GiftType::Bind || hasReceived || !canShow) return;
  const auto entry = MakeRef<GiftActivityData>();
  entry->type = GiftType::Bind;
  entry->activityName = L10Mgr::GetText(kTitle);
  entry->onlyId = kEntryId;
  BindingPackageUI::data = entry;
  // Placed at the front, ahead of what earlier handlers have added.
  entries.insert(entries.begin(), entry);
}

void BindingPackageUI::OnAwake() {
  getRecieveButton->onClick.Add(this, [] {
    // Nothing is claimed until the gift has been listed once, since data is null up to then.
    if (data) BindingPackageModel::GetReceivedActivityReward(data->onlyId);
  });
  signByFacebookButton->onClick.Add(this, [this] { ThirdPartyLogin(data::Facebook); });
  signByGoogleButton->onClick.Add(this, [this] { ThirdPartyLogin(data::Google); });
  signByAppleButton->onClick.Add(this, [this] { ThirdPartyLogin(data::Apple); });
}

void BindingPackageUI::Show(Ref<GiftActivityData>) {
  RefreshUI();
  binding = false;
  // Must follow RefreshUI, which turns on all three sign-in buttons.
  signByAppleButton->SetActive(false);
}

void BindingPackageUI::RefreshUI() {
  TextExpansion::SetText(bindingPackageTileText, kTitle);
  TextExpansion::SetText(bingingPackageDesText, kUnboundText);
  bindingPackageTileText->SetActive(true);
  bingingPackageDesText->SetActive(true);
  // Both halves are hidden first, and the branch on hasBound below turns exactly one back on.
  notYieldBind->SetActive(false);
  hasBoundPanel->SetActive(false);
  for (const auto& button : {signByFacebookButton, signByAppleButton, signByGoogleButton}) button->SetActive(true);
  for (const auto& caption : {rewardText1, rewardText2}) {
    TextExpansion::SetText(caption, kRewardCaption);
    caption->SetActive(true);
  }
  TextExpansion::SetText(getRecieveButtonText, kClaimText);
  if (BindingPackageModel::hasBound) {
    hasBoundPanel->SetActive(true);
    TextExpansion::SetText(bingingPackageDesText, kBoundText);
    Fill(rewardList2, 0.9f, 0.6f);
  } else {
    notYieldBind->SetActive(true);
    TextExpansion::SetText(bingingPackageDesText, kUnboundText);
    Fill(rewardList1, 0.8f, 0.5f);
  }
}

// Fills the cells from the model's rewards by index and hides the cells beyond them. With three
// rewards and the scales 0.9 and 0.6, the icons get 0.9, 0.9 and 0.6.
void BindingPackageUI::Fill(const std::vector<Handle<BindingPackageItem>>& cells, float firstScale, float restScale) {
  const auto& rewards = BindingPackageModel::RewardList();
  for (size_t i = 0; i < cells.size(); ++i) {
    const bool shown = i < rewards.size();
    cells[i]->SetActive(shown);
    if (!shown) continue;
    cells[i]->icon->SetSprite(SpriteAtlasUtil::GetObjectIcon(rewards[i].id));
    cells[i]->icon->GetNode().SetLocalScale(Vec3(i < kLargeRewards ? firstScale : restScale));
    cells[i]->count->SetText(Format("x{0}", rewards[i].count));
  }
}

void BindingPackageUI::ThirdPartyLogin(data::PlatformType platform) {
  // A platform that is already bound is turned away before any login starts, and so is a second
  // press while an attempt is marked as running.
  if (SettingModel::BondHashSet().contains(platform)) return ShowTip(kAlreadyBoundTip);
  if (binding) return ShowTip(kBindingTip);
  // Set before LoginIntent, whose callbacks clear it; set afterwards, it could stay true if a
  // callback ran at once.
  binding = true;
  ThirdPartyMgr::LoginIntent(platform,
                             Guarded(this,
                                     [this](const ThirdPartyInfo& info) {
                                       currentThirdPartyInfo = info;
                                       AccountRequests::RequestBind(info, Guarded(this, [this] {
                                                                      BindingPackageModel::hasBound = true;
                                                                      BindingPackageModel::Event_bindDataChange.Raise();
                                                                      binding = false;
                                                                    }));
                                       binding = false;
                                     }),
                             Guarded(this, [this](const std::string&) {
                               // Clears the mark so that the player can try again after a failed
                               // login.
                               binding = false;
                               ShowTip(kFailedTip);
                             }));
}
