/*
 * Fills the contact screen, ties three buttons to web pages and runs the feedback form. OnCreate
 * does all the wiring; after that, clicks drive the code. Submit checks the fields, posts a
 * serialized request and closes the form without waiting, and OnReply handles the answer later.
 * The input limits are enforced while the player types, so Submit only looks for missing text.
 */
#include "game/common/dialogs/contact_us_ui_ctrl.h"

#include "base/debug.h"
#include "base/strings.h"
#include "engine/skeleton/animator.h"
#include "framework/com_util/input_checks.h"
#include "framework/routine_util.h"
#include "framework/timer_mgr.h"
#include "framework/web_request_util.h"
#include "game/account/analytics/game_analysis_mgr.h"
#include "game/account/player_model.h"
#include "game/account/qv_native_bridge.h"
#include "game/account/third_party_mgr.h"
#include "game/app/launch/launch_mgr.h"
#include "game/hud/tips.h"
#include "l10n/text_expansion.h"
#include "network.pb.h"
#include "platform/device.h"

REGISTER_COMPONENT(ContactUsUICtrl)
REGISTER_COMPONENT(ContactUsUIView)

namespace {

// Appended directly to WebServerAddress(), so the slash between the two comes from here.
constexpr char WEB_SERVICE_CONTACT_US[] = "/api/v1/tool/feedback";
// In UTF-8 bytes.
constexpr int TITLE_MAX_LIMIT = 25;
constexpr int EMAIL_MAX_LIMIT = 25;
// A text of three-byte characters, as most Chinese ones are, reaches this limit after 100 of them.
constexpr int MSG_MAX_LIMIT = 300;

// The three pages share this event and are told apart by the network's name sent with it.
constexpr int kSocialPageEvent = 2313;
constexpr int kFormOpenedEvent = 2314;
constexpr int kSubmitEvent = 2315;
constexpr TextId kIncompleteText{210000075};
constexpr TextId kThanksText{210000076};
/// The address stands in the toast, to be opened elsewhere.
constexpr TextId kNoBrowserText{210000092};

// Installs a check that the field runs for a typed character, with OnValidateInput's result as the
// answer. The limits are captured by value because the check outlives this call.
void Restrict(InputField& field, int maxBytes, bool refusesSymbols) {
  field.rules.validate = [=](const std::string& text, int /*position*/, char32_t character) {
    return ComUtil::OnValidateInput(text, character, maxBytes, refusesSymbols);
  };
}

}  // namespace

void ContactUsUICtrl::OnCreate() {
  // The pairs refer to the view's own handles instead of copying them, and the array is needed
  // only during this call.
  const std::pair<const Handle<Label>&, TextId> texts[] = {{view->contactFackeBookDesText, TextId{210000056}},
                                                           {view->contactTwitterDesText, TextId{210000057}},
                                                           {view->contactInstagramDesText, TextId{210000058}},
                                                           {view->contactEmailDesText, TextId{210000059}},
                                                           {view->ContactFackeBookButtonText, TextId{210000060}},
                                                           {view->contactTwitterButtonText, TextId{210000060}},
                                                           {view->contactInstagramDesButtonText, TextId{210000060}},
                                                           {view->contactEmailButtonText, TextId{210000061}},
                                                           {view->sendEmailTitleText, TextId{210000062}},
                                                           {view->yourEmailDesText, TextId{210000063}},
                                                           {view->titleDesText, TextId{210000064}},
                                                           {view->msgDesText, TextId{210000065}},
                                                           {view->SubMitButtonText, TextId{210000066}}};
  for (const auto& [label, text] : texts) TextExpansion::SetText(label, text);
  for (const Handle<Label>& hint :
       {view->titleInputFieldDefaultText, view->yourEmailInputDefaultText, view->msgInputFieldDefaultText}) {
    hint->SetText("");
  }
  // An address cannot be written without '@' and '.', so its field is the one that does not refuse
  // symbols.
  Restrict(*view->titleInputField, TITLE_MAX_LIMIT, true);
  Restrict(*view->yourEmailInputField, EMAIL_MAX_LIMIT, false);
  Restrict(*view->msgInputField, MSG_MAX_LIMIT, true);
  // The handlers take copies of the urls, so a later change to these members would not alter the
  // links.
  LinkTo(view->contactFackeBookButton, "Facebook", facebookUrl);
  LinkTo(view->contactTwitterButton, "Twitter", twitterUrl);
  LinkTo(view->contactInstagramDesButton, "Instagram", instagramUrl);
  view->contactEmailButton->onClick.Add(this, [this] {
    GameAnalysisMgr::GameAnalysisMethod(kFormOpenedEvent);
    TransformExpansion::PlayUIAnimation(view->editorEmailPanel, UIAnimationEnum::Appear);
  });
  view->closeEditorEmailButton->onClick.Add(this, &ContactUsUICtrl::CloseForm);
  view->subMitButton->onClick.Add(this, &ContactUsUICtrl::Submit);
}

