#include "engine/render/shaders.h"

#include <fmt/format.h>

namespace {

// The attributes are the fields of ScreenVertex.
constexpr std::string_view kVertexShader = R"glsl(
uniform vec2 screenSize;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inSecond;
layout(location = 4) in vec4 inAmounts;
layout(location = 5) in vec4 inChoices;
out vec2 uv;
out vec4 color;
#if TEXTURES > 1 || RECOLORS || DISTANCE_FIELDS
flat out vec4 second;
flat out vec4 amounts;
flat out vec4 choices;
#endif

void main() {
  gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
  uv = inUv;
  // With premultiplied alpha, light that is added is colour without cover.
  color = vec4(inColor.rgb * inColor.a, inColor.a * (1.0 - inChoices.z));
#if TEXTURES > 1 || RECOLORS || DISTANCE_FIELDS
  second = inSecond;
  amounts = inAmounts;
  choices = inChoices;
#endif
}
)glsl";

constexpr std::string_view kFragmentShader = R"glsl(
in vec2 uv;
in vec4 color;
#if TEXTURES > 1 || RECOLORS || DISTANCE_FIELDS
flat in vec4 second;
flat in vec4 amounts;
flat in vec4 choices;
#endif
out vec4 result;

#if RECOLORS
// amounts: hue in turns, saturation, value. second: the colour that black turns into.
vec4 Recolor(vec4 texel) {
  const vec3 greyAxis = vec3(0.57735);
  float angle = amounts.x * 6.2831853;
  vec3 rgb = mix(greyAxis * dot(greyAxis, texel.rgb), texel.rgb, cos(angle)) + cross(greyAxis, texel.rgb) * sin(angle);
  rgb = mix(vec3(dot(rgb, vec3(0.299, 0.587, 0.114))), rgb, amounts.y) * amounts.z;
  rgb = clamp(rgb, 0.0, texel.a);
  return vec4(rgb + (texel.a - rgb) * second.rgb, texel.a);
}
#endif

#if DISTANCE_FIELDS
// amounts: the field's value at the edge of the face and at that of the outline, the softness of both, and the
// field's change across one screen pixel. second: the outline's colour.
vec4 Lettering(float field) {
  vec2 cover = clamp((field - amounts.xy) / (amounts.z + amounts.w) + 0.5, 0.0, 1.0);
  vec4 face = color * cover.x;
  return face + vec4(second.rgb, 1.0) * (second.a * cover.y * (1.0 - cover.x));
}
#endif

void main() {
  vec4 texel = Fetch(uv);
#if RECOLORS
  result = Recolor(texel) * color;
#else
  result = texel * color;
#endif
#if DISTANCE_FIELDS
  if (choices.y > 0.5) result = Lettering(texel.r);
#endif
}
)glsl";

std::string Preamble(const ShaderVariant& variant) {
  return fmt::format(
      "#version 300 es\nprecision highp float;\n#define TEXTURES {}\n#define RECOLORS {:d}\n#define DISTANCE_FIELDS {:d}\n",
      variant.textures, variant.recolors, variant.distanceFields);
}

}  // namespace

std::string VertexShaderSource(const ShaderVariant& variant) { return Preamble(variant).append(kVertexShader); }

std::string FragmentShaderSource(const ShaderVariant& variant) {
  // Samplers can be indexed by constants only, so the choice among them is written out. The bias keeps a slightly
  // shrunk sprite on its sharp level.
  std::string fetch;
  for (int slot = 1; slot < variant.textures; ++slot) {
    fetch += fmt::format("choices.x < {}.5 ? texture(pages[{}], uv, -0.4) : ", slot - 1, slot - 1);
  }
  return fmt::format("{}uniform sampler2D pages[TEXTURES];\n#define Fetch(uv) ({}texture(pages[TEXTURES - 1], uv, -0.4))\n{}",
                     Preamble(variant), fetch, kFragmentShader);
}
