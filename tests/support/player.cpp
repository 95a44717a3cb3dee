/*
 * Drives the client as a player would: gestures and keys go into the input feed, and frames then
 * let the game react to them. Frames go through RunFrame, which first passes the time on the
 * client's clock and the backend's, then runs the application, then calls the hook and reports
 * errors. Settle waits in real time for requests and workers around each step of the virtual
 * clock, so the machine's speed does not decide what a frame sees. The constructor takes over the
 * clock, device facts and browser, and the destructor gives them back.
 */
#include "support/player.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <thread>

#include "base/clock.h"
#include "base/random.h"
#include "base/strings.h"
#include "engine/application.h"
#include "engine/input/input_feed.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/tcp.h"
#include "platform/work_in_flight.h"
#include "support/backend.h"
#include "support/error_watch.h"

namespace {

/// Far enough below the heartbeat's period.
constexpr Player::Seconds kLongFrame = 5s;
// Lets the finger or button lie still at the end of a drag; Fling leaves this rest out and lets go
// while moving.
constexpr auto kRestBeforeRelease = 100ms;
/// An error that comes in every frame should not bury the first one.
constexpr int kMostErrors = 10;

// At least one frame, so a duration of zero still runs a frame and Glide never divides by zero.
int FramesIn(Player::Seconds duration) { return std::max(1, RoundToInt(duration / Player::kFrame)); }

}  // namespace

// The device facts are copied when the session is created, before the constructor's body
// overwrites them. The fingers map holds where each finger that is down was last sent, which is
// where MoveTo starts.
struct Player::Session {
  std::shared_ptr<Backend> backend;
  ErrorWatch errors;
  DeviceFacts realDevice = Device::Facts();
  std::map<int, Vec2> fingers;
  std::vector<std::string> openedLinks;
  std::function<void(double milliseconds)> takeFrameTime;
};

Color Screenshot::At(int x, int y) const {
  // Turns the row around, as y counts from the opposite edge of the bitmap: with a height of 100,
  // y 0 reads row 99.
  const Bitmap::Pixel pixel = bitmap.At(x, bitmap.height - 1 - y);
  return Color::FromBytes(pixel.r, pixel.g, pixel.b, pixel.a);
}

Player::Player() : Player(std::make_shared<Backend>()) {}

Player::Player(std::shared_ptr<Backend> backend) : session_(std::make_unique<Session>()) {
  session_->backend = std::move(backend);
  // The hook captures this player, and the backend is shared and may outlive it, so the destructor
  // has to clear it.
  session_->backend->passTime = [this](std::chrono::nanoseconds duration) { PassTime(duration); };
  // Clock and random seed both start from the backend's time, so client and server agree on the
  // time from the first frame.
  Clock::Freeze(session_->backend->UnixMs());
  Random::Seed(session_->backend->UnixMs());
  // Pictures of the journeys in another language, or on another screen, for a look at every screen in them.
  const char* language = std::getenv("VUZI_SHOTS_LANGUAGE");
  Device::Facts().language = language && *language ? language : "en";
  Device::Facts().country = "US";
  Device::SetBrowser([this](const std::string& url) {
    session_->openedLinks.push_back(url);
    return true;
  });
  Application::Open({.title = "Test", .offscreen = true});
  if (const char* size = std::getenv("VUZI_SHOTS_SIZE")) {
    int width = 0, height = 0;
    if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0) Screen::SetSize(width, height);
  }
}

Player::~Player() {
  session_->backend->passTime = nullptr;
  Application::Close();
  Device::SetBrowser({});
  Device::Facts() = session_->realDevice;
  Clock::Reset();
}

void Player::Step(int frames) {
  for (int i = 0; i < frames; ++i) RunFrame(kFrame);
}

void Player::RunFor(Seconds duration) { Step(FramesIn(duration)); }

void Player::RunFor(Seconds duration, Seconds frame) {
  // The last frame takes only what is left: 2.5 s in frames of 1 s run as 1, 1 and 0.5.
  for (; duration > 0s; duration -= frame) RunFrame(std::min(duration, frame));
}

// Covers long stretches in few frames: 12 s take three, of 5, 5 and 2 s.
void Player::Skip(Seconds duration) {
  for (; duration > 0s; duration -= kLongFrame) RunFrame(std::min(duration, kLongFrame));
}

