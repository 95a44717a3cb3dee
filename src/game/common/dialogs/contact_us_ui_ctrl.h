// The game's pages on the social networks, and a form that sends feedback to the web server.
#pragma once

#include "engine/text/input_field.h"
#include "ui/ui_base.h"

struct HttpResponse;

/// The widgets of the contact screen and of its form.
class ContactUsUIView : public BindableView {
 public:
  Handle<Node> editorEmailPanel;
  Handle<Button> contactFackeBookButton, contactTwitterButton, contactInstagramDesButton, contactEmailButton;
  Handle<Button> subMitButton, closeEditorEmailButton;
  Handle<InputField> titleInputField, yourEmailInputField, msgInputField;
  Handle<Label> contactFackeBookDesText, ContactFackeBookButtonText, contactTwitterDesText, contactTwitterButtonText,
      contactInstagramDesText, contactInstagramDesButtonText, contactEmailDesText, contactEmailButtonText,
      sendEmailTitleText, yourEmailDesText, titleDesText, msgDesText, SubMitButtonText;
  /// The hints inside the three fields, which the form leaves empty.
  Handle<Label> titleInputFieldDefaultText, yourEmailInputDefaultText, msgInputFieldDefaultText;

  BINDINGS(ContactUsUIView, titleInputFieldDefaultText, yourEmailInputDefaultText, msgInputFieldDefaultText,
           contactFackeBookDesText, ContactFackeBookButtonText, contactTwitterDesText, contactTwitterButtonText,
           contactInstagramDesText, contactInstagramDesButtonText, contactEmailDesText, contactEmailButtonText,
           sendEmailTitleText, yourEmailDesText, titleDesText, msgDesText, SubMitButtonText, editorEmailPanel,
           contactFackeBookButton, contactTwitterButton, contactInstagramDesButton, contactEmailButton, subMitButton,
           closeEditorEmailButton, titleInputField, yourEmailInputField, msgInputField)
};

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

  Handle<ContactUsUIView> view;
  std::string facebookUrl, twitterUrl, instagramUrl;

  BINDINGS(ContactUsUICtrl, view, facebookUrl, twitterUrl, instagramUrl)
};
