#include "art/icon_picture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "art/mesh_data.h"
#include "art/mesh_factory.h"

namespace furrow {

namespace {

constexpr Color kSkyTop = Color::Bytes(120, 180, 235);
constexpr Color kSkyLow = Color::Bytes(205, 230, 245);
constexpr Color kEarth = Color::Bytes(120, 80, 50);
constexpr Color kFurrow = Color::Bytes(90, 58, 36);
// The body paint is white so that the scenes can tint it; the icon's tractor is the first one's red.
constexpr Color kPaintTint{0.85f, 0.18f, 0.12f};

Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// The view from in front of the tractor and a little above, turned so that one side shows too:
// x to the picture's right, y up it, z the distance from the eye.
Vec3 View(const Vec3& p) {
  const float yaw = 0.7f, pitch = 0.4f;
  const float x = p.x * std::cos(yaw) + p.z * std::sin(yaw);
  const float z = -p.x * std::sin(yaw) + p.z * std::cos(yaw);
  return {-x, p.y * std::cos(pitch) - z * std::sin(pitch), -(p.y * std::sin(pitch) + z * std::cos(pitch))};
}

class Canvas {
 public:
  explicit Canvas(int size)
      : size_(size), rgba_(static_cast<size_t>(size) * size * 4), depth_(rgba_.size() / 4, std::numeric_limits<float>::max()) {}

  void Put(int x, int y, const Color& c) {
    uint8_t* px = &rgba_[(static_cast<size_t>(y) * size_ + x) * 4];
    px[0] = Color::ToByte(c.r), px[1] = Color::ToByte(c.g), px[2] = Color::ToByte(c.b), px[3] = Color::ToByte(c.a);
  }

  // One triangle in screen pixels (x right, y down, z into the picture), nearest in front.
  void Triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Color& colour) {
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-6f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    const int x1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    const int y1 = std::min(size_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float wa = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
        const float wb = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
        const float wc = 1 - wa - wb;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        const float z = wa * a.z + wb * b.z + wc * c.z;
        float& d = depth_[static_cast<size_t>(y) * size_ + x];
        if (z >= d) continue;
        d = z;
        Put(x, y, colour);
      }
    }
  }

  std::vector<uint8_t> Take() { return std::move(rgba_); }

 private:
  int size_;
  std::vector<uint8_t> rgba_;
  std::vector<float> depth_;
};

// The ground under a picture: furrowed earth, a meadow or a concrete yard.
struct Ground {
  Color plain, stripe;
};
constexpr Ground kField{kEarth, kFurrow};
constexpr Ground kMeadow{Color::Bytes(96, 150, 64), Color::Bytes(80, 132, 52)};
constexpr Ground kYard{Color::Bytes(150, 150, 146), Color::Bytes(132, 132, 128)};

// Sky above the horizon, the ground below with rows running away, nothing outside the rounded
// corners.
void Background(Canvas& canvas, int size, const Ground& ground) {
  const float radius = size * 0.18f, horizon = size * 0.52f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float cx = std::clamp(x + 0.5f, radius, size - radius), cy = std::clamp(y + 0.5f, radius, size - radius);
      if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) > radius) {
        canvas.Put(x, y, Color::Clear());
      } else if (y < horizon) {
        canvas.Put(x, y, Mix(kSkyTop, kSkyLow, y / horizon));
      } else {
        // Rows run towards the horizon, closer together as they go away.
        const float depth = (y - horizon) / (size - horizon);
        const float across = (x - size * 0.5f) / (0.15f + depth);
        const bool stripe = std::fmod(std::abs(across) + size, size * 0.12f) < size * 0.04f;
        canvas.Put(x, y, stripe ? ground.stripe : ground.plain);
      }
    }
  }
}

