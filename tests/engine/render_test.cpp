/*
 * Draws small scenes through real cameras and compares pixels of the screenshot with the colours
 * worked out by hand. The pictures are painted in code, with a pixel for a world unit, so a
 * position given to a sprite is also the place to sample, with y counted upwards from the bottom
 * of the screen. The tests cover sorting, shading, sprite modes, texture sources, clips, distance
 * fields, several cameras and changes of the screen size.
 */
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rendering.h"
#include "engine/render/screen.h"
#include "engine/render/sorting_layers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"
#include "support/engine_test.h"

namespace {

using Colors::kBlack, Colors::kBlue, Colors::kGreen, Colors::kRed, Colors::kWhite;

MATCHER_P(Shows, expected, "") {
  *result_listener << arg.ToHex() << " instead of " << expected.ToHex();
  // The largest difference of the three colour channels decides, and alpha is left out. The
  // tolerance of 0.03 is about 7 steps of 255.
  return std::max({std::abs(arg.r - expected.r), std::abs(arg.g - expected.g), std::abs(arg.b - expected.b)}) < 0.03f;
}

Bitmap Picture(const std::function<Color(int x, int yFromTop)>& paint) {
  Bitmap bitmap(100, 100);
  // Rows are stored from the top down, so i = 250 is x 50 in row 2 from the top. The bit cast
  // compiles only while a pixel and a packed colour have the same size.
  for (int i = 0; i < 100 * 100; ++i) bitmap.pixels[i] = std::bit_cast<Bitmap::Pixel>(paint(i % 100, i / 100).Packed());
  return bitmap;
}

Ref<Sprite> SpriteOf(Ref<Texture> texture) {
  Ref<Sprite> sprite = Sprite::FromTexture(std::move(texture));
  // With one pixel to the unit, a picture of 100 pixels covers 50 units to either side of its
  // node.
  sprite->pixelsPerUnit = 1;
  return sprite;
}

/// 100 pixels and units across, with a texture of its own.
Ref<Sprite> Painted(const std::function<Color(int x, int yFromTop)>& paint) {
  return SpriteOf(Texture::FromBitmap(Picture(paint)));
}

Ref<Sprite> Plain(Color color) {
  return Painted([=](int, int) { return color; });
}

/// Red and green above, blue and white below.
Color Quarter(int x, int y) { return y < 50 ? (x < 50 ? kRed : kGreen) : (x < 50 ? kBlue : kWhite); }

Ref<Sprite> Quartered() { return Painted(Quarter); }

// Lets a test issue draw list calls itself from within a camera's pass. The function has to be set
// before the first frame is drawn, as calling an empty one throws.
class Scripted : public Renderer {
 public:
  std::function<void(DrawList&)> draw;
  // Bounds as large as the screen keep it from being left out as off screen, wherever its node
  // stands.
  Rect WorldBounds() override { return {{0, 0}, Screen::Size()}; }
  void Draw(DrawList& list) override { draw(list); }
};

/// One world unit is one screen pixel.
class RenderTest : public EngineTest {
 protected:
  static Handle<Camera> AddCamera() {
    const Handle<Camera> camera = Node::Create("Camera")->AddComponent<Camera>();
    // Standing at the middle of the screen with half its height as orthographic size, the camera
    // puts world (0, 0) at the bottom left pixel. At z -10 it looks towards greater z, so a
    // smaller z is nearer.
    camera->GetNode().SetPosition({Screen::Size() / 2.f, -10});
    camera->SetOrthographicSize(Screen::Height() / 2.f);
    return camera;
  }

  static Handle<SpriteRenderer> Put(Ref<Sprite> sprite, Vec2 at, float z = 0) {
    const Handle<SpriteRenderer> renderer = Node::Create("Sprite")->AddComponent<SpriteRenderer>();
    renderer->GetNode().SetPosition({at, z});
    renderer->SetSprite(std::move(sprite));
    return renderer;
  }

