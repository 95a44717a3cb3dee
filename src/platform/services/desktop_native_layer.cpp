/*
 * Plays the phone's sign-in and store on the desktop, answering as `outcomes` says. Sign-ins,
 * purchases and ticket requests queue a named message through `Send`, which reaches `onMessage`
 * only when `Services::DeliverAnswers` runs. Tickets live in a JSON file in the data folder that
 * is read anew for each operation, so a payment left unfinished can outlast the run. The device id
 * is kept in the same folder, and the account ids are derived from it.
 */
#include <filesystem>
#include <map>

#include "base/debug.h"
#include "base/json.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/services/desktop.h"

namespace Desktop {
namespace {

constexpr int kCancelledByUser = 1;

Files::Path TicketFile() { return Folders::Data() / "store_tickets.json"; }

/// Each ticket is the verification message of its payment, under its id.
Json::Object ReadTickets() {
  // Nothing to read, text that does not parse and JSON that is no object all count as having no
  // tickets, so callers need no case for a first run.
  const std::optional<Json> stored = Json::TryParse(Files::TryRead(TicketFile()).value_or(""));
  return stored && stored->IsObject() ? stored->AsObject() : Json::Object{};
}

void WriteTickets(const Json& tickets) { Files::Write(TicketFile(), tickets.Dump()); }

class DesktopNativeLayer : public NativeLayer {
 public:
  std::string AppVersion() override { return "1.0.0"; }
  std::string AdvertisingId() override { return ""; }

  /// Each data folder is a device of its own. One that cannot be written is a new device at each run.
  std::string DeviceId() override {
    constexpr size_t kIdBytes = 16;
    const Files::Path file = Folders::Data() / "device_id";
    // An empty file counts as no id: a new one is made and written over it.
    if (const std::string kept = Files::TryRead(file).value_or(""); !kept.empty()) return kept;
    static std::map<Files::Path, std::string> unsaved;  // by file, so that the id holds for the run
    if (const auto found = unsaved.find(file); found != unsaved.end()) return found->second;
    const std::string made = Crypto::ToHex(Crypto::RandomBytes(kIdBytes));
    try {
      Files::Write(file, made);
    } catch (const std::filesystem::filesystem_error& failure) {
      Debug::LogWarning(std::string("设备标识无法保存，本次使用临时标识：") + failure.what());
      unsaved[file] = made;
    }
    return made;
  }

  bool ShowQuitDialog() override { return false; }
  bool GotoRate() override { return false; }

  void LoginSilently(int platform) override { SignIn("LoginSilentlyCallback", platform); }
  void LoginIntent(int platform) override { SignIn("LoginIntentCallback", platform); }
  void Logout(int) override {}

  void EnterGame(const Session&) override {}

  // An abandoned or cancelled payment returns before a ticket is written, so `ResumePurchase` has
  // nothing of it to report. Product "gems" with ticket "42" gets the receipt
  // "desktop-receipt/gems/42".
  void Purchase(const std::string& userId, const std::string& ticketId, const std::string& productId) override {
    if (outcomes.payment == Payment::Abandoned) return Send("EndPurchase", "the store was closed");
    if (outcomes.payment == Payment::Cancelled) {
      return Send("PurchaseFailed", Json(Json::Object{{"Code", kCancelledByUser}, {"Msg", "cancelled"}}).Dump());
    }
    const std::string receipt = Format("desktop-receipt/{0}/{1}", productId, ticketId);
    // Stored before any message is sent, because `ContinueTicket` reads the ticket back from the
    // file. With `PaidUnanswered` this is the last step, and the ticket waits for `ResumePurchase`
    // to list it.
    WriteTickets(Json(ReadTickets())
                     .Set(ticketId, Json::Object{{"orderID", ticketId}, {"userId", userId}, {"receipt", receipt}}));
    if (outcomes.payment == Payment::Paid) ContinueTicket(ticketId);
  }

  // Tickets "a" and "b" are reported in one message as "a,b".
  void ResumePurchase() override {
    const std::vector<std::string> ids = Tickets();
    Send(ids.empty() ? "HasZeroUnFinishedPurchase" : "CheckUnFinishedTickets", Strings::Join(ids, ","));
  }

  // Sends the stored message unchanged, and leaves the ticket in place until `DeleteTicket`. An
  // unknown id sends nothing.
  void ContinueTicket(const std::string& ticketId) override {
    const Json tickets = ReadTickets();
    if (const Json* ticket = tickets.Find(ticketId)) Send("PurchaseVerifyOrder", ticket->Dump());
  }

  void DeleteTicket(const std::string& ticketId) override {
    Json::Object tickets = ReadTickets();
    std::erase_if(tickets, [&](const Json::Member& ticket) { return ticket.name == ticketId; });
    WriteTickets(tickets);
  }

  void ClearTickets() override { Files::Delete(TicketFile()); }

 private:
  /// The device has one account on each platform.
  void SignIn(const std::string& callback, int platform) {
    if (!outcomes.signInSucceeds) return Send(callback + "_Failed", "cancelled");
    // Keyed by the device id, so one device gets the same account at each sign-in to a platform
    // and a different one on another platform.
    const Json account = Json::Object{{"id", Crypto::HmacSha1Hex(DeviceId(), std::to_string(platform))},
                                      {"name", outcomes.signInName},
                                      {"avatar", outcomes.signInAvatar}};
    Send(callback + "_Successful", account.Dump());
  }

  // Takes its strings by value, since they must outlive the call. The queued answer also holds
  // `this`, which stays valid because the layer is a static object.
  void Send(std::string name, std::string text) {
    AnswerLater([this, name = std::move(name), text = std::move(text)] {
      // Looked up on delivery, so a handler set after the request still hears the answer.
      if (onMessage) onMessage(name, text);
    });
  }
};

}  // namespace

std::vector<std::string> Tickets() {
  std::vector<std::string> ids;
  for (const Json::Member& ticket : ReadTickets()) ids.push_back(ticket.name);
  return ids;
}

}  // namespace Desktop

NativeLayer& Services::Native() {
  static Desktop::DesktopNativeLayer layer;
  return layer;
}
