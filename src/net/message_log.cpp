/*
 * Turns a message into log text. The types that carry secrets are tried one after another, and a
 * type not listed is logged in full, so a new message with a secret needs its own line.
 */
#include "net/message_log.h"

#include "network.pb.h"
#include "recharge.pb.h"

namespace {

constexpr const char* kMask = "***";

// Gives nothing when the record is of another type. It masks a copy, as the original is still to
// be sent. The names must be string fields of `Message`; an empty field shows the mask too.
template <class Message>
std::optional<std::string> Masked(const Schema::Record& record, std::initializer_list<const char*> secrets) {
  if (record.GetDescriptor() != Message::descriptor()) return std::nullopt;
  Message copy = static_cast<const Message&>(record);
  for (const char* field : secrets) {
    Message::GetReflection()->SetString(&copy, Message::descriptor()->FindFieldByName(field), kMask);
  }
  return Schema::TextForm(copy);
}

}  // namespace

std::string LoggedForm(const Schema::Record* message) {
  using namespace network;
  if (!message) return "null";
  // The device tag is a secret too: the web server gives a guest's token to whoever shows it.
  if (auto text = Masked<TokenLoginEvent>(*message, {"token", "platformIdentity", "equipmentIdentity"})) return *text;
  if (auto text = Masked<UpdateLastLoginEquipEvent>(*message, {"equipmentIdentity"})) return *text;
  if (auto text = Masked<recharge::VerificationEvent>(*message, {"receipt"})) return *text;
  if (auto text = Masked<ChatLoginEvent>(*message, {"token"})) return *text;
  if (auto text = Masked<RealNameVerifiedEvent>(*message, {"name", "idNum"})) return *text;
  return Schema::TextForm(*message);
}