  Handle<Camera> camera = AddCamera();
};

TEST_F(RenderTest, SortsByLayerThenOrderThenDepthThenAge) {
  SortingLayers::SetOrder({"Low", "High"});
  const auto red = Put(Plain(kRed), {100, 100});
  const auto green = Put(Plain(kGreen), {100, 100});
  const auto top = [&] { return Shot().At(100, 100); };
  EXPECT_THAT(top(), Shows(kGreen));
  // Switching a renderer off and on must not make it count as younger, or red would now cover
  // green.
  red->SetActive(false);
  red->SetActive(true);
  EXPECT_THAT(top(), Shows(kGreen));
  // The following steps set one rule against the one before: the nearer z beats age, the sorting
  // order beats z, and the layer beats the order.
  red->GetNode().SetPosition({100, 100, -1});
  EXPECT_THAT(top(), Shows(kRed));
  red->SetSortingOrder(-5);
  EXPECT_THAT(top(), Shows(kGreen));
  red->SetSortingLayer("High");
  green->SetSortingLayer("Low");
  EXPECT_THAT(top(), Shows(kRed));

  // The clone takes over layer, order and depth from red, so only its later creation can put it on
  // top.
  const auto clone = red->GetNode().Clone()->GetComponent<SpriteRenderer>();
  clone->SetSprite(Plain(kBlue));
  EXPECT_THAT(top(), Shows(kBlue));
  clone->GetNode().Destroy();
  red->SetEnabled(false);
  // The destroyed clone leaves at the end of the frame, so a frame has to pass before the next
  // look.
  Step();
  EXPECT_THAT(top(), Shows(kGreen));

  // Each renderer hears when the layers change their order, and when a node above it moves.
  const auto blue = Put(Plain(kBlue), {100, 100});
  blue->SetSortingLayer("High");
  EXPECT_THAT(top(), Shows(kBlue));
  // Layers are listed from the back to the front, so this brings green, which is in "Low", before
  // blue.
  SortingLayers::SetOrder({"High", "Low"});
  EXPECT_THAT(top(), Shows(kGreen));
  green->SetSortingLayer("High");
  const Handle<Node> holder = Node::Create("Holder");
  green->GetNode().SetParent(holder);
  // Now both share layer, order and depth, and blue wins as the younger until the holder brings
  // green nearer.
  EXPECT_THAT(top(), Shows(kBlue));
  holder->SetPosition({0, 0, -1});
  EXPECT_THAT(top(), Shows(kGreen));
}

TEST_F(RenderTest, ShadesEachRendererInOneDrawCall) {
  const Color dim{0.4f, 0, 0, 1};
  const std::vector<std::tuple<Color, Shading, Color>> cases = {
      {kRed, {}, kRed},
      {kWhite, {.tint = kGreen.WithAlpha(0.5f)}, {0, 0.5f, 0}},
      {kRed, {.grey = true}, {0.3f, 0.3f, 0.3f}},
      {kRed, {.hsv = {1 / 3.f, 1, 1}}, kGreen},
      {kRed, {.hsv = {-1 / 3.f, 1, 0.5f}}, {0, 0, 0.5f}},
      {dim, {.flash = kBlue}, {0.4f, 0, 1}},
      {dim, {.flash = kBlack}, dim},
  };
  for (int i = 0; const auto& [color, shading, expected] : cases)
    Put(Plain(color), {60 + 110 * i++, 100})->shading = shading;
  const Ref<Sprite> glow = Plain(kGreen);
  // The glow covers y 110 to 210 and the red square y 50 to 150. They overlap at y 130, where red
  // plus green gives yellow, while the sample of the red case at y 100 stays out of its reach.
  Put(glow, {60, 160})->SetAdditive(true);
  // Far to the left of the screen, this one must add no triangles.
  Put(glow, {-500, 100});

  const Screenshot shot = Shot();
  for (int i = 0; const auto& [color, shading, expected] : cases)
    EXPECT_THAT(shot.At(60 + 110 * i++, 100), Shows(expected)) << i;
  EXPECT_THAT(shot.At(60, 130), Shows(Color{1, 1, 0}));
  // The colours come from separate textures and the shadings differ, yet nothing may split the
  // batch.
  EXPECT_EQ(Rendering::LastFrame().drawCalls, 1);
  // Seven cases and the visible glow make eight quads of two triangles.
  EXPECT_EQ(Rendering::LastFrame().triangles, 2 * 8);
}

TEST_F(RenderTest, DrawsSpritesUprightFlippedSlicedTiledAndFilled) {
  using enum SpriteRenderer::DrawMode;
  Put(Quartered(), {100, 100})->SetFlipX(true);
  const Ref<Sprite> framed = Painted([](int x, int y) { return std::min({x, y, 99 - x, 99 - y}) < 10 ? kRed : kBlue; });
  framed->border = Vec4(10);
  // The sprite spans x 200 to 600 and y 70 to 130, and its frame stays 10 wide instead of
  // stretching with it. So x 207 and y 123 lie in the frame, and x 213 and y 117 within it;
  // stretched fourfold, the frame would reach x 240.
  const auto sliced = Put(framed, {400, 100});
  sliced->SetDrawMode(Sliced);
  sliced->SetSize({400, 60});
  // Tiles start at the left edge, x 700, and the third is cut off at 950. So x 775 is in the right
  // half of the first tile, and 945 in the left half of the last.
  const auto tiled = Put(Quartered(), {825, 100});
  tiled->SetDrawMode(Tiled);
  tiled->SetSize({250, 100});
  const auto fill = [&](Vec2 at, const Fill& how) {
    const auto renderer = Put(Quartered(), at);
    renderer->SetDrawMode(Filled);
    renderer->SetFill(how);
  };
  // Three tenths of a square from x 50 to 150, counted from the right, leave x 120 to 150.
  fill({100, 300}, {FillMethod::Horizontal, FillOrigin::Right, true, 0.3f});
  // 0.375 of a turn is 135 degrees clockwise from the top. The point (345, 280) lies at about 114
  // degrees and is drawn; (315, 260) at about 159 is not.
  fill({300, 300}, {FillMethod::Radial, FillOrigin::Top, true, 0.375f});

  const Screenshot shot = Shot("sprite_modes");
  const std::vector<std::tuple<int, int, Color>> points = {
      {75, 125, kGreen},  {125, 75, kBlue},                                            // flipped
      {207, 100, kRed},   {213, 100, kBlue},  {400, 123, kRed},   {400, 117, kBlue},   // sliced
      {775, 125, kGreen}, {825, 125, kRed},   {945, 125, kRed},   {955, 125, kBlack},  // tiled
      {125, 325, kGreen}, {115, 325, kBlack},                                          // from the right
      {345, 345, kGreen}, {345, 280, kWhite}, {315, 260, kBlack}, {275, 325, kBlack},  // radial
  };
  for (const auto& [x, y, color] : points) EXPECT_THAT(shot.At(x, y), Shows(color)) << x << ' ' << y;
}

TEST_F(RenderTest, DrawsATextureFromItsBlocksAndFromItsPixelsWhenTheyCannotBeRead) {
  // Blocks of a quartered picture, and pixels of plain white: what is drawn tells which was taken.
  const auto white = [] { return Picture([](int, int) { return kWhite; }); };
  Put(SpriteOf(Texture::Deferred(100, 100, white, [] { return BlockPicture::Encode(Picture(Quarter), 3); })),
      {100, 100});
  // An empty result means that there are no blocks, and the white pixels have to be used.
  Put(SpriteOf(Texture::Deferred(100, 100, white, [] { return std::optional<BlockPicture>(); })), {300, 100});

  const Screenshot shot = Shot();
  const std::vector<std::tuple<int, int, Color>> points = {
      {75, 125, kRed}, {125, 125, kGreen}, {75, 75, kBlue}, {125, 75, kWhite}, {275, 125, kWhite}, {325, 75, kWhite},
  };
  for (const auto& [x, y, color] : points) EXPECT_THAT(shot.At(x, y), Shows(color)) << x << ' ' << y;
}

TEST_F(RenderTest, ClipsNestAndEndWithARendererThatThrows) {
  Node::Create("Clipped")->AddComponent<Scripted>()->draw = [](DrawList& list) {
    Mesh mesh;
    mesh.AddQuad({{0, 0}, {300, 300}}, {}, kRed);
    list.PushClip({{100, 100}, {200, 200}});
    // Nested clips intersect, which leaves x 150 to 200 and y 100 to 200. The black samples each
    // lie in just one of the two.
    list.PushClip({{150, 0}, {300, 300}});
    list.Add(mesh, Mat4(1), {});
    // The throw leaves two clips open. The green sprite is younger and so drawn afterwards; it
    // would vanish if they were still in force. The quad added before the throw stays.
    throw std::runtime_error("half drawn");
  };
  Put(Plain(kGreen), {400, 400});
  ExpectError("half drawn");

  const Screenshot shot = Shot();
  EXPECT_THAT(shot.At(175, 150), Shows(kRed));
  EXPECT_THAT(shot.At(125, 150), Shows(kBlack));
  EXPECT_THAT(shot.At(175, 250), Shows(kBlack));
  EXPECT_THAT(shot.At(400, 400), Shows(kGreen));
}

TEST_F(RenderTest, FillsADistanceFieldFromItsEdgeAndSeesLaterWrites) {
  const Ref<Texture> field = Texture::SingleChannel(2, 1);
  Mesh mesh;
  // Texel centres fall at x 50 and 150. Once the right texel is 255, the value between them is (x
  // - 50) / 100, so the edge 0.25 lies at x 75 and the edge 0.5 at x 100.
  mesh.AddQuad({{0, 0}, {200, 100}}, field->UvOf(0, 0, 2, 1));
  for (const auto& [edge, color] : {std::pair{0.25f, kRed}, {0.5f, kWhite}}) {
    const auto renderer = Node::Create("Glyph")->AddComponent<MeshRenderer>();
    renderer->SetMesh(mesh);
    renderer->material = {.texture = field, .tint = color, .distanceField = true, .edge = edge};
  }
  // While the field holds only zeros, no point reaches an edge. This shot also makes sure that the
  // texture has been used before it is written to.
  EXPECT_THAT(Shot().At(150, 50), Shows(kBlack));

  field->Write(1, 0, 1, 1, std::array<std::uint8_t, 1>{255});
  const Screenshot shot = Shot();
  EXPECT_THAT(shot.At(70, 50), Shows(kBlack));
  EXPECT_THAT(shot.At(90, 50), Shows(kRed));
  EXPECT_THAT(shot.At(105, 50), Shows(kWhite));
}

TEST_F(RenderTest, CamerasDrawTheirLayersIntoTheirViewportsByDepth) {
  const Handle<Camera> inset = AddCamera();
  inset->depth = 1;
  // The lower right quarter. The inset shows the same world as the main camera at half the scale,
  // so world (667, 600) lands near pixel (1000, 300).
  inset->viewport = {{0.5f, 0}, {1, 0.5f}};
  inset->background = kBlue;
  inset->cullingMask = Layers::Mask({"Inset"});
  // The masks are complements, so a node is seen by exactly one of the two cameras.
  camera->cullingMask = ~inset->cullingMask;
  Put(Plain(kRed), Screen::Size() / 2.f);
  const auto line = Node::Create("Line")->AddComponent<LineRenderer>();
  line->GetNode().SetLayer(Layers::FromName("Inset"));
  line->points = {{0, 600}, {2000, 600}};
  line->width = 20;

  const Screenshot shot = Shot();
  const Vec3 onScreen = inset->WorldToScreenPoint({667, 600, 0});
  EXPECT_THAT(shot.At(onScreen.x, onScreen.y), Shows(kWhite));
  EXPECT_LT(glm::distance(inset->ScreenToWorldPoint(onScreen), Vec3(667, 600, 0)), 0.01f);
  EXPECT_THAT(shot.At(667, 600), Shows(kBlack));
  // The red square reaches across the left edge of the inset at x 667. The inset has the greater
  // depth and is drawn later, so its background covers the part to the right.
  EXPECT_THAT(shot.At(650, 360), Shows(kRed));
  EXPECT_THAT(shot.At(690, 360), Shows(kBlue));

  // What a camera sees is found out anew for each frame.
  line->GetNode().SetLayer(Layers::kDefault);
  EXPECT_THAT(Shot().At(667, 600), Shows(kWhite));
}

TEST_F(RenderTest, AScreenSetWiderThanTheWindowIsDrawnWhole) {
  camera->background = kBlue;
  for (const auto& [width, height] : {std::pair{1624, 750}, std::pair{1000, 600}}) {
    Screen::SetSize(width, height);
    const Screenshot shot = Shot();
    EXPECT_EQ(shot.bitmap.width, width);
    for (const Vec2 corner : {Vec2(1, 1), Vec2(width - 2, height - 2)}) {
      EXPECT_THAT(shot.At(corner.x, corner.y), Shows(kBlue)) << width << " at " << corner.x;
    }
  }
  // The other tests sample pixels that fit the design size. A failed EXPECT does not leave the
  // test, so this is reached even then.
  Screen::SetSize(Screen::kDesignWidth, Screen::kDesignHeight);
}

}  // namespace
