/*
 * Puts together the GLSL text of a shader variant: the preamble, the defines that the variant and
 * `ScreenVertex` call for, then the vertex or fragment body. Both bodies pass through `Source`, so
 * the two stages of a variant share the same constants. The vertex stage maps pixels to clip space
 * and premultiplies the tint, and the fragment stage fetches a texel, alters it as the variant
 * allows and multiplies it by that tint.
 */
#include "engine/render/shaders.h"

#include <fmt/format.h>

#include "engine/render/frame.h"

namespace {

// The attributes are the fields of ScreenVertex.
constexpr std::string_view kVertexShader = R"glsl(
uniform vec2 screenSize;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inFlash;
layout(location = 4) in vec3 inAmounts;
layout(location = 5) in vec2 inSlotAndKind;
out vec2 uv;
out vec4 color;
flat out vec3 flash;
flat out vec3 amounts;
flat out vec2 slotAndKind;

void main() {
  gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
  uv = inUv;
  flash = inFlash.rgb;
  amounts = inAmounts / AMOUNT_SCALE;
  slotAndKind = inSlotAndKind;
  vec3 rgb = inSlotAndKind.y == DISTANCE_FIELD ? Saturate(inColor.rgb, amounts.z) : inColor.rgb;
  // With premultiplied alpha, added light is colour that covers nothing.
  color = vec4(rgb * inColor.a, inSlotAndKind.y == ADDED_LIGHT ? 0.0 : inColor.a);
}
)glsl";

// `Recolor` turns the colour about the grey axis by `amounts.x` full turns (0.5 is half the colour
// wheel), then applies saturation and brightness. It clamps to the texel's alpha, since a
// premultiplied colour may not exceed it, and the flash blends towards that same limit. `Cover`
// gives 0.5 where the field equals `amounts.x` and ramps over about one pixel plus `amounts.y`;
// the floor of 0.001 prevents a division by zero where the field is flat.
constexpr std::string_view kFragmentShader = R"glsl(
uniform sampler2D pages[TEXTURES];
in vec2 uv;
in vec4 color;
flat in vec3 flash;
flat in vec3 amounts;
flat in vec2 slotAndKind;
out vec4 result;

vec4 Recolor(vec4 texel) {
  const vec3 greyAxis = vec3(0.57735);
  float angle = amounts.x * 6.2831853;
  vec3 rgb = mix(greyAxis * dot(greyAxis, texel.rgb), texel.rgb, cos(angle)) + cross(greyAxis, texel.rgb) * sin(angle);
  rgb = clamp(Saturate(rgb, amounts.y) * amounts.z, 0.0, texel.a);
  return vec4(rgb + (texel.a - rgb) * flash, texel.a);
}

float Cover(float field) {
  float perPixel = max(length(vec2(dFdx(field), dFdy(field))), 0.001);
  return clamp((field - amounts.x) / (perPixel + amounts.y) + 0.5, 0.0, 1.0);
}

void main() {
  vec4 texel = FETCH;
  vec4 shown = texel;
#if RECOLORS
  shown = Recolor(texel);
#endif
#if DISTANCE_FIELDS
  float cover = Cover(texel.r);
  if (slotAndKind.y == DISTANCE_FIELD) shown = vec4(cover);
#endif
  result = shown * color;
}
)glsl";

// `#version` must come before everything else in the source, so the text starts right after the
// opening bracket.
constexpr std::string_view kPreamble = R"glsl(#version 300 es
precision highp float;
#define MIP_BIAS -0.4  // keeps a slightly shrunk sprite on its sharp level
vec3 Saturate(vec3 rgb, float saturation) { return mix(vec3(dot(rgb, vec3(0.299, 0.587, 0.114))), rgb, saturation); }
)glsl";

/// Samplers can be indexed by constants only, so the choice among them is written out.
std::string FetchExpression(int textures) {
  std::string expression;
  // The last slot needs no test. One texture gives a plain fetch; two give `slotAndKind.x == 0.0
  // ?` page 0 `:` page 1.
  for (int slot = 0; slot + 1 < textures; ++slot) {
    expression += fmt::format("slotAndKind.x == {0}.0 ? texture(pages[{0}], uv, MIP_BIAS) : ", slot);
  }
  return expression + "texture(pages[TEXTURES - 1], uv, MIP_BIAS)";
}

std::string Source(const ShaderVariant& variant, std::string_view body) {
  std::string source(kPreamble);
  const auto define = [&](std::string_view name, const auto& value) {
    // The brackets keep a value whole where the body uses it, which matters for the chain of
    // conditions in `FETCH`.
    source += fmt::format("#define {} ({})\n", name, value);
  };
  define("TEXTURES", variant.textures);
  // As a number, because fmt would print a bool as `true`, which `#if` cannot evaluate.
  define("RECOLORS", static_cast<int>(variant.recolors));
  define("DISTANCE_FIELDS", static_cast<int>(variant.distanceFields));
  define("FETCH", FetchExpression(variant.textures));
  // GLSL ES does not convert int to float by itself, so constants that meet float attributes are
  // wrapped in `float()`.
  define("AMOUNT_SCALE", fmt::format("float({})", ScreenVertex::kAmountScale));
  define("ADDED_LIGHT", fmt::format("float({})", +ScreenVertex::kAddedLight));
  define("DISTANCE_FIELD", fmt::format("float({})", +ScreenVertex::kDistanceField));
  return source.append(body);
}

}  // namespace

std::string VertexShaderSource(const ShaderVariant& variant) { return Source(variant, kVertexShader); }

std::string FragmentShaderSource(const ShaderVariant& variant) { return Source(variant, kFragmentShader); }
