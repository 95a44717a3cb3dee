/*
 * Fills the settings window and answers its buttons. `OnCreate` attaches the handlers, and
 * `OnShow` refreshes the player's card, the account part and the switch rows from their models.
 * Renaming, gift codes, language and logout each open a dialog whose callback does the work
 * through `SettingModel` or the network manager. Binding a platform runs from `Bind` through the
 * outside sign-in and `AccountRequests` back to `ShowAccount`, while `binding_` keeps a second
 * sign-in from starting.
 */
#include "game/account/settings/setting_ui_ctrl.h"

#include "engine/canvas/button.h"
#include "engine/canvas/image.h"
#include "engine/text/label.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/dialogs/choose_country_ui_ctrl.h"
#include "game/account/dialogs/repair_ui_ctrl.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/account/settings/account_requests.h"
#include "game/account/settings/setting_component_item.h"
#include "game/account/settings/setting_sub_panels.h"
#include "game/account/third_party_mgr.h"
#include "game/app/game_mgr.h"
#include "game/common/com_util/item_windows.h"
#include "game/common/dialogs/contact_us_ui_ctrl.h"
#include "game/hud/editor_string_ui_ctrl.h"
#include "game/hud/tips.h"
#include "l10n/l10_mgr.h"
#include "l10n/text_expansion.h"
#include "net/net_mgr.h"
#include "ui/dialogs/confirm_ui_ctrl.h"
#include "ui/ui_animation.h"

REGISTER_COMPONENT(SettingUIView)
REGISTER_COMPONENT(SettingUICtrl)

namespace {

using GameAnalysisMgr::GameAnalysisMethod;
using L10Mgr::GetText;

constexpr TextId kUserIdText = 210000002;
constexpr TextId kGiftCodeTitle = 210000067;
constexpr TextId kRedeemText = 210000068;
constexpr TextId kRenameTitle = 210000078;
constexpr TextId kFirstRenameText = 210000079;
constexpr TextId kRenameForFreeText = 210000080;
constexpr TextId kLogoutTitle = 210000082;
constexpr TextId kLogoutQuestion = 210000083;
constexpr TextId kBoundLogoutQuestion = 210000090;
constexpr TextId kStayText = 210000084;
constexpr TextId kLogOutText = 210000085;
constexpr TextId kSignInFailedText = 224000042;
constexpr TextId kStillBindingText = 224000044;
constexpr TextId kAlreadyBoundText = 224000045;
constexpr TextId kNoStorePageText = 210000091;

constexpr int kRenameEvent = 2301;
constexpr int kLanguageEvent = 2302;
constexpr int kLogoutEvent = 2303;
constexpr int kSignInFailedEvent = 2304;
constexpr int kContactEvent = 2312;
constexpr int kGiftCodeEnteredEvent = 2316;
constexpr int kRateEvent = 2317;
constexpr int kRepairEvent = 2318;

constexpr int kLongestName = 18;

void AskForName() {
  EditorStringUICtrl& dialog = UIMgr::ShowUI<EditorStringUICtrl>()->SetTitle(GetText(kRenameTitle));
  // `SettingModel::ModifyName` uses the same condition to decide whether to charge, so the two
  // must change together.
  if (PlayerModel::GameData().ModifiedNameCount() == 0) {
    dialog.SetDes(GetText(kFirstRenameText)).SetButtonNoCost(GetText(kRenameForFreeText));
  } else {
    dialog.SetDes("").SetButtonCost({data::VariableDiamond, PlayerModel::ModifyNameDiamond()});
  }
  dialog.SetMaxLinit(kLongestName).SeInputFieldDefaultText("").SeCallBack([](bool accepted, const std::string& name) {
    if (accepted) SettingModel::ModifyName(name);
  });
}

void AskForGiftCode() {
  UIMgr::ShowUI<EditorStringUICtrl>()
      ->SetTitle(GetText(kGiftCodeTitle))
      .SetDes("")
      .SetButtonNoCost(GetText(kRedeemText))
      .SeInputFieldDefaultText("")
      .SetOnlyCloseButtonClick()
      .SeCallBack([](bool accepted, const std::string& code) {
        GameAnalysisMethod(kGiftCodeEnteredEvent);
        // The code isn't checked here: an empty one is turned away in `RequestExhcange`. The
        // answer comes later, when the dialog may still be open for another code.
        if (accepted) SettingModel::GetTheExchangeCode(code);
      });
}

void AskForLanguage() {
  // Choosing the present language does nothing. Otherwise the language is set before
  // `SendSetting`, which packs whatever `CurrentLanguage` returns at that moment.
  const auto onChosen = [](const L10Mgr::Language& language) {
    if (language == SettingModel::CurrentLanguage()) return;
    SettingModel::SettingLanguage(language);
    SettingModel::SendSetting();
  };
  UIMgr::ShowUI<ChooseCountryUICtrl>()->RerefreshUI(L10Mgr::EffectiveList(), SettingModel::CurrentLanguage(), onChosen);
}

void AskToLogOut() {
  const auto logOut = [] { GameMgr::GameNetMgr().CloseConnect(DisconnectionType::Logout); };
  // A game bound to Google is found again by signing in with it at the launch; a guest's is lost.
  const std::string question = SettingModel::BondHashSet().contains(data::Google)
                                   ? Format(GetText(kBoundLogoutQuestion), ThirdPartyMgr::NameOf(data::Google))
                                   : GetText(kLogoutQuestion);
  UIMgr::ShowUI<ConfirmUICtrl>()
      ->RefreshUI(GetText(kLogoutTitle), question, logOut)
      .SetOkAndCancelButtonText(GetText(kLogOutText), GetText(kStayText), "button_red");
}

// The event is reported before the action runs. The handler is added without an owner, unlike
// those added with `Add(this, ...)`, so an action that uses the window is wrapped in `Guarded`, as
// the Facebook one is.
void OnClick(const Handle<Button>& button, int analyticsEvent, Action action) {
  button->onClick.Add([analyticsEvent, action = std::move(action)] {
    GameAnalysisMethod(analyticsEvent);
    action();
  });
}

}  // namespace

