#include "engine/render/rendering.h"

#include <algorithm>

#include "base/debug.h"
#include "engine/render/camera.h"
#include "engine/render/gl_device.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace Rendering {
namespace {

DrawList list;
/// Left alone at exit, when its context may be gone; only `Shutdown` deletes it.
GlDevice* device = nullptr;

/// How far ahead of the renderer being drawn the next ones are fetched.
constexpr std::size_t kAhead = 6;
/// A bit for each of the frame's first cameras, by their place among them.
constexpr std::size_t kMostSighted = 32;
/// Unknown: the renderer is to be asked.
constexpr std::uint32_t kAsk = UINT32_MAX;
/// By index in the queue, the cameras that see the renderer there. The first camera of a frame that draws finds this
/// out for all, so that the others pass over what they do not see without a look at it.
std::vector<std::uint32_t> sight;
/// The indices of the queue that a later camera is to look at.
std::vector<std::uint32_t> toLook;

/// Culls and draws one renderer.
void Add(Renderer& renderer, const Rect& view) {
  if (!renderer.WorldBounds().Overlaps(view)) return;
  list.BeginRenderer(renderer.shading);
  renderer.Draw(list);
}

/// Draws what `cameras[which]` sees, and says whether it drew at all. The first camera that draws finds out `sight`.
bool AddView(const std::vector<Handle<Camera>>& cameras, std::size_t which, bool first) {
  const Camera& camera = *cameras[which];
  const Rect view = camera.WorldRect();
  if (camera.PixelRect().Empty() || view.Empty()) return false;
  list.BeginCamera(view, camera.PixelRect(), camera.background);
  const RenderQueue& queue = RenderQueue::Instance();
  if (first) {
    const std::size_t sighted = std::min(cameras.size(), kMostSighted);
    sight.assign(queue.Size(), kAsk);
    for (std::size_t index = 0; index < queue.Size(); ++index) {
      queue.Prefetch(index + kAhead);
      Renderer* renderer = queue.At(index);
      if (!renderer) continue;
      Debug::Contain([&] {
        std::uint32_t seers = 0;
        for (std::size_t other = which; other < sighted; ++other) {
          if (renderer->IsSeenBy(*cameras[other])) seers |= 1u << other;
        }
        sight[index] = seers;
        if (which < kMostSighted ? seers >> which & 1 : renderer->IsSeenBy(camera)) Add(*renderer, view);
      });
    }
    return true;
  }

  toLook.clear();
  for (std::uint32_t index = 0; index < queue.Size(); ++index) {
    if (index >= sight.size() || which >= kMostSighted || sight[index] >> which & 1) toLook.push_back(index);
  }
  for (std::size_t place = 0; place < toLook.size(); ++place) {
    if (place + kAhead < toLook.size()) queue.Prefetch(toLook[place + kAhead]);
    const std::uint32_t index = toLook[place];
    Renderer* renderer = queue.At(index);
    if (!renderer) continue;
    Debug::Contain([&] {
      const bool known = index < sight.size() && which < kMostSighted && sight[index] != kAsk;
      if (known || renderer->IsSeenBy(camera)) Add(*renderer, view);
    });
  }
  return true;
}

}  // namespace

const Frame& BuildFrame() {
  RenderQueue::Instance().Sort();
  list.BeginFrame(Screen::Size());
  const std::vector<Handle<Camera>> cameras = Camera::All();
  std::size_t drawn = 0;
  for (std::size_t which = 0; which < cameras.size(); ++which) {
    if (AddView(cameras, which, drawn == 0)) ++drawn;
  }
  return list.GetFrame();
}

void DrawFrame(bool presented) {
  if (!device) device = new GlDevice;
  device->Draw(BuildFrame(), !presented);
}

Bitmap ReadScreen() {
  return device ? device->ReadPixels(Screen::Width(), Screen::Height()) : Bitmap(Screen::Width(), Screen::Height());
}

void Shutdown() { delete std::exchange(device, nullptr); }

Statistics LastFrame() {
  const Frame& frame = list.GetFrame();
  const auto draws = std::ranges::count_if(frame.batches, [](const Batch& batch) { return batch.indexCount > 0; });
  return {static_cast<int>(draws), static_cast<int>(frame.indices.size() / 3)};
}

}  // namespace Rendering
