#pragma once
// GLSL sources of the scene passes. Everything is computed in the game's own frame; the
// projection matrices do the conversion to clip space.

#include <charconv>
#include <string>

namespace furrow::shaders {

/// Where a pass over the whole viewport lies among ScreenVertex's corners: it is drawn with no
/// vertex buffer as glDrawArrays(GL_TRIANGLES, first, count).
struct ScreenCover {
  int first, count;
};
/// One triangle larger than the viewport, clipped to it.
inline constexpr ScreenCover kScreenTriangle{0, 3};
/// The viewport's rectangle as two triangles sharing a diagonal: llvmpipe fills a rectangle drawn
/// so by a faster path than one larger triangle clipped to the viewport (a scaled copy of the
/// scene costs about a quarter less). A colour worked out from values interpolated across it
/// can round a level apart from the triangle's at a few pixels, which the sky's would.
inline constexpr ScreenCover kScreenRectangle{3, 6};

/// The vertex program of the passes over the whole viewport, at clip-space depth `depth` (1: the
/// far plane). Across the viewport vUv runs from 0 to 1 and vNdc from -1 to 1.
inline std::string ScreenVertex(float depth) {
  char z[32];
  const std::to_chars_result end = std::to_chars(z, z + sizeof z, depth, std::chars_format::fixed, 6);
  return std::string(R"(#version 330 core
out vec2 vUv;
out vec2 vNdc;
const vec2 kCorners[9] = vec2[9](vec2(0.0, 0.0), vec2(2.0, 0.0), vec2(0.0, 2.0),
                                 vec2(0.0, 0.0), vec2(1.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 0.0), vec2(1.0, 1.0), vec2(0.0, 1.0));
void main() {
  vec2 p = kCorners[gl_VertexID];
  vUv = p;
  vNdc = p * 2.0 - 1.0;
  gl_Position = vec4(vNdc, )") +
         std::string(z, end.ptr) + ", 1.0);\n}\n";
}

/// A mesh's corner and the instance's placement, which every pass over the meshes reads.
inline constexpr const char* kPlacedCorner = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
mat4 Model() { return mat4(iModel0, iModel1, iModel2, iModel3); }
)";

/// What every lit program's vertex stage starts with: the placed corner with its normal and
/// colour, the camera and the light, and the light's terms as each program works them out at a
/// corner.
inline const std::string kLitInputs = std::string(kPlacedCorner) + R"(layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aColor;
uniform mat4 uViewProj;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
// How squarely a face of normal n meets the sun; 0 when it is turned away.
float SunOn(vec3 n) { return max(dot(n, uToSun), 0.0); }
// Sky light from above, the ground's from below.
vec3 Ambient(vec3 n) { return mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5); }
)";

/// Where a corner falls in the sun's shadow map. The sun's view is orthographic: the map's
/// coordinates are linear across a face. The bias grows as the face turns from the sun.
inline constexpr const char* kSunMapCorner = R"(uniform mat4 uShadowMatrix;
vec3 InSunMap(vec4 world, float ndl) {
  vec3 l = (uShadowMatrix * world).xyz;
  return vec3(l.xy, min(l.z, 1.0) - (0.0015 + 0.003 * (1.0 - ndl)));
}
)";

/// The distance fog: the share of the fog's colour in what lies `distance` metres from the eye.
inline constexpr const char* kFog = R"(uniform vec3 uFogColor;
uniform vec2 uFogRange;
float Haze(float distance) {
  float fog = clamp((distance - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  return fog * fog;
}
)";

/// Lit meshes: per-vertex colour times the instance tint, sun with a shadow map, sky ambient, fog.
/// Every face is flat, so its light is worked out once per corner; a pixel adds the sun where the
/// shadow map lets it through, and the fog.
inline const std::string kMeshVertex = kLitInputs + kSunMapCorner + R"(layout(location = 7) in vec4 iColor;
out vec4 vShade;
out vec3 vSun;
out vec3 vFromEye;
out vec3 vLight;
void main() {
  mat4 model = Model();
  vec4 world = model * vec4(aPosition, 1.0);
  vFromEye = world.xyz - uCameraPosition;
  // Uniform scale assumed: the model matrix turns normals as it turns the mesh.
  vec3 n = normalize(mat3(model) * aNormal);
  float ndl = SunOn(n);
  vec3 albedo = aColor * iColor.rgb;
  // Enough sky light that a shadow stays readable; the sun adds the rest.
  vShade = vec4(albedo * Ambient(n) * 0.75, iColor.a);
  vSun = albedo * uSunColor * (ndl * 0.65);
  vLight = InSunMap(world, ndl);
  gl_Position = uViewProj * world;
}
)";

inline const std::string kMeshFragment = std::string("#version 330 core\n") + kFog + R"(in vec4 vShade;
in vec3 vSun;
in vec3 vFromEye;
in vec3 vLight;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
  // Off the map the border lets the sun through; one tap: the linear filter of a depth-compare
  // sampler already blends the four nearest texels. No branch round it for faces turned from the
  // sun: the driver looks up both sides of one anyway, so those are drawn by the program without
  // the lookup where the renderer can tell them apart.
  vec3 c = vShade.rgb + vSun * texture(uShadowMap, vLight);
  fragColor = vec4(mix(c, uFogColor, Haze(length(vFromEye))), vShade.a);
}
)";

