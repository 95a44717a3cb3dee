// The phone's services. None answers inside a call: answers wait for `Services::DeliverAnswers`. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

/// Sign-in, the store and the phone's own dialogs. Results come as named messages with one text each.
class NativeLayer {
 public:
  struct Session {
    int uid = 0;
    int level = 0;
    std::string playerName;
    std::string serverHost;
    std::string allProductIdentifier;  ///< Joined by "|".
    bool isSandbox = false;
  };

  virtual ~NativeLayer() = default;

  std::function<void(const std::string& name, const std::string& text)> onMessage;

  virtual std::string AppVersion() = 0;
  virtual std::string AdvertisingId() = 0;
  virtual std::string DeviceId() = 0;
  /// False when the phone has none.
  virtual bool ShowQuitDialog() = 0;
  /// False where the device has no store page to rate the game on.
  virtual bool GotoRate() = 0;

  virtual void LoginSilently(int platform) = 0;
  virtual void LoginIntent(int platform) = 0;
  virtual void Logout(int platform) = 0;

  // A payment leaves a ticket, named by its order, which lasts until it is deleted.
  virtual void EnterGame(const Session& session) = 0;
  virtual void Purchase(const std::string& userId, const std::string& ticketId, const std::string& productId) = 0;
  /// Reports the tickets that are left.
  virtual void ResumePurchase() = 0;
  /// Sends the ticket's receipt again.
  virtual void ContinueTicket(const std::string& ticketId) = 0;
  virtual void DeleteTicket(const std::string& ticketId) = 0;
  virtual void ClearTickets() = 0;
};

class VideoService {
 public:
  enum class Notice { Initialized, Loaded, FailedToLoad, RewardEarned, FailedToShow, Closed };

  virtual ~VideoService() = default;

  std::function<void(Notice notice, const std::string& message)> onNotice;

  virtual void Initialize() = 0;
  virtual void Load(const std::string& unitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

struct NotificationChannel {
  enum class Importance { Low, Default, High };

  std::string channelId;
  std::string channelName;
  Importance importance = Importance::Default;
  std::string channelDescription;
};

struct Notification {
  std::string channelId;
  std::string title;
  std::string text;
  std::int64_t fireTimeMs = 0;  ///< By the device's clock.
};

/// Channels are public on the lock screen, and texts are shown in full.
class NotificationService {
 public:
  virtual ~NotificationService() = default;

  std::function<void(int id, const Notification& notification)> onReceived;

  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// Gives its id.
  virtual int Schedule(const Notification& notification) = 0;
  virtual void Cancel(int id) = 0;
  /// Also those that are shown.
  virtual void CancelAll() = 0;
};

struct AnalyticsRecord {
  enum class Receiver { GameAnalytics, MobileAnalytics, Attribution };
  using Parameters = std::map<std::string, std::string>;

  Receiver receiver = Receiver::GameAnalytics;
  std::string operation;  ///< "event", or another call of that service.
  std::string name;
  Parameters parameters;

  bool operator==(const AnalyticsRecord&) const = default;
};

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;

  virtual void Report(AnalyticsRecord record) = 0;
};

namespace Services {

NativeLayer& Native();
VideoService& Videos();
NotificationService& Notifications();
AnalyticsService& Analytics();

/// Once a frame. What an answer asks for in turn is answered in a later one.
void DeliverAnswers();

}  // namespace Services
