#pragma once
// The renderer's GLSL, embedded so the game needs no shader files. Each source is the body after the
// #version line: "#version 330 core" on the desktop, "#version 300 es" on a phone; nothing else
// differs, so every line here must be valid in both dialects (explicit precision, float literals,
// no implicit int-to-float conversions).

namespace rt::shaders {

// Lit, textured, shadowed meshes, drawn instanced: one model matrix, colour, emission and texture
// transform per instance.
inline constexpr const char* kLitVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aEmission;
layout(location = 9) in vec4 aUvTransform;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec2 vUv;
out vec4 vShade;        // colour times the ambient light; alpha
out vec3 vSun;          // colour times the sunlight the surface faces
out vec3 vEmission;
out vec3 vShadowCoord;  // in the shadow map: texture coordinates and depth
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  mat3 m = mat3(model);
  // Inverse-transpose for rotation times scale, without a per-vertex inverse.
  vec3 squaredScale = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal / max(squaredScale, vec3(1e-8))));
  // The light is worked out at the vertices: the faces are flat or finely rounded, so nothing is
  // lost, and the software renderer is spared it at every pixel. Faces turned to the sky catch a
  // little more of the ambient light than the sides.
  float facing = max(dot(n, -uLightDirection), 0.0);
  vShade = vec4(aColor.rgb * uAmbient * (0.8 + 0.2 * n.y), aColor.a);
  vSun = aColor.rgb * uLightColor * facing;
  vEmission = aEmission.rgb;
  vUv = aUv * aUvTransform.xy + aUvTransform.zw;
  // The sun's projection is orthographic: no division by w.
  vShadowCoord = (uLightViewProjection * vec4(world.xyz + n * uShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kLitFragment = R"(
precision highp float;
precision highp sampler2DShadow;
in vec2 vUv;
in vec4 vShade;
in vec3 vSun;
in vec3 vEmission;
in vec3 vShadowCoord;
uniform sampler2D uBaseMap;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
layout(location = 0) out vec4 fragColor;

float Sunlight() {
  vec3 p = vShadowCoord;
  if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#ifdef ONE_SHADOW_TAP
  // One tap, itself a filtered 2 x 2 comparison: an edge a texel wide.
  return texture(uShadowMap, p);
#else
  // Four taps, each a filtered 2 x 2 comparison: a soft edge about three texels wide.
  float d = 0.75 * uShadowTexel;
  float sum = texture(uShadowMap, vec3(p.xy + vec2(-d, -d), p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(d, -d), p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(-d, d), p.z));
  sum += texture(uShadowMap, vec3(p.xy + vec2(d, d), p.z));
  return sum * 0.25;
#endif
}

void main() {
  vec4 albedo = texture(uBaseMap, vUv);
  // Faces turned from the sun are in their own shade: no need to look for a caster.
  float lit = vSun.r + vSun.g + vSun.b > 0.0 ? mix(1.0, Sunlight(), uShadowStrength) : 1.0;
  fragColor = vec4(albedo.rgb * (vShade.rgb + vSun * lit) + vEmission, albedo.a * vShade.a);
}
)";

// Depth only, from the light, for the shadow map.
inline constexpr const char* kShadowVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  gl_Position = uLightViewProjection * (model * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(
precision highp float;
void main() {}
)";

// Camera-facing soft discs.
inline constexpr const char* kParticleVertex = R"(
precision highp float;
layout(location = 0) in vec3 aCenter;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = aCenter + (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * aSize);
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(
precision highp float;
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  float a = clamp(1.0 - length(vCorner), 0.0, 1.0);
  a = a * a * (3.0 - 2.0 * a);
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

// Coloured lines (the debug view's rays).
inline constexpr const char* kLineVertex = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kLineFragment = R"(
precision highp float;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The interface: Dear ImGui's triangles in window pixels, with a vertex colour (bytes, normalised) times
// a texture (the font atlas or a picture).
inline constexpr const char* kUiVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Put after the version line for a software renderer, which pays for every texture read: one
// shadow tap instead of four.
inline constexpr const char* kSoftwareLitDefines = "#define ONE_SHADOW_TAP\n";

inline constexpr const char* kDesktopVersion = "#version 330 core\n";
inline constexpr const char* kEsVersion = "#version 300 es\n";

}  // namespace rt::shaders
