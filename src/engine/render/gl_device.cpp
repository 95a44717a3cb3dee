/*
 * Turns a frame's vertices, indices and batches into GL calls. `Draw` uploads the vertices and
 * indices once; then each batch sets its scissor, program and textures and draws its own range of
 * the indices. Programs and textures are made at first use and kept in maps; a texture is uploaded
 * again when its version changes, and dropped after its owner has ended. The constructor sets the
 * vertex layout, blending and unpacking that later calls rely on, so these must stay as they are
 * in between.
 */
#include "engine/render/gl_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "engine/render/texture.h"

namespace {

/// The largest level after the full size.
constexpr int kMipmapLevels = BlockPicture::kAtlasLevels - 1;
/// Of the blocks that the GPU samples as they are; not in the headers of the core API.
constexpr GLenum kBlockFormat = 0x83F3;

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// Locations count up from 0 in the order of the calls, so the shaders' inputs must be numbered
// alike. The bound vertex array records the layout together with the buffer bound at that moment,
// so both must be bound first.
void DescribeVertices() {
  GLuint location = 0;
  const auto attribute = [&](GLint count, GLenum type, GLboolean normalized, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location++, count, type, normalized, sizeof(ScreenVertex), Offset(offset));
  };
  attribute(2, GL_FLOAT, GL_FALSE, offsetof(ScreenVertex, position));
  attribute(2, GL_FLOAT, GL_FALSE, offsetof(ScreenVertex, uv));
  attribute(4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(ScreenVertex, color));
  attribute(4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(ScreenVertex, flash));
  // Not normalized: the shader gets the stored integers, so an amount of 0.5 arrives as 2048.
  attribute(3, GL_SHORT, GL_FALSE, offsetof(ScreenVertex, amounts));
  // Reads two neighbouring bytes, the slot and the kind, so these fields must stay next to each
  // other.
  attribute(2, GL_UNSIGNED_BYTE, GL_FALSE, offsetof(ScreenVertex, textureSlot));
}

// A sampler overrides the filters of the texture bound to its unit, so the same texture can be
// drawn with or without mipmaps.
GLuint MakeSampler(GLint shrinkFilter) {
  GLuint sampler = 0;
  glGenSamplers(1, &sampler);
  glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, shrinkFilter);
  glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return sampler;
}

void AttachShader(GLuint program, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  std::array<char, 1024> log{};
  glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
  glAttachShader(program, shader);
  // Only marks the shader: GL frees it once the program that it is attached to is gone.
  glDeleteShader(shader);
  if (!compiled) throw std::runtime_error(std::string("A shader does not compile: ") + log.data());
}

void UploadColors(Bitmap bitmap) {
  // Must come before the halving: averaging premultiplied pixels keeps the color of transparent
  // ones out of the smaller levels. The blending expects this form too.
  bitmap = Premultiplied(std::move(bitmap));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kMipmapLevels);
  for (int level = 0;; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.pixels.data());
    // A single pixel cannot be halved further, and GL ends the chain there as well.
    if (level == kMipmapLevels || bitmap.pixels.size() <= 1) return;
    bitmap = Halved(bitmap);
  }
}

/// False, with nothing uploaded, if the GPU cannot sample such blocks.
bool UploadBlocks(const BlockPicture& picture) {
  // An error left by an earlier call would be taken for one of this upload.
  for (int stale = 0; stale < 8 && glGetError() != GL_NO_ERROR; ++stale) {
  }
  // The mipmap sampler needs every level up to this one, so the limit follows the count: 4 levels
  // give 3.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(picture.Levels().size()) - 1);
  for (std::size_t index = 0; index < picture.Levels().size(); ++index) {
    const BlockPicture::Level& level = picture.Levels()[index];
    glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), kBlockFormat, level.width, level.height, 0,
                           static_cast<GLsizei>(level.blocks.size()), level.blocks.data());
  }
  return glGetError() == GL_NO_ERROR;
}

bool SamplesBlocks() {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint index = 0; index < count; ++index) {
    const auto* name = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, index));
    if (name && std::string_view(name) == "GL_EXT_texture_compression_s3tc") return true;
  }
  return false;
}

}  // namespace

