/*
 * Turns each call into a record of an operation, a name and text parameters, and hands it to the
 * common analytics service. Report is the only way out and marks the records for the game
 * analytics receiver. The profile setters rely on the account kept here, so an account has to be
 * set before them; Initialization sees to a first one.
 */
#include "game/account/analytics/analytics_sdk_mgr.h"

#include "base/debug.h"
#include "game/account/qv_native_bridge.h"
#include "platform/crypto.h"
#include "platform/services/services.h"

namespace AnalyticsSdkMgr {
namespace {

using Text = const std::string&;

// The name under which profile records are sent; empty until SetAccount stores one.
std::string account;

void Report(std::string operation, std::string_view name, Parameters parameters = {}) {
  Services::Analytics().Report(
      {AnalyticsRecord::Receiver::GameAnalytics, std::move(operation), std::string(name), std::move(parameters)});
}

std::string Number(double value) { return Format("{0}", value); }

}  // namespace

void Initialization() {
  Debug::Log("Starting the analytics service");
  Report("start", QVNativeBridge::GetAnalyticsAppKey(), {{"channel", QVNativeBridge::GetAnalyticsChannelId()}});
  Debug::Log("The analytics service has started");
  // Gives the profile setters a name to report under from the start; a later SetAccount replaces
  // it.
  SetAccount(Crypto::Sha1Hex(Services::Native().DeviceId()));  // the id itself opens a guest's account
}

void OnEvent(std::string_view name, Parameters parameters) { Report("event", name, std::move(parameters)); }
void OnEvent(std::string_view name, Text key, Text value) { OnEvent(name, Parameters{{key, value}}); }
// Passes through both overloads above: a value of 7 becomes "7", then a map with one entry, then a
// single record.
void OnEvent(std::string_view name, Text key, int value) { OnEvent(name, key, std::to_string(value)); }

// The assignment inside the argument stores the id and reports it in one step, so the setters
// below use the new one.
void SetAccount(Text accountId) { Report("profile", account = accountId); }
void SetAccountType(int type) { Report("profile", account, {{"type", std::to_string(type)}}); }
void SetAccountName(Text name) { Report("profile", account, {{"name", name}}); }
void SetGameServer(Text server) { SetAccountName(server); }
void SetLevel(int level) { Report("profile", account, {{"level", std::to_string(level)}}); }

void OnChargeRequest(Text orderId, Text productId, double currencyAmount, Text currencyType,
                     double virtualCurrencyAmount, Text paymentType) {
  // The order id is the record's name. OnChargeSuccess sends the same name without parameters, so
  // product and amounts are found only here.
  Report("chargeRequest", orderId,
         {{"product", productId},
          {"amount", Number(currencyAmount)},
          {"currency", currencyType},
          {"virtualAmount", Number(virtualCurrencyAmount)},
          {"payment", paymentType}});
}

void OnChargeSuccess(Text orderId) { Report("chargeSuccess", orderId); }
void OnReward(double virtualCurrencyAmount, Text reason) {
  // The reason takes the place of the name, and the amount travels as text.
  Report("reward", reason, {{"amount", Number(virtualCurrencyAmount)}});
}

void OnPurchase(Text item, int count, double priceInVirtualCurrency) {
  Report("purchase", item, {{"count", std::to_string(count)}, {"price", Number(priceInVirtualCurrency)}});
}

void OnUser(Text item, int count) { Report("use", item, {{"count", std::to_string(count)}}); }
void OnBegin(Text missionId) { Report("missionBegin", missionId); }
void OnCompleted(Text missionId) { Report("missionCompleted", missionId); }
// All three mission records are named by the mission id; only a failure adds a parameter.
void OnFailed(Text missionId, Text cause) { Report("missionFailed", missionId, {{"cause", cause}}); }

}  // namespace AnalyticsSdkMgr
