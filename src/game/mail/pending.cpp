/*
 * Gives four MailModel functions empty or zero-returning bodies under the PENDING macro, registers
 * MailInterface as a component, and shows or hides it through SetActive.
 */
#include "base/pending.h"
#include "game/mail/mail_interface.h"
#include "game/mail/mail_model.h"

PENDING void MailModel::Callback_PushAddMail(const network::PushAddMailResponse& push) {}
PENDING void MailModel::SaveLocalCacheData() {}
PENDING int MailModel::UnReadMailCount() { return {}; }
PENDING void MailModel::GetMailDataList() {}

REGISTER_COMPONENT(MailInterface)
PENDING void MailInterface::Show() { SetActive(true); }
PENDING void MailInterface::Hide() { SetActive(false); }
