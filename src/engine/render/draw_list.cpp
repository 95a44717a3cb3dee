/*
 * Turns quads and meshes in world space into screen vertices, grouped into batches. `BeginFrame`
 * empties the frame, `BeginCamera` sets the mapping to the screen and the outermost clip, and
 * `BeginRenderer` sets the shading for the `Add` calls that follow. Each `Add` asks `Prepare` to
 * reject an unseen piece or book it into a batch, then appends exactly the indices booked, because
 * a batch is a run in the shared index list. Only the last batch is ever extended, which keeps
 * pieces in the order they were added.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <bit>

#include "engine/render/texture.h"

namespace {

constexpr std::array<std::uint32_t, 6> kQuadIndices = {0, 1, 2, 0, 2, 3};
// Changes nothing: the first part is added to a hue, the other two are factors.
constexpr Vec3 kPlainHsv{0, 1, 1};
/// Above this many texture pixels per screen pixel a picture shimmers without mipmaps.
constexpr float kMaxTexelsPerPixel = 3;
/// A draw call more is cheaper than a costlier shader on this share of the screen.
constexpr float kLargeShare = 0.25f;

float Area(const Rect& rect) { return rect.Width() * rect.Height(); }
float Cross(Vec2 a, Vec2 b) { return std::abs(a.x * b.y - a.y * b.x); }
bool Encloses(const Rect& outer, const Rect& inner) { return outer.Union(inner) == outer; }

std::uint32_t Pack(const Color& color) {
  const auto byte = [](float level) {
    // A level of 0.5 gives 128. Anything not above 0, NaN included, gives 0.
    return static_cast<std::uint32_t>(level > 0 ? std::min(level, 1.f) * 255 + 0.5f : 0);
  };
  return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | byte(color.a) << 24;
}

// Fixed-point numbers; negative amounts become 0 and large ones stop at the greatest 16-bit value.
std::array<std::int16_t, 3> PackAmounts(Vec3 amounts) {
  const auto fixed = [](float amount) {
    return static_cast<std::int16_t>(amount > 0 ? std::min(amount * ScreenVertex::kAmountScale, 1.f * INT16_MAX) : 0);
  };
  return {fixed(amounts.x), fixed(amounts.y), fixed(amounts.z)};
}

// Multiplies the strength into the colour, so that the flashes of a material and of a shading can
// simply be added.
Color Light(const Color& flash) { return (flash * flash.a).WithAlpha(0); }

// Stands in where a material has no texture, so plain colours go through the same path as
// pictures.
const Ref<Texture>& WhiteTexture() {
  static const Ref<Texture> white = [] {
    Bitmap bitmap(1, 1);
    bitmap.At(0, 0) = {255, 255, 255, 255};
    return Texture::FromBitmap(std::move(bitmap));
  }();
  return white;
}

/// `textureCount` if the batch does not have it.
int SlotOf(const Batch& batch, const Texture* texture) {
  int slot = 0;
  while (slot < batch.textureCount && batch.textures[slot].Get() != texture) ++slot;
  return slot;
}

// Rounds the texture count up to a power of two, so there are few variants: slot 2 needs three
// textures and gets 4, slot 4 gets 8. A batch's shader only ever grows.
ShaderVariant Widened(const ShaderVariant& shader, const ShaderVariant& needs, int slot) {
  return {std::max(shader.textures, static_cast<int>(std::bit_ceil(slot + 1u))), shader.recolors || needs.recolors,
          shader.distanceFields || needs.distanceFields};
}

}  // namespace

void Mesh::AddQuad(const Rect& area, const Rect& uv, Color color) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({area.min, uv.min, color});
  vertices.push_back({{area.max.x, area.min.y}, {uv.max.x, uv.min.y}, color});
  vertices.push_back({area.max, uv.max, color});
  vertices.push_back({{area.min.x, area.max.y}, {uv.min.x, uv.max.y}, color});
  for (const std::uint32_t index : kQuadIndices) indices.push_back(first + index);
}

void Mesh::Clear() {
  vertices.clear();
  indices.clear();
}

Rect Mesh::Bounds() const {
  if (vertices.empty()) return {};
  // Starts at a vertex, since an empty rectangle would draw the origin into the bounds.
  Rect bounds{vertices.front().position, vertices.front().position};
  for (const Vertex& vertex : vertices) bounds = bounds.Union({vertex.position, vertex.position});
  return bounds;
}

Parallelogram Parallelogram::Of(const Rect& area, const Mat4& transform) {
  const Vec2 xAxis(transform[0]);
  const Vec2 yAxis(transform[1]);
  return {Vec2(transform[3]) + xAxis * area.min.x + yAxis * area.min.y, xAxis * area.Width(), yAxis * area.Height()};
}

Rect Parallelogram::Bounds() const {
  // The sides can point left or down when the area is turned or mirrored: an `across` of (-3, 0)
  // puts the left edge 3 before the corner.
  return {corner + glm::min(across, 0.f) + glm::min(up, 0.f), corner + glm::max(across, 0.f) + glm::max(up, 0.f)};
}

void DrawList::BeginFrame(Vec2 screenSize) {
  frame_.screenSize = screenSize;
  frame_.vertices.clear();
  frame_.indices.clear();
  frame_.batches.clear();
  const Rect screen{{0, 0}, screenSize};
  // A camera over the whole screen at scale 1. Its background starts a batch, so `BatchFor` always
  // has a last one to look at.
  BeginCamera(screen, screen, Colors::kBlack);
}

void DrawList::BeginCamera(const Rect& worldView, const Rect& screenArea, std::optional<Color> background) {
  view_ = worldView;
  // A view from -8 to 8 on 1600 pixels gives a scale of 100 and an offset of 800, so world x 0
  // lands on pixel 800.
  worldToScreenScale_ = screenArea.Size() / worldView.Size();
  worldToScreenOffset_ = screenArea.min - worldView.min * worldToScreenScale_;
  clips_.assign(1, screenArea);
  shading_ = nullptr;
  if (!background) return;
  // Only the batches go; their vertices and indices stay in the lists, where no later batch refers
  // to them.
  if (Encloses(screenArea, {{0, 0}, frame_.screenSize})) frame_.batches.clear();  // they would be painted over
  StartBatch().clear = background;
}

void DrawList::BeginRenderer(const Shading& shading) {
  // Keeps the address, not a copy: `shading` has to outlive the renderer's calls to `Add`.
  shading_ = shading == Shading() ? nullptr : &shading;
  clips_.resize(1);  // the last renderer may have thrown between a push and its pop
}

void DrawList::PushClip(const Rect& worldArea) {
  clips_.push_back(
      clips_.back().Intersection({glm::round(ToScreen(worldArea.min)), glm::round(ToScreen(worldArea.max))}));
}

void DrawList::PopClip() {
  // The camera's own clip stays, because `clips_.back()` is read without a check.
  if (clips_.size() > 1) clips_.pop_back();
}

Batch& DrawList::StartBatch() {
  batchArea_ = 0;
  Batch& batch = frame_.batches.emplace_back();
  batch.scissor = clips_.back();
  // The run begins at the present end of the index list, so a batch must be started before the
  // indices of its first piece are appended.
  batch.firstIndex = frame_.indices.size();
  return batch;
}

Batch& DrawList::BatchFor(const Piece& piece, const Texture* texture, const ShaderVariant& needs) {
  Batch& last = frame_.batches.back();
  const Rect& clip = clips_.back();
  // A piece that lies wholly inside both clips is cut by neither, so it may join a batch with
  // another scissor.
  const bool clipsAlike = last.scissor == clip || Encloses(last.scissor.Intersection(clip), piece.bounds);
  const int slot = SlotOf(last, texture);
  // That slot comes back only when the batch is full and lacks this texture.
  if (!clipsAlike || slot == Batch::kMaxTextures) return StartBatch();

  // On 1920 by 1080 this is 518,400 pixels. Beyond it, neither the batch so far nor the new piece
  // is made to take a shader that it does not need itself.
  const float large = frame_.screenSize.x * frame_.screenSize.y * kLargeShare;
  const ShaderVariant shared = Widened(last.shader, needs, slot);
  const bool slowsTheBatch = batchArea_ > large && shared != last.shader;
  const bool slowsThePiece = Area(piece.bounds) > large && shared != needs;
  return slowsTheBatch || slowsThePiece ? StartBatch() : last;
}

/// Books the piece into a batch and gives what all its vertices share; nothing if it cannot be seen.
std::optional<ScreenVertex> DrawList::Prepare(const Piece& piece, const Material& material, std::size_t indexCount) {
  const Color tint = shading_ ? material.tint * shading_->tint : material.tint;
  // Leaves before `BatchFor`, so that an unseen piece neither starts a batch nor takes up a
  // texture slot.
  if (tint.a <= 0 || !piece.bounds.Overlaps(clips_.back())) return std::nullopt;

  Vec3 hsv = material.hsv;
  Color flash = Light(material.flash);
  if (shading_) {
    // Hues add up, while saturation and brightness multiply; grey on either side brings the
    // saturation to 0.
    hsv = {hsv.x + shading_->hsv.x, shading_->grey ? 0 : hsv.y * shading_->hsv.y, hsv.z * shading_->hsv.z};
    flash = flash + Light(shading_->flash);
  }
  if (material.grey) hsv.y = 0;

  ScreenVertex vertex;
  vertex.color = Pack(tint);
  ShaderVariant needs;
  if (material.distanceField) {
    needs.distanceFields = true;
    vertex.kind = ScreenVertex::kDistanceField;
    // A distance field uses the first two amounts for its outline, so of the recolouring only the
    // saturation reaches it.
    vertex.amounts = PackAmounts({material.edge, material.softness, hsv.y});
  } else {
    needs.recolors = hsv != kPlainHsv || flash != Colors::kClear;
    vertex.kind = material.additive ? ScreenVertex::kAddedLight : ScreenVertex::kPicture;
    // The fraction brings a hue of -0.25 to 0.75; without it, packing would cut it to 0.
    vertex.amounts = PackAmounts(needs.recolors ? Vec3(glm::fract(hsv.x), hsv.y, hsv.z) : kPlainHsv);
    vertex.flash = needs.recolors ? Pack(flash) : 0;
  }

  const Ref<Texture>& texture = material.texture ? material.texture : WhiteTexture();
  Batch& batch = BatchFor(piece, texture.Get(), needs);
  // Looked up again, since `BatchFor` may have given a new batch, in which the texture comes
  // first.
  const int slot = SlotOf(batch, texture.Get());
  if (slot == batch.textureCount) batch.textures[batch.textureCount++] = texture;
  batch.shader = Widened(batch.shader, needs, slot);
  // A whole texture of 1024 by 1024 drawn on 256 by 256 pixels has 16 texels per pixel, well above
  // the limit. One such piece marks the batch for good.
  batch.shrinks |=
      !material.distanceField && piece.uvPerPixel * texture->Width() * texture->Height() > kMaxTexelsPerPixel;
  // A promise that the caller keeps by appending just as many indices.
  batch.indexCount += indexCount;
  batchArea_ += Area(piece.bounds);
  vertex.textureSlot = static_cast<std::uint8_t>(slot);
  return vertex;
}

void DrawList::Add(const Parallelogram& quad, const Rect& uv, const Material& material) {
  const Parallelogram onScreen{ToScreen(quad.corner), quad.across * worldToScreenScale_, quad.up * worldToScreenScale_};
  // A mirrored `uv` has a negative area, hence the absolute value.
  const Piece piece{onScreen.Bounds(), std::abs(Area(uv)) / Cross(onScreen.across, onScreen.up)};
  std::optional<ScreenVertex> vertex = Prepare(piece, material, kQuadIndices.size());
  if (!vertex) return;

  const auto first = static_cast<std::uint32_t>(frame_.vertices.size());
  for (const std::uint32_t index : kQuadIndices) frame_.indices.push_back(first + index);
  const auto addCorner = [&](Vec2 offset, Vec2 cornerUv) {
    vertex->position = onScreen.corner + offset;
    vertex->uv = cornerUv;
    frame_.vertices.push_back(*vertex);
  };
  addCorner({0, 0}, uv.min);
  addCorner(onScreen.across, {uv.max.x, uv.min.y});
  addCorner(onScreen.across + onScreen.up, uv.max);
  addCorner(onScreen.up, {uv.min.x, uv.max.y});
}

void DrawList::Add(const Mesh& mesh, const Mat4& toWorld, const Material& material) {
  if (mesh.indices.size() < 3) return;
  // Checked before anything is booked, so a throw leaves the frame as it was.
  if (std::ranges::max(mesh.indices) >= mesh.vertices.size()) throw std::out_of_range("A mesh lacks a vertex");

  const Vec2 origin = ToScreen(toWorld[3]);
  const glm::mat2 axes(Vec2(toWorld[0]) * worldToScreenScale_, Vec2(toWorld[1]) * worldToScreenScale_);
  // Inside out, so that the first vertex sets all four edges.
  Piece piece{{Vec2(INFINITY), Vec2(-INFINITY)}};
  positions_.clear();
  for (const Vertex& vertex : mesh.vertices) {
    const Vec2 position = positions_.emplace_back(origin + axes * vertex.position);
    piece.bounds = piece.bounds.Union({position, position});
  }
  // The first triangle stands for all.
  const auto [a, b, c] = std::array{mesh.indices[0], mesh.indices[1], mesh.indices[2]};
  piece.uvPerPixel = Cross(mesh.vertices[b].uv - mesh.vertices[a].uv, mesh.vertices[c].uv - mesh.vertices[a].uv) /
                     Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);

  // Drops an unfinished triangle at the end: 8 indices count as 6.
  const std::size_t indexCount = mesh.indices.size() / 3 * 3;
  std::optional<ScreenVertex> vertex = Prepare(piece, material, indexCount);
  if (!vertex) return;

  const auto first = static_cast<std::uint32_t>(frame_.vertices.size());
  for (std::size_t i = 0; i < indexCount; ++i) frame_.indices.push_back(first + mesh.indices[i]);
  // `Prepare` packed the tint alone; here each vertex's own colour is multiplied in.
  const Color tint = shading_ ? material.tint * shading_->tint : material.tint;
  // Neighbouring vertices mostly share a colour.
  std::optional<Color> packed;
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    vertex->position = positions_[i];
    vertex->uv = mesh.vertices[i].uv;
    // `packed` starts empty and so differs from any colour, which makes the first vertex pack its
    // own.
    if (mesh.vertices[i].color != packed) {
      packed = mesh.vertices[i].color;
      vertex->color = Pack(*packed * tint);
    }
    frame_.vertices.push_back(*vertex);
  }
}