// Handlers are attached here and not in `OnShow`, where a second showing would attach them again.
void SettingUICtrl::OnCreate() {
  OnClick(view->changePlayerNameButton, kRenameEvent, AskForName);
  OnClick(view->exchangeCodeButton, kContactEvent, AskForGiftCode);
  OnClick(view->languageSettingButton, kLanguageEvent, AskForLanguage);
  OnClick(view->contactUsButton, kContactEvent, [] { UIMgr::ShowUI<ContactUsUICtrl>(); });
  OnClick(view->commentButton, kRateEvent, [] {
    if (!QVNativeBridge::GotoRate()) AnimMgr::ShowThirdLevelTip(GetText(kNoStorePageText));
  });
  OnClick(view->repairButton, kRepairEvent, [] { UIMgr::ShowUI<RepairUICtrl>(); });
  OnClick(view->logOutButton, kLogoutEvent, AskToLogOut);
  OnClick(view->facebookButton, kRenameEvent, Guarded(this, [this] { Bind(data::Facebook); }));
  view->gamecenterButton->onClick.Add(this, [this] { Bind(data::GameCenter); });
  view->googleButton->onClick.Add(this, [this] { Bind(data::Google); });
  view->appleButton->onClick.Add(this, [this] { Bind(data::Apple); });
  view->notificationButton->onClick.Add(
      this, [this] { TransformExpansion::PlayUIAnimation(noticeSettingSubUI, UIAnimationEnum::Appear); });
  // `debugState_` starts as true, so the first click raises false and the second true.
  view->debugUIButton->onClick.Add(this, [this] { OpenOrCloseDebugUI.Raise(debugState_ = !debugState_); });
  // These two keep the card right while the window is open, for instance after a rename that costs
  // diamonds.
  PlayerModel::Event_OnSuppliesChanged.Add(this, &SettingUICtrl::ShowPlayer);
  PlayerModel::Event_OnNickNameChanged.Add(this, &SettingUICtrl::ShowPlayer);
}

void SettingUICtrl::OnShow() {
  ShowPlayer();
  ShowAccount();
  for (const Handle<SettingComponentItem>& row : view->setComponentItemList) row->Init();
  // A sign-in that never answered would otherwise go on blocking `Bind`; showing the window again
  // frees it.
  binding_ = false;
}

void SettingUICtrl::ShowPlayer() {
  const PlayerGameData& player = PlayerModel::GameData();
  view->playerNameText->SetText(PlayerModel::AccountData().nickName);
  view->levelText->SetText(std::to_string(player.Level()));
  // Without table data, or with a need of 0, the text is empty and the bar full, which also avoids
  // a division by zero. With 30 of 120 the text is 30/120 and the fill 0.25.
  const int needExp = player.CurrentLevelTableData() ? player.CurrentLevelTableData()->needExp : 0;
  view->expPrograssText->SetText(needExp != 0 ? Format("{0}/{1}", player.Exp(), needExp) : "");
  view->foreground->SetFillAmount(needExp != 0 ? static_cast<float>(player.Exp()) / needExp : 1);
}

void SettingUICtrl::ShowAccount() {
  TextExpansion::SetText(view->codeIdText, kUserIdText, PlayerModel::AccountData().userId);
  const std::set<data::PlatformType> bound = SettingModel::BondHashSet();
  view->facebookBound->SetActive(bound.contains(data::Facebook));
  view->gamecenterBound->SetActive(bound.contains(data::GameCenter));
  view->googleBound->SetActive(bound.contains(data::Google));
  view->appleBound->SetActive(bound.contains(data::Apple));
  ComUtil::ShowAvatar(*view->headIconImage, PlayerModel::AccountData().avatarUrl,
                      Guarded(this, [this](const std::string& url, Ref<Sprite> sprite) {
                        // The picture may arrive after the address has changed; one for an old
                        // address is dropped.
                        if (url == PlayerModel::AccountData().avatarUrl) view->headIconImage->SetSprite(sprite);
                      }));
}

void SettingUICtrl::Bind(data::PlatformType platform) {
  // This check comes before the exchange, which sets `binding_` even as it tests it: in the other
  // order, a tap on a bound platform would leave the flag set with no sign-in under way to clear
  // it.
  if (SettingModel::BondHashSet().contains(platform)) return AnimMgr::ShowThirdLevelTip(GetText(kAlreadyBoundText));
  if (std::exchange(binding_, true)) return AnimMgr::ShowThirdLevelTip(GetText(kStillBindingText));
  const auto onSignedIn = [this](const ThirdPartyInfo& info) {
    // `binding_` covers only the sign-in: the request to the server runs on after the flag is
    // cleared, and its callback refreshes the marks of the bound platforms.
    AccountRequests::RequestBind(info, Guarded(this, [this] { ShowAccount(); }));
    binding_ = false;
  };
  const auto onFailed = [this, platform](const std::string&) {
    binding_ = false;
    GameAnalysisMethod(kSignInFailedEvent, ThirdPartyMgr::NameOf(platform));
    AnimMgr::ShowThirdLevelTip(GetText(kSignInFailedText));
  };
  ThirdPartyMgr::LoginIntent(platform, Guarded(this, onSignedIn), Guarded(this, onFailed));
}
