#include "server/core/registry.h"

#include "base/debug.h"

namespace {

std::map<std::string, void (*)()>& Features() {
  static std::map<std::string, void (*)()> features;
  return features;
}

std::string featureInSetUp;
int answerCode = network::StatusSuccess;
std::function<LaterAnswer()> makeLaterAnswer;
bool answersLater = false;

}  // namespace

Registry& Registry::Get() {
  static Registry registry;
  return registry;
}

void Registry::SetUpFeatures() {
  for (const auto& [name, setUp] : Features()) {
    featureInSetUp = name;
    setUp();
  }
  Store::FillIndexes();
  Store::Transact([] {
    std::set<std::string> seeded;
    for (const auto& [feature, seed] : Get().newWorld) {
      if (std::exchange(Store::Number("seeded", feature), 1) == 0) seeded.insert(feature);
      if (seeded.contains(feature)) seed();
    }
    for (const auto& hook : Get().start) hook();
  });
}

bool detail::AddFeature(const char* name, void (*setUp)()) {
  if (!Features().emplace(name, setUp).second) throw std::logic_error(Format("two features are named {0}", name));
  return true;
}

void detail::AddCommand(int command, CommandHandler handler, const google::protobuf::Descriptor* request) {
  if (Registry::Get().commands.emplace(command, std::move(handler)).second) {
    if (request) Registry::Get().requests.emplace(command, request);
    return;
  }
  throw std::logic_error(Format("command {0} has a second handler in {1}", command, featureInSetUp));
}

bool IsDeveloperServer() { return Registry::Get().developer; }

void AnswerWith(network::Status code) { answerCode = code; }

LaterAnswer AnswerLater() {
  if (!makeLaterAnswer) throw std::logic_error("this command cannot answer later here");
  answersLater = true;
  return makeLaterAnswer();
}

LaterAnswers::LaterAnswers(std::function<LaterAnswer()> makeAnswer)
    : previous_(std::exchange(makeLaterAnswer, std::move(makeAnswer))) {}

LaterAnswers::~LaterAnswers() { makeLaterAnswer = std::move(previous_); }

void OnNewUser(UserHook hook) { Registry::Get().newUser.push_back(std::move(hook)); }
void OnLoginData(UserHook hook) { Registry::Get().loginData.push_back(std::move(hook)); }
void OnLevelUp(UserHook hook) { Registry::Get().levelUp.push_back(std::move(hook)); }
void OnOffline(UserHook hook) { Registry::Get().offline.push_back(std::move(hook)); }
void OnChatOffline(UserHook hook) { Registry::Get().chatOffline.push_back(std::move(hook)); }
void OnNewWorld(std::function<void()> hook) { Registry::Get().newWorld.emplace_back(featureInSetUp, std::move(hook)); }
void OnStart(std::function<void()> hook) { Registry::Get().start.push_back(std::move(hook)); }
void OnTick(std::function<void()> hook) { Registry::Get().tick.push_back(std::move(hook)); }

void OnControl(const std::string& name, std::function<Json(const Json&)> handler) {
  if (!IsDeveloperServer()) return;
  OnWebApi(
      "POST", "/dev/" + name, [handler](const WebRequest& request) { return handler(request.BodyAsJson()); },
      Web::kLongestBody);
}

void OnUserControl(const std::string& name, std::function<void(User&, const Json&)> handler) {
  OnControl(name, [handler](const Json& arguments) {
    User user = Users::Get(arguments["userId"].AsInt());
    handler(user, arguments);
    return Json();
  });
}

Answer Attempt(const std::function<std::string()>& work, bool logRefusal) try {
  ServerTime::Refresh();
  answerCode = network::StatusSuccess;
  answersLater = false;
  Answer answer;
  // One reference alone, which the transaction's function holds in place rather than in an allocation of its own: a
  // world line, which writes nothing, costs little more than this.
  struct Run {
    const std::function<std::string()>& work;
    Answer& answer;
  } run{work, answer};
  Store::Transact([&run] {
    run.answer.body = run.work();
    run.answer.code = answerCode;
    run.answer.later = answersLater;
  });
  return answer;
} catch (const Refusal& refusal) {
  if (logRefusal) Debug::LogI(refusal.what(), "Server");
  return {.code = refusal.code, .body = refusal.body, .refusal = refusal.what()};
} catch (const std::exception& failure) {
  Debug::LogException(failure);
  return {network::StatusFailed};
}

std::string RunCommand(User& user, int command, const std::string& body) {
  const auto handler = Registry::Get().commands.find(command);
  if (handler != Registry::Get().commands.end()) return handler->second(user, body);
  // Told by the caller, once a while for each peer, as its other refusals.
  Refuse(network::StatusRequestError);
}

void Tick() {
  static int64_t lastSecond = 0;
  ServerTime::Refresh();
  if (std::exchange(lastSecond, ServerTime::Now()) == ServerTime::Now()) return;
  for (const auto& hook : Registry::Get().tick) {
    Attempt([&] {
      hook();
      return std::string();
    });
  }
}