void Player::WaitUntil(const std::function<bool()>& condition, Seconds limit, Where where) {
  // The condition is looked at before the first frame and once more after the last. A limit of 3
  // frames gives four looks and three steps, and a condition that already holds costs no frame.
  for (int frames = FramesIn(limit); !condition(); --frames) {
    if (frames == 0)
      GiveUp(testing::PrintToString(limit.count()) + " s passed and the condition is still false", where);
    Step();
  }
}

void Player::Press(Vec2 position, int finger) {
  InputFeed::FingerDown(finger, session_->fingers[finger] = position);
  Step();
}

void Player::MoveTo(Vec2 position, Seconds duration, int finger) {
  // The finger must be down, or at() throws. The target is stored at once, though the finger only
  // reaches it at the end of the glide.
  const Vec2 from = std::exchange(session_->fingers.at(finger), position);
  Glide(duration, [&](float share) { InputFeed::FingerMove(finger, glm::mix(from, position, share)); });
}

void Player::Release(int finger) {
  InputFeed::FingerUp(finger);
  session_->fingers.erase(finger);
  Step();
}

void Player::Tap(Vec2 position) {
  Press(position);
  Step();
  Release();
  Step();
}

void Player::LongPress(Vec2 position, Seconds duration) {
  Press(position);
  RunFor(duration);
  Release();
  Step();
}

void Player::Drag(Vec2 from, Vec2 to, Seconds duration) {
  Press(from);
  MoveTo(to, duration);
  RunFor(kRestBeforeRelease);
  Release();
  Step();
}

void Player::Fling(Vec2 from, Vec2 to, Seconds duration) {
  Press(from);
  MoveTo(to, duration);
  Release();
  Step();
}

void Player::Pinch(Vec2 center, float fromGap, float toGap, Seconds duration) {
  // The gap is the whole distance between the fingers, half to each side: around x 100, a gap of
  // 40 puts them at 80 and 120.
  const auto place = [&](int finger, float gap) { return center + Vec2(finger == 0 ? -gap : gap, 0) / 2.f; };
  for (const int finger : {0, 1}) Press(place(finger, fromGap), finger);
  Glide(duration, [&](float share) {
    for (const int finger : {0, 1}) InputFeed::FingerMove(finger, place(finger, Lerp(fromGap, toGap, share)));
  });
  for (const int finger : {0, 1}) Release(finger);
  Step();
}

void Player::TurnWheel(Vec2 position, float notches) {
  InputFeed::MouseMove(position);
  InputFeed::Wheel(notches);
  Step();
}

void Player::Click(MouseButton button, Vec2 position) {
  // A frame with the pointer in place lets the game see it there before the button goes down.
  InputFeed::MouseMove(position);
  Step();
  InputFeed::MouseDown(button);
  Step(2);
  InputFeed::MouseUp(button);
  Step(2);
}

void Player::Drag(MouseButton button, Vec2 from, Vec2 to, Seconds duration) {
  InputFeed::MouseMove(from);
  Step();
  InputFeed::MouseDown(button);
  Step();
  Glide(duration, [&](float share) { InputFeed::MouseMove(glm::mix(from, to, share)); });
  RunFor(kRestBeforeRelease);
  InputFeed::MouseUp(button);
  Step(2);
}

void Player::HoldKey(Key key) {
  InputFeed::KeyDown(key);
  Step();
}

void Player::ReleaseKey(Key key) {
  InputFeed::KeyUp(key);
  Step();
}

void Player::PressKey(Key key) {
  InputFeed::KeyDown(key);
  Step();
  InputFeed::KeyUp(key);
  Step();
}

void Player::PressKey(Key modifier, Key key) {
  InputFeed::KeyDown(modifier);
  PressKey(key);
  InputFeed::KeyUp(modifier);
  Step();
}

void Player::Type(std::string text) {
  InputFeed::Text(std::move(text));
  Step();
}

// The time passes in one piece with no frame in between, so the game meets the whole absence at
// once when it resumes.
void Player::LeaveFor(Seconds duration) {
  Application::SetPaused(true);
  PassTime(duration);
  Application::SetPaused(false);
  Step();
}

