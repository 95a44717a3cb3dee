// The game's pages on the social networks, and a form that sends feedback to the web server.
#pragma once

#include "engine/text/input_field.h"
#include "ui/ui_base.h"

struct HttpResponse;

class ContactUsUICtrl : public UIWindow {
 public:
  void OnCreate() override;
  /// Makes the four ways of contact pulse.
  void PlayAnimation();

 private:
  void LinkTo(const Handle<Button>& button, std::string network, std::string url);
  void Submit();
  std::string FeedbackBody() const;
  void OnReply(const HttpResponse& response);
  void CloseForm();

  Handle<Node> editorEmailPanel;
  Handle<Button> contactFackeBookButton, contactTwitterButton, contactInstagramDesButton, contactEmailButton;
  Handle<Button> subMitButton, closeEditorEmailButton;
  Handle<InputField> titleInputField, yourEmailInputField, msgInputField;
  std::string facebookUrl, twitterUrl, instagramUrl;
  Handle<Label> contactFackeBookDesText, ContactFackeBookButtonText, contactTwitterDesText, contactTwitterButtonText,
      contactInstagramDesText, contactInstagramDesButtonText, contactEmailDesText, contactEmailButtonText,
      sendEmailTitleText, yourEmailDesText, titleDesText, msgDesText, SubMitButtonText;

  BINDINGS(ContactUsUICtrl, contactFackeBookDesText, ContactFackeBookButtonText, contactTwitterDesText,
           contactTwitterButtonText, contactInstagramDesText, contactInstagramDesButtonText, contactEmailDesText,
           contactEmailButtonText, sendEmailTitleText, yourEmailDesText, titleDesText, msgDesText, SubMitButtonText,
           editorEmailPanel, contactFackeBookButton, contactTwitterButton, contactInstagramDesButton,
           contactEmailButton, subMitButton, closeEditorEmailButton, titleInputField, yourEmailInputField,
           msgInputField, facebookUrl, twitterUrl, instagramUrl)
};
