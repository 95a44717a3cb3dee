// The game analytics service.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace AnalyticsSdkMgr {

using Parameters = std::map<std::string, std::string>;

// Call this before the rest: it sends the start record and sets a first account.
void Initialization();

void OnEvent(std::string_view name, Parameters parameters = {});
// Shorthand for a map with one entry.
void OnEvent(std::string_view name, const std::string& key, const std::string& value);
void OnEvent(std::string_view name, const std::string& key, int value);

// The player's profile.
void SetAccount(const std::string& accountId);
// This and the setters after it report for the account last given to SetAccount.
void SetAccountType(int type);
void SetAccountName(const std::string& name);
void SetGameServer(const std::string& server);
void SetLevel(int level);

// Money, items and missions.
void OnChargeRequest(const std::string& orderId, const std::string& productId, double currencyAmount,
                     const std::string& currencyType, double virtualCurrencyAmount, const std::string& paymentType);
// Pass the orderId used in OnChargeRequest, as nothing else ties the two records together.
void OnChargeSuccess(const std::string& orderId);
void OnReward(double virtualCurrencyAmount, const std::string& reason);
void OnPurchase(const std::string& item, int count, double priceInVirtualCurrency);
/// An item has been used.
void OnUser(const std::string& item, int count);
// The order of mission calls is not checked, and no state is kept between them.
void OnBegin(const std::string& missionId);
void OnCompleted(const std::string& missionId);
void OnFailed(const std::string& missionId, const std::string& cause);

}  // namespace AnalyticsSdkMgr