GlDevice::GlDevice() : plainSampler_(MakeSampler(GL_LINEAR)), mipmapSampler_(MakeSampler(GL_LINEAR_MIPMAP_NEAREST)) {
  samplesBlocks_ = SamplesBlocks();
  glGenVertexArrays(1, &vertexArray_);
  glGenBuffers(1, &vertexBuffer_);
  glGenBuffers(1, &indexBuffer_);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  // This binding belongs to the vertex array, which must therefore be bound before; `Draw` gets it
  // back by binding the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  DescribeVertices();
  // Rows come without padding. By default, GL would take a one-channel row of 5 bytes to fill 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glEnable(GL_BLEND);
  // For premultiplied colors: with alpha 0 a color is added to what is there, with alpha 1 it
  // replaces it.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

GlDevice::~GlDevice() {
  for (const auto& [texture, upload] : uploads_) glDeleteTextures(1, &upload.name);
  for (const auto& [variant, program] : programs_) glDeleteProgram(program.name);
  glDeleteSamplers(1, &plainSampler_);
  glDeleteSamplers(1, &mipmapSampler_);
  glDeleteBuffers(1, &vertexBuffer_);
  glDeleteBuffers(1, &indexBuffer_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GlDevice::Draw(const Frame& frame, bool flush) {
  // Comes first because uploads are found by address: a new texture may sit where an ended one was
  // and would be taken for it.
  ForgetEndedTextures();
  glViewport(0, 0, frame.screenSize.x, frame.screenSize.y);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  glBufferData(GL_ARRAY_BUFFER, std::span(frame.vertices).size_bytes(), frame.vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, std::span(frame.indices).size_bytes(), frame.indices.data(), GL_STREAM_DRAW);
  for (const Batch& batch : frame.batches) DrawBatch(batch, frame.screenSize);
  glDisable(GL_SCISSOR_TEST);
  // A window without a display presents nothing, and so flushes nothing: software GL would then keep the commands
  // of every frame drawn since the last reading of the pixels.
  if (flush) glFlush();
}

void GlDevice::DrawBatch(const Batch& batch, Vec2 screenSize) {
  const Rect screen{{0, 0}, screenSize};
  const Rect area = batch.scissor.Intersection(screen);
  if (area.Empty()) return;
  area == screen ? glDisable(GL_SCISSOR_TEST) : glEnable(GL_SCISSOR_TEST);
  glScissor(area.min.x, area.min.y, area.Width(), area.Height());
  // The scissor limits the clearing too, so the rest of the screen keeps its pixels.
  if (batch.clear) {
    glClearColor(batch.clear->r, batch.clear->g, batch.clear->b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Checked only after the clearing, which a batch without triangles may still ask for.
  if (batch.indexCount == 0) return;

  const Program& program = ProgramFor(batch.shader);
  glUseProgram(program.name);
  glUniform2f(program.screenSize, screenSize.x, screenSize.y);
  for (int slot = 0; slot < batch.shader.textures; ++slot) {
    glActiveTexture(GL_TEXTURE0 + slot);
    // The variant may have more slots than the batch has textures; the spare ones repeat the last.
    // With 3 textures, 4 slots get 0, 1, 2, 2.
    Bind(batch.textures[std::min(slot, batch.textureCount - 1)]);
    glBindSampler(slot, batch.shrinks ? mipmapSampler_ : plainSampler_);
  }
  glDrawElements(GL_TRIANGLES, batch.indexCount, GL_UNSIGNED_INT, Offset(batch.firstIndex * sizeof(std::uint32_t)));
}

const GlDevice::Program& GlDevice::ProgramFor(const ShaderVariant& variant) {
  Program& program = programs_[variant];
  // A name of 0 marks an entry that the map has just made.
  if (program.name != 0) return program;

  program.name = glCreateProgram();
  AttachShader(program.name, GL_VERTEX_SHADER, VertexShaderSource(variant));
  AttachShader(program.name, GL_FRAGMENT_SHADER, FragmentShaderSource(variant));
  glLinkProgram(program.name);
  GLint linked = GL_FALSE;
  glGetProgramiv(program.name, GL_LINK_STATUS, &linked);
  if (!linked) throw std::runtime_error("The shaders do not link");

  // Element i of the sampler array reads texture unit i. The program keeps these values, so they
  // are set just once, while it is in use.
  std::array<GLint, Batch::kMaxTextures> slots{};
  std::iota(slots.begin(), slots.end(), 0);
  glUseProgram(program.name);
  glUniform1iv(glGetUniformLocation(program.name, "pages"), variant.textures, slots.data());
  program.screenSize = glGetUniformLocation(program.name, "screenSize");
  return program;
}

void GlDevice::Bind(const Ref<Texture>& texture) {
  Upload& upload = uploads_[texture.Get()];
  const bool isNew = upload.name == 0;
  if (isNew) glGenTextures(1, &upload.name);
  glBindTexture(GL_TEXTURE_2D, upload.name);
  // A new entry goes on to the upload even if the texture's version equals the initial 0.
  if (!isNew && upload.version == texture->Version()) return;

  upload.texture = texture;
  upload.version = texture->Version();
  if (texture->IsSingleChannel()) {
    // There is just one level; with a higher limit the mipmap sampler would find the texture
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->Width(), texture->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 texture->Channel().data());
    return;
  }
  if (samplesBlocks_ && texture->HasBlocks()) {
    const std::optional<BlockPicture> blocks = texture->Blocks();
    // If the GPU refuses the blocks, the plain pixels are uploaded instead.
    if (blocks && UploadBlocks(*blocks)) return;
  }
  UploadColors(texture->Pixels());
}

void GlDevice::ForgetEndedTextures() {
  std::erase_if(uploads_, [](const auto& entry) {
    const Upload& upload = entry.second;
    // The GL name must go first, since erasing the entry loses it.
    if (!upload.texture) glDeleteTextures(1, &upload.name);
    return !upload.texture;
  });
}

Bitmap GlDevice::ReadPixels(int width, int height) const {
  Bitmap bitmap(width, height);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.pixels.data());
  // GL delivers the bottom row first. Rows swap in pairs: of 5, 0 with 4 and 1 with 3, while row 2
  // stays.
  for (int y = 0; y < height / 2; ++y) {
    std::swap_ranges(&bitmap.At(0, y), &bitmap.At(0, y) + width, &bitmap.At(0, height - 1 - y));
  }
  for (Bitmap::Pixel& pixel : bitmap.pixels) pixel.a = 255;
  return bitmap;
}