Screenshot Player::Shot(const std::string& name) {
  // A test that sets the screen's size leaves the window as it was, which would cut the picture at its edge.
  Application::FitOffscreenWindowToScreen();
  // This is a full frame: the game's time moves on by kFrame with each picture.
  RunFrame(kFrame, /*draw=*/true);
  const Bitmap picture = Rendering::ReadScreen();
  // Without a folder or a name the picture is only returned and nothing is written.
  if (const char* folder = std::getenv("VUZI_SHOTS"); folder && *folder && !name.empty()) {
    Files::Write(Files::Path(folder) / (name + ".png"), picture.EncodePng());
    std::string line = name + '\t';
    if (shownScreens) line += Strings::Join(shownScreens(), " ");
    Files::Append(Files::Path(folder) / "screens.tsv", line + '\n');
  }
  return {picture};
}

void Player::ExpectError(std::string text) { session_->errors.Expect(std::move(text)); }

void Player::AllowError(std::string text) { session_->errors.Allow(std::move(text)); }
void Player::AllowErrorWhile(std::string text, std::function<bool()> when) {
  session_->errors.AllowWhile(std::move(text), std::move(when));
}

const std::vector<std::string>& Player::OpenedLinks() const { return session_->openedLinks; }

// Ends the process without destructors or exit handlers, so errors still held back must be
// reported and the output flushed first.
void Player::Kill() {
  session_->errors.Report();
  session_->errors.ReportMissing();
  std::fflush(nullptr);
  std::_Exit(kKilledExitCode);
}

void Player::TimeFrames(std::function<void(double milliseconds)> take) { session_->takeFrameTime = std::move(take); }

void Player::RunFrame(Seconds duration, bool draw) {
  PassTime(duration);
  using enum Application::Drawing;
  // Measured after PassTime, so waiting for the server and the workers does not count as frame
  // time.
  const auto start = std::chrono::steady_clock::now();
  Application::RunFrame(static_cast<float>(duration.count()), draw ? Draw : Skip);
  // An undrawn frame builds its picture data here so that the measurement includes that work;
  // drawn frames are not measured.
  if (session_->takeFrameTime && !draw) {
    Rendering::BuildFrame();
    session_->takeFrameTime(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  if (afterEachFrame) afterEachFrame();
  session_->errors.Report();
  if (session_->errors.UnexpectedCount() >= kMostErrors) GiveUp("Too many errors to go on", Where::current());
}

void Player::Glide(Seconds duration, const std::function<void(float share)>& move) {
  const int frames = FramesIn(duration);
  // Counts from 1 so that the last share is exactly 1 and the movement ends on its target: four
  // frames give 0.25, 0.5, 0.75 and 1.
  for (int frame = 1; frame <= frames; ++frame) {
    move(static_cast<float>(frame) / frames);
    Step();
  }
}

void Player::PassTime(Seconds duration) {
  Settle();  // What the last frame started ends at that frame's time.
  // Rounded once and given to both clocks, as rounding separately could let them drift apart.
  const auto exact = std::chrono::round<std::chrono::nanoseconds>(duration);
  Clock::Advance(exact);
  session_->backend->Advance(exact);
  Settle();  // The server is at the new time before the client can ask it anything.
}

void Player::Settle() {
  // However busy the machine, the sockets, the web requests and the workers come to rest: this waits for that state
  // and for nothing else, so a frame never runs while the game's requests are still on their way.
  Tcp::Poll();
  // The backend is asked only when no work is in flight, and the wait ends only when both are at
  // rest in the same check. Polling in between lets the sockets move on.
  while (WorkInFlight::Count() > 0 || !session_->backend->CatchUp()) {
    std::this_thread::sleep_for(100us);
    Tcp::Poll();
  }
}

void Player::GiveUp(const std::string& why, Where where) {
  const int line = static_cast<int>(where.line());
  // The macro returns from the function around it, so it gets a lambda of its own; otherwise the
  // throw below would not be reached and the script would go on.
  [&] { GTEST_FAIL_AT(where.file_name(), line) << why; }();
  // GoogleTest takes this exception for a failure that it already knows of.
  throw testing::AssertionException({testing::TestPartResult::kFatalFailure, where.file_name(), line, why.c_str()});
}