// One of the game's meshes, turned three-quarters, lit from the upper left and fitted into the
// middle of the picture; its white paint takes `paint`.
void DrawMesh(Canvas& canvas, int size, const char* mesh, const Color& paint, float fill) {
  MeshData data;
  if (!MeshFactory::Build(mesh, data)) return;
  Vec3 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), 0};
  Vec3 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(), 0};
  for (const MeshVertex& v : data.vertices) {
    const Vec3 p = View(v.position);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), 0};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), 0};
  }
  const float scale = size * fill / std::max(hi.x - lo.x, hi.y - lo.y);
  const Vec3 centre = (lo + hi) * 0.5f;
  auto toScreen = [&](const Vec3& p) {
    const Vec3 v = View(p);
    return Vec3{size * 0.5f + (v.x - centre.x) * scale, size * 0.56f - (v.y - centre.y) * scale, v.z};
  };
  const Vec3 sun = Vec3{-0.4f, 0.8f, 0.45f}.Normalized();
  for (size_t i = 0; i + 2 < data.vertices.size(); i += 3) {
    const MeshVertex& a = data.vertices[i];
    const float light = 0.45f + 0.55f * std::max(0.0f, Dot(a.normal, sun));
    const bool white = a.color.r > 0.9f && a.color.g > 0.9f && a.color.b > 0.9f;
    const Color base = white ? Color{a.color.r * paint.r, a.color.g * paint.g, a.color.b * paint.b} : a.color;
    const Color lit{base.r * light, base.g * light, base.b * light, 1};
    canvas.Triangle(toScreen(a.position), toScreen(data.vertices[i + 1].position),
                    toScreen(data.vertices[i + 2].position), lit);
  }
}

// The ad-information mark in an ad's corner: a white "i" on a blue disc.
void DrawInfoMark(Canvas& canvas, int size) {
  const Color blue = Color::Bytes(30, 110, 200), white = Color::White();
  const float c = size * 0.5f, r = size * 0.48f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c;
      if (std::hypot(dx, dy) > r) {
        canvas.Put(x, y, Color::Clear());
        continue;
      }
      const bool dot = std::hypot(dx, dy + size * 0.24f) < size * 0.08f;
      const bool stem = std::abs(dx) < size * 0.07f && dy > -size * 0.08f && dy < size * 0.3f;
      canvas.Put(x, y, dot || stem ? white : blue);
    }
  }
}

// The pictures the ads name, drawn from the game's own meshes.
struct NamedPicture {
  const char* name;
  const char* mesh;  // null: the information mark
  Color paint;
  const Ground* ground;
  float fill;
};
constexpr NamedPicture kNamedPictures[] = {
    {"house_icon_tractor", "tractor_classic", kPaintTint, &kField, 0.78f},
    {"house_icon_drone", "drone", Color::Bytes(235, 235, 240), &kMeadow, 0.8f},
    {"house_icon_trailer", "trailer", Color::Bytes(200, 120, 40), &kMeadow, 0.8f},
    {"house_icon_garage", "tractor_heavy", Color::Bytes(235, 185, 40), &kYard, 0.78f},
    {"adchoices_logo", nullptr, {}, nullptr, 0},
};

const NamedPicture* FindPicture(std::string_view name) {
  for (const NamedPicture& p : kNamedPictures)
    if (name == p.name) return &p;
  return nullptr;
}

}  // namespace

std::vector<uint8_t> IconPicture::Draw(int size) {
  if (size < 16) return {};
  Canvas canvas(size);
  Background(canvas, size, kField);
  DrawMesh(canvas, size, "tractor_classic", kPaintTint, 0.78f);
  return canvas.Take();
}

bool IconPicture::Knows(std::string_view name) { return FindPicture(name) != nullptr; }

std::vector<uint8_t> IconPicture::DrawNamed(std::string_view name, int size) {
  const NamedPicture* picture = FindPicture(name);
  if (!picture || size < 16) return {};
  Canvas canvas(size);
  if (!picture->mesh) {
    DrawInfoMark(canvas, size);
  } else {
    Background(canvas, size, *picture->ground);
    DrawMesh(canvas, size, picture->mesh, picture->paint, picture->fill);
  }
  return canvas.Take();
}

}  // namespace furrow