/// Lit meshes without shadows: the faces are flat, so the light is worked out once per corner;
/// only the fog, which grows with distance across a large face, is left per pixel.
inline const std::string kUnshadowedMeshVertex = kLitInputs + R"(layout(location = 7) in vec4 iColor;
out vec4 vColor;
out vec3 vFromEye;
void main() {
  mat4 model = Model();
  vec4 world = model * vec4(aPosition, 1.0);
  vFromEye = world.xyz - uCameraPosition;
  vec3 n = normalize(mat3(model) * aNormal);
  float ndl = SunOn(n);
  vColor = vec4(aColor * iColor.rgb * (Ambient(n) * 0.75 + uSunColor * (ndl * 0.65)), iColor.a);
  gl_Position = uViewProj * world;
}
)";

inline const std::string kUnshadowedMeshFragment = std::string("#version 330 core\n") + kFog + R"(in vec4 vColor;
in vec3 vFromEye;
out vec4 fragColor;
void main() {
  fragColor = vec4(mix(vColor.rgb, uFogColor, Haze(length(vFromEye))), vColor.a);
}
)";

/// The field's merged tiles: corners already in the world with their tints baked (the model
/// matrix is a constant identity), faces a metre or less across. Over such a face the fog changes
/// too little to tell from a straight blend between its corners, so it is worked out there too,
/// and a pixel only adds the sun where the shadow map lets it through: no distance and no fog
/// blend per pixel, and one value fewer for the driver to carry across each triangle. The corners
/// go through the constant model matrix, as the mesh programs place theirs: the driver's
/// arithmetic then puts them on the very pixels (and shadow texels) the cells had unmerged.
inline const std::string kTileVertex = kLitInputs + kSunMapCorner + kFog + R"(out vec3 vLit;
out vec3 vSun;
out vec3 vLight;
void main() {
  vec4 world = Model() * vec4(aPosition, 1.0);
  vec3 n = normalize(aNormal);
  float ndl = SunOn(n);
  float haze = Haze(length(world.xyz - uCameraPosition));
  // The mesh program's mix with the fog, split over its two terms.
  vLit = aColor * Ambient(n) * (0.75 * (1.0 - haze)) + uFogColor * haze;
  vSun = aColor * uSunColor * (ndl * 0.65 * (1.0 - haze));
  vLight = InSunMap(world, ndl);
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kTileFragment = R"(#version 330 core
in vec3 vLit;
in vec3 vSun;
in vec3 vLight;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;
void main() {
  fragColor = vec4(vLit + vSun * texture(uShadowMap, vLight), 1.0);
}
)";

/// The tiles without the shadow lookup: the whole colour at the corners.
inline const std::string kUnshadowedTileVertex = kLitInputs + kFog + R"(out vec3 vColor;
void main() {
  vec4 world = Model() * vec4(aPosition, 1.0);
  vec3 n = normalize(aNormal);
  float ndl = SunOn(n);
  vColor = mix(aColor * (Ambient(n) * 0.75 + uSunColor * (ndl * 0.65)), uFogColor, Haze(length(world.xyz - uCameraPosition)));
  gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kUnshadowedTileFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

/// Depth only, from the sun.
inline const std::string kShadowVertex = std::string(kPlacedCorner) + R"(uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * (Model() * vec4(aPosition, 1.0));
}
)";

inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

/// The kept shadow map moved by whole texels: ScreenVertex's triangle over the map, each texel
/// taking the depth of the texel `uShift` away in the old map, moved by `uDepthShift` when the
/// light's depth range moved too. What the old map did not cover is left empty (far) for the
/// casters to fill.
inline constexpr const char* kShadowShiftFragment = R"(#version 330 core
uniform sampler2D uKept;
uniform ivec2 uShift;
uniform float uDepthShift;
void main() {
  ivec2 from = ivec2(gl_FragCoord.xy) + uShift;
  if (any(lessThan(from, ivec2(0))) || any(greaterThanEqual(from, textureSize(uKept, 0)))) {
    gl_FragDepth = 1.0;
    return;
  }
  float d = texelFetch(uKept, from, 0).r;
  gl_FragDepth = d >= 1.0 ? 1.0 : clamp(d + uDepthShift, 0.0, 1.0);
}
)";

/// The sky: ScreenVertex's triangle on the far plane, coloured by the view ray's height.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec2 uTanHalf;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGroundColor;
out vec4 fragColor;
void main() {
  vec3 d = normalize(uForward + uRight * vNdc.x * uTanHalf.x + uUp * vNdc.y * uTanHalf.y);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uGroundColor, clamp(-d.y * 4.0, 0.0, 1.0));
  fragColor = vec4(c, 1.0);
}
)";

/// Particles as round camera-facing quads.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 iPositionSize;
layout(location = 2) in vec4 iColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vec3 world = iPositionSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * iPositionSize.w;
  vCorner = aCorner;
  vColor = iColor;
  gl_Position = uViewProj * vec4(world, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float a = 1.0 - smoothstep(0.3, 0.5, length(vCorner));
  if (a <= 0.0) discard;
  fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace furrow::shaders
