// Draws frames with OpenGL ES 3. It lives while a context is current, and owns every GL object of the game.
#pragma once

#include <map>
#include <unordered_map>

#include "engine/assets/bitmap.h"
#include "engine/render/frame.h"

class GlDevice {
 public:
  GlDevice();
  GlDevice(const GlDevice&) = delete;
  GlDevice& operator=(const GlDevice&) = delete;
  ~GlDevice();

  /// Without `flush`, the commands wait for whatever flushes them next, such as presenting the frame.
  void Draw(const Frame& frame, bool flush);
  /// What has been drawn and not yet presented.
  Bitmap ReadPixels(int width, int height) const;

 private:
  struct Program {
    unsigned name = 0;
    int screenSize = -1;
  };
  struct Upload {
    WeakRef<Texture> texture;
    unsigned name = 0;
    std::uint32_t version = 0;
  };

  void DrawBatch(const Batch& batch, Vec2 screenSize);
  const Program& ProgramFor(const ShaderVariant& variant);
  void Bind(const Ref<Texture>& texture);
  void ForgetEndedTextures();

  unsigned vertexArray_ = 0;
  unsigned vertexBuffer_ = 0;
  unsigned indexBuffer_ = 0;
  unsigned plainSampler_ = 0;
  unsigned mipmapSampler_ = 0;
  /// Whether atlas pages may be uploaded as bake packed them.
  bool samplesBlocks_ = false;
  std::map<ShaderVariant, Program> programs_;
  std::unordered_map<const Texture*, Upload> uploads_;
};
