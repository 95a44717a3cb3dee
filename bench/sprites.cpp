// What the engine costs on top of GL: 2,000 sprite nodes against a bare loop that draws the same quads in one call.
#include <GLES3/gl3.h>
#include <SDL.h>

#include <random>

#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "figures.h"

namespace {

constexpr glm::ivec2 kScreen{1280, 720};
constexpr glm::ivec2 kSpriteSize{38, 36};
constexpr int kSprites = 2000;
// With kFramesPerRound this gives 30 × 20 = 600 timed frames for the engine and as many for the
// bare loop.
constexpr int kRounds = 30;
constexpr int kFramesPerRound = 20;

// The raw string opens directly with `#version`, because GLSL ES 3.00 accepts that directive only
// on the shader's first line. One attribute carries both the clip-space position (xy) and the
// texture coordinate (zw), so no matrix or other uniform is needed.
constexpr const char* kVertexShader = R"glsl(#version 300 es
layout(location = 0) in vec4 corner;
out vec2 uv;
void main() { gl_Position = vec4(corner.xy, 0.0, 1.0); uv = corner.zw; })glsl";

constexpr const char* kFragmentShader = R"glsl(#version 300 es
precision highp float;
uniform sampler2D picture;
in vec2 uv;
out vec4 result;
void main() { result = texture(picture, uv); })glsl";

Bitmap Ball() {
  Bitmap ball(kSpriteSize.x, kSpriteSize.y);
  for (int y = 0; y < ball.height; ++y) {
    for (int x = 0; x < ball.width; ++x) {
      // Strictly less than 0.5, so column 0 and row 0 stay unpainted: at x = 0 the offset is
      // already -0.5. The colours below fit a byte, as 37 * 6 = 222 and 35 * 6 = 210.
      const bool inside = glm::length(Vec2(x, y) / Vec2(kSpriteSize) - 0.5f) < 0.5f;
      if (inside) ball.At(x, y) = {static_cast<std::uint8_t>(x * 6), static_cast<std::uint8_t>(y * 6), 200, 255};
    }
  }
  return ball;
}

std::vector<Vec2> Scatter() {
  // Default-seeded, so each run scatters the sprites alike and figures from different runs
  // compare.
  std::mt19937 random;
  std::uniform_real_distribution<float> share;
  std::vector<Vec2> centers(kSprites);
  for (Vec2& center : centers) center = Vec2{share(random), share(random)} * Vec2(kScreen);
  return centers;
}

/// One world unit is one pixel.
void BuildScene(const std::vector<Vec2>& centers) {
  const Handle<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
  camera->GetNode().SetPosition({Vec2(kScreen) / 2.f, 0});
  // Half the height: 360 units above and below the centre at (640, 360) show 720 units on 720
  // pixels, with world (0, 0) in a corner of the screen. UploadQuads assumes the same mapping.
  camera->SetOrthographicSize(kScreen.y / 2.f);
  const Ref<Sprite> ball = Sprite::FromTexture(Texture::FromBitmap(Ball()));
  ball->pixelsPerUnit = 1;
  for (const Vec2 center : centers) {
    const Handle<Node> node = Node::Create("Ball");
    node->SetPosition({center, 0});
    node->AddComponent<SpriteRenderer>()->SetSprite(ball);
  }
}

/// Uploads its quads once, and does nothing per frame but clear, draw and present.
class BareLoop {
 public:
  explicit BareLoop(const std::vector<Vec2>& centers) {
    for (const auto& [stage, source] :
         {std::pair{GL_VERTEX_SHADER, kVertexShader}, {GL_FRAGMENT_SHADER, kFragmentShader}}) {
      const GLuint shader = glCreateShader(stage);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      glAttachShader(program_, shader);
    }
    glLinkProgram(program_);
    UploadQuads(centers);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSpriteSize.x, kSpriteSize.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 Ball().pixels.data());
    // The default minifying filter reads mipmaps, and with only level 0 uploaded the texture would
    // be incomplete and not sample as the picture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }

  /// The engine has left the viewport and the blending as they are needed.
  void Draw() const {
    glUseProgram(program_);
    glBindVertexArray(vertexArray_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // A sampler object left bound to unit 0 would override the filter and wrapping set on the
    // texture itself.
    glBindSampler(0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // 2,000 * 6 = 12,000 vertices, so the constructor must have been given kSprites centers.
    glDrawArrays(GL_TRIANGLES, 0, kSprites * kCorners.size());
  }

 private:
  static constexpr std::array<Vec2, 6> kCorners{{{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}};

  void UploadQuads(const std::vector<Vec2>& centers) {
    std::vector<Vec4> vertices;
    for (const Vec2 center : centers) {
      for (const Vec2 corner : kCorners) {
        const Vec2 pixel = center + (corner - 0.5f) * Vec2(kSpriteSize);
        // Pixels become clip coordinates from -1 to 1: for a center of (640, 360), corner (0, 0)
        // is pixel (621, 342), which gives about (-0.03, -0.05). The v coordinate is flipped so
        // that the bitmap's first row lands at the top of the quad.
        vertices.emplace_back(pixel / Vec2(kScreen) * 2.f - 1.f, corner.x, 1 - corner.y);
      }
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, std::span(vertices).size_bytes(), vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records this layout together with the buffer bound at the moment, so both
    // must be bound before; Draw then binds the vertex array alone.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
  }

  // Runs before the constructor's body, which attaches shaders to it, and needs a current GL
  // context already.
  GLuint program_ = glCreateProgram();
  GLuint vertexArray_ = 0;
  GLuint texture_ = 0;
};

void Present() {
  SDL_GL_SwapWindow(SDL_GL_GetCurrentWindow());
  // Waits until GL has carried out the frame, so that the time measured includes the drawing and
  // not just the queueing of commands.
  glFinish();
}

/// The comparison is worth nothing unless both draw the same.
void CheckSamePicture(const BareLoop& bare) {
  constexpr int kTolerance = 16;
  // The engine must draw first, since BareLoop::Draw relies on the viewport and blending that it
  // leaves.
  Rendering::DrawFrame();
  const Bitmap byEngine = Rendering::ReadScreen();
  bare.Draw();
  const Bitmap byHand = Rendering::ReadScreen();
  const auto alike = [](Bitmap::Pixel a, Bitmap::Pixel b) {
    return std::abs(a.r - b.r) + std::abs(a.b - b.b) < kTolerance;
  };
  const auto same = std::inner_product(byEngine.pixels.begin(), byEngine.pixels.end(), byHand.pixels.begin(), 0.0,
                                       std::plus(), alike);
  // Of 1280 * 720 = 921,600 pixels, up to 921 may differ, which leaves room for rounding at the
  // sprites' edges.
  if (same < 0.999 * byHand.pixels.size())
    throw std::runtime_error("the engine and the bare loop draw different pictures");
}

}  // namespace

void MeasureSprites() {
  Application::Open({.title = "bench", .size = kScreen, .offscreen = true});
  const std::vector<Vec2> centers = Scatter();
  BuildScene(centers);
  // Built only after Application::Open, as its members call GL at once. It has no destructor that
  // calls GL, so it may outlive Application::Close below.
  const BareLoop bare(centers);
  CheckSamePicture(bare);

  // The two take turns, so that whatever else the machine does slows both alike.
  std::vector<double> engineFrames, bareFrames;
  for (int round = 0; round < kRounds; ++round) {
    for (int frame = 0; frame < kFramesPerRound; ++frame) {
      engineFrames.push_back(MillisecondsOf([] {
        Application::RunFrame(1.f / 60, Application::Drawing::Draw);
        Present();
      }));
    }
    for (int frame = 0; frame < kFramesPerRound; ++frame) {
      bareFrames.push_back(MillisecondsOf([&] {
        bare.Draw();
        Present();
      }));
    }
  }
  Report("sprites_frame_ms", Percentile(engineFrames, 0.5));
  // The ratio of the median frames: 3 ms against 1.5 ms would report 2, and 1 would mean that the
  // engine adds nothing.
  Report("sprites_over_bare", Percentile(engineFrames, 0.5) / Percentile(bareFrames, 0.5));
  Application::Close();
}