void ContactUsUICtrl::PlayAnimation() {
  // The pulse itself belongs to the buttons' animators; the trigger's name must match the one they
  // use.
  for (const auto& button : {view->contactFackeBookButton, view->contactTwitterButton, view->contactInstagramDesButton,
                             view->contactEmailButton}) {
    button->GetNode().GetOrAddComponent<Animator>()->SetTrigger("Highlighted2");
  }
}

// The strings are taken by value and moved into the handler, which then owns them and needs
// nothing from the window.
void ContactUsUICtrl::LinkTo(const Handle<Button>& button, std::string network, std::string url) {
  button->onClick.Add([network = std::move(network), url = std::move(url)] {
    GameAnalysisMgr::GameAnalysisMethod(kSocialPageEvent, network);
    if (!Device::OpenUrl(url)) AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kNoBrowserText, url));
  });
}

// Reached from the close button, from Submit and from a successful reply, so it can run on a form
// that is already hidden.
void ContactUsUICtrl::CloseForm() {
  TransformExpansion::PlayUIAnimation(view->editorEmailPanel, UIAnimationEnum::Hide);
}

void ContactUsUICtrl::Submit() {
  // Counted before the check, so incomplete attempts are included.
  GameAnalysisMgr::GameAnalysisMethod(kSubmitEvent);
  // Blanks alone are neither an address nor a message.
  if (Strings::Trim(view->yourEmailInputField->Text()).empty() || Strings::Trim(view->msgInputField->Text()).empty()) {
    AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kIncompleteText));
    // The form stays open with its text, so the player can complete it. An empty title does not
    // lead here.
    return;
  }
  RoutineUtil::DoRoutine(
      WebRequestUtil::WebRequest_POSTBytes(LaunchMgr::WebServerAddress() + WEB_SERVICE_CONTACT_US, FeedbackBody(),
                                           Guarded(this, [this](const HttpResponse& response) { OnReply(response); })));
  // Closes at once; the thanks follow only when the server has answered.
  CloseForm();
}

// The result is binary protobuf data in a string and may contain zero bytes, so it must be passed
// on with its length, never as a C string.
std::string ContactUsUICtrl::FeedbackBody() const {
  network::FeedbackRequest request;
  request.set_userid(static_cast<std::uint32_t>(PlayerModel::AccountData().userId));
  data::FeedbackData& feedback = *request.mutable_data();
  // The three texts go out as typed; trimming served only the check in Submit.
  feedback.set_title(view->titleInputField->Text());
  feedback.set_content(view->msgInputField->Text());
  feedback.set_contactdetails(view->yourEmailInputField->Text());
  feedback.set_type(ThirdPartyMgr::CurrentInfo().platform);
  feedback.set_version(QVNativeBridge::GetAppVersion());
  feedback.set_device(Device::Facts().model);
  // The moment of submitting, as the body is built before the request starts.
  feedback.set_time(TimerMgr::TimestampSecond());
  return request.SerializeAsString();
}

void ContactUsUICtrl::OnReply(const HttpResponse& response) {
  constexpr int kHttpOk = 200;
  // Only 200 counts as success. Other codes, even 201 or 204, end in the log.
  if (response.status != kHttpOk)
    return Debug::LogError("发送邮件错误：" + response.error + "--返回内容：" + response.body);
  AnimMgr::ShowThirdLevelTip(L10Mgr::GetText(kThanksText));
  CloseForm();
}
