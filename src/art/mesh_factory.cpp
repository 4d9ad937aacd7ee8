#include "art/mesh_factory.h"

#include <algorithm>
#include <array>

#include "art/mesh_builder.h"

namespace furrow {

namespace {

constexpr Color kTyre = Color::Bytes(35, 35, 38);
constexpr Color kHub = Color::Bytes(200, 190, 60);
constexpr Color kSteel = Color::Bytes(120, 125, 130);
constexpr Color kDark = Color::Bytes(55, 58, 62);
constexpr Color kGlass = Color::Bytes(150, 200, 225);
constexpr Color kEarth = Color::Bytes(120, 84, 52);
constexpr Color kDarkEarth = Color::Bytes(92, 62, 38);
constexpr Color kLeaf = Color::Bytes(70, 150, 55);
constexpr Color kGold = Color::Bytes(220, 185, 80);
constexpr Color kWood = Color::Bytes(125, 85, 50);
// Surfaces the scenes colour through the renderer's tint.
constexpr Color kPaint = Color::Bytes(240, 240, 240);

// Half way to white: a machine standing alone shows its colour, and a tinted one is not
// darkened twice.
constexpr Color Pastel(int r, int g, int b) { return Color::Bytes((r + 255) / 2, (g + 255) / 2, (b + 255) / 2); }


struct TractorLook {
  Color body, trim;
  float scale;       // overall size
  float rearWheel;   // rear wheel radius
  float frontWheel;  // front wheel radius
};

const TractorLook* TractorLookFor(std::string_view id) {
  static const TractorLook compact{kPaint, kDark, 0.85f, 0.6f, 0.38f}, classic{kPaint, kDark, 1.0f, 0.8f, 0.45f},
      heavy{kPaint, kDark, 1.2f, 0.9f, 0.75f}, modern{kPaint, Color::Bytes(220, 220, 220), 1.1f, 0.85f, 0.6f};
  if (id == "tractor_compact" || id == "tractor") return &compact;
  if (id == "tractor_classic") return &classic;
  if (id == "tractor_heavy") return &heavy;
  if (id == "tractor_modern") return &modern;
  return nullptr;
}

void Tractor(MeshBuilder& b, const TractorLook& k) {
  const float s = k.scale;
  const float axleY = k.rearWheel;
  // Hood in front, cab over the rear axle, mudguards over the big wheels.
  b.Box({0, axleY + 0.1f * s, 0.9f * s}, Vec3{1.0f, 0.9f, 2.0f} * s, k.body);
  b.Box({0, axleY + 0.1f * s, 1.92f * s}, Vec3{0.9f, 0.7f, 0.08f} * s, kDark);  // grille
  b.Box({0, axleY + 0.55f * s, -0.45f * s}, Vec3{1.3f, 0.2f, 1.3f} * s, k.trim);  // cab floor
  // An open cab: four posts under the roof, so the driver on his seat shows from every side.
  for (float x : {-0.56f, 0.56f})
    for (float z : {-1.01f, 0.11f}) b.Box({x * s, axleY + 1.15f * s, z * s}, Vec3{0.08f, 1.0f, 0.08f} * s, kDark);
  b.Box({0, axleY + 0.95f * s, -1.03f * s}, Vec3{1.04f, 0.6f, 0.04f} * s, kGlass);  // rear pane, below his head
  b.Box({0, axleY + 0.85f * s, 0.08f * s}, Vec3{0.5f, 0.4f, 0.1f} * s, kDark);      // dashboard
  b.Cylinder({0, axleY + 1.1f * s, -0.05f * s}, Vec3{0, 0.6f, 0.8f}, 0.17f * s, 0.03f * s, 10, kDark);  // wheel
  b.Box({0, axleY + 1.72f * s, -0.45f * s}, Vec3{1.4f, 0.12f, 1.4f} * s, k.body);  // roof
  b.Cylinder({0.35f * s, axleY + 1.0f * s, 1.4f * s}, Vec3::Up(), 0.06f * s, 1.0f * s, 6, kDark);  // exhaust
  for (float side : {-1.0f, 1.0f}) {
    b.Wheel({side * 0.85f * s, k.rearWheel, -0.45f * s}, k.rearWheel, 0.45f * s, kTyre, kHub);
    b.Wheel({side * 0.7f * s, k.frontWheel, 1.45f * s}, k.frontWheel, 0.3f * s, kTyre, kHub);
    b.Box({side * 0.85f * s, 2 * k.rearWheel + 0.05f * s, -0.45f * s}, Vec3{0.5f, 0.08f, 1.2f} * s, k.body);
  }
  b.Box({0, axleY * 0.8f, -1.2f * s}, Vec3{0.3f, 0.2f, 0.4f} * s, kSteel);  // hitch
}

void Machine(MeshBuilder& b, std::string_view kind) {
  // Every machine has a drawbar reaching forward to the hitch at z = +1.
  b.Box({0, 0.5f, 0.6f}, {0.15f, 0.12f, 0.9f}, kSteel);
  if (kind == "plaining") {
    b.Box({0, 0.45f, 0}, {2.8f, 0.25f, 0.3f}, kSteel);
    b.Box({0, 0.2f, -0.2f}, {3.0f, 0.4f, 0.08f}, Pastel(200, 120, 40));
  } else if (kind == "ploughing") {
    b.Box({0, 0.7f, -0.4f}, {2.2f, 0.15f, 0.15f}, Pastel(190, 40, 30));
    for (int i = 0; i < 4; ++i) {
      const float x = -0.9f + 0.6f * i;
      b.Box({x, 0.4f, -0.4f - 0.15f * i}, {0.1f, 0.6f, 0.1f}, kSteel);
      b.Box({x + 0.1f, 0.12f, -0.4f - 0.15f * i}, {0.35f, 0.2f, 0.45f}, kDark, Quat::Euler(0, 30, 0));
    }
  } else if (kind == "seeding") {
    b.Box({0, 0.9f, -0.5f}, {2.4f, 0.8f, 0.9f}, Pastel(40, 120, 200));
    b.Box({0, 1.35f, -0.5f}, {2.5f, 0.1f, 1.0f}, kDark);
    for (float side : {-1.0f, 1.0f}) b.Wheel({side * 1.3f, 0.35f, -0.5f}, 0.35f, 0.2f, kTyre, kHub);
  } else if (kind == "watering" || kind == "spraying") {
    const Color tank = kind == "watering" ? Pastel(60, 160, 220) : Pastel(230, 200, 40);
    // The water tank swings on its hitch, so it stands further back on a longer drawbar.
    if (kind == "watering") b.Box({0, 0.5f, 1.25f}, {0.15f, 0.12f, 0.4f}, kSteel);
    b.Cylinder({0, 1.0f, -0.7f}, Vec3::Forward(), 0.6f, 1.8f, 12, tank);
    for (float side : {-1.0f, 1.0f}) b.Wheel({side * 0.8f, 0.4f, -0.7f}, 0.4f, 0.25f, kTyre, kHub);
    if (kind == "spraying") {
      b.Box({0, 1.0f, -1.7f}, {5.0f, 0.08f, 0.08f}, kSteel);
      for (int i = 0; i < 6; ++i) b.Box({-2.25f + 0.9f * i, 0.85f, -1.7f}, {0.05f, 0.3f, 0.05f}, kDark);
    }
  } else {  // harvesting: a header with a reel and a grain bin behind it
    b.Box({0, 0.45f, -0.3f}, {3.2f, 0.5f, 0.8f}, Pastel(40, 150, 60));
    b.Cylinder({0, 0.8f, -0.5f}, Vec3::Right(), 0.35f, 3.1f, 8, Color::Bytes(200, 60, 40));
    b.Box({0, 1.2f, -1.4f}, {1.6f, 1.2f, 1.4f}, Pastel(40, 150, 60));
    for (float side : {-1.0f, 1.0f}) b.Wheel({side * 0.9f, 0.45f, -1.4f}, 0.45f, 0.3f, kTyre, kHub);
  }
}

void Farmer(MeshBuilder& b) {
  // The shirt takes the tint the scene gives each farmer.
  const Color skin = Color::Bytes(235, 195, 160), shirt = kPaint, jeans = Color::Bytes(60, 90, 150);
  for (float side : {-1.0f, 1.0f}) {
    b.Box({side * 0.12f, 0.42f, 0}, {0.16f, 0.84f, 0.2f}, jeans);
    b.Box({side * 0.32f, 1.15f, 0}, {0.12f, 0.6f, 0.14f}, shirt);
  }
  b.Box({0, 1.15f, 0}, {0.5f, 0.65f, 0.28f}, shirt);
  b.Box({0, 1.62f, 0}, {0.26f, 0.28f, 0.26f}, skin);
  b.Cylinder({0, 1.8f, 0}, Vec3::Up(), 0.28f, 0.04f, 10, Color::Bytes(210, 180, 90));
  b.Cylinder({0, 1.86f, 0}, Vec3::Up(), 0.15f, 0.12f, 8, Color::Bytes(210, 180, 90));
}

// The driver on his seat, feet on the cab floor at the origin, facing +z; 1.32 m to the hat's top.
void SeatedFarmer(MeshBuilder& b) {
  const Color skin = Color::Bytes(235, 195, 160), shirt = kPaint, jeans = Color::Bytes(60, 90, 150);
  const Color hat = Color::Bytes(210, 180, 90);
  for (float side : {-1.0f, 1.0f}) {
    b.Box({side * 0.11f, 0.2f, 0.36f}, {0.14f, 0.4f, 0.14f}, jeans);   // shin
    b.Box({side * 0.11f, 0.46f, 0.17f}, {0.15f, 0.14f, 0.42f}, jeans);  // thigh
    b.Box({side * 0.27f, 0.8f, 0.12f}, {0.1f, 0.1f, 0.36f}, shirt);    // arm to the wheel
  }
  b.Box({0, 0.72f, -0.05f}, {0.44f, 0.52f, 0.26f}, shirt);
  b.Box({0, 1.08f, -0.03f}, {0.24f, 0.24f, 0.24f}, skin);
  b.Cylinder({0, 1.22f, -0.03f}, Vec3::Up(), 0.25f, 0.04f, 10, hat);
  b.Cylinder({0, 1.27f, -0.03f}, Vec3::Up(), 0.13f, 0.1f, 8, hat);
}

void Suv(MeshBuilder& b) {
  const Color paint = Color::Bytes(230, 230, 235);
  b.Box({0, 0.75f, 0}, {1.9f, 0.7f, 4.4f}, paint);
  b.Box({0, 1.4f, -0.3f}, {1.75f, 0.6f, 2.6f}, kGlass);
  b.Box({0, 1.73f, -0.3f}, {1.8f, 0.06f, 2.7f}, paint);
  for (float side : {-1.0f, 1.0f})
    for (float z : {-1.4f, 1.4f}) b.Wheel({side * 0.9f, 0.4f, z}, 0.4f, 0.3f, kTyre, kSteel);
}

void Drone(MeshBuilder& b) {
  b.Box({0, 0.35f, 0}, {0.6f, 0.25f, 0.6f}, Color::Bytes(240, 240, 240));
  b.Cylinder({0, 0.15f, 0}, Vec3::Right(), 0.12f, 0.5f, 8, Color::Bytes(60, 140, 220));  // tank
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      b.Box({sx * 0.4f, 0.4f, sz * 0.4f}, {0.6f, 0.06f, 0.06f}, kDark, Quat::Euler(0, sx * sz * 45.0f, 0));
      b.Cylinder({sx * 0.6f, 0.48f, sz * 0.6f}, Vec3::Up(), 0.28f, 0.02f, 10, Color::Bytes(30, 30, 30));
    }
  for (float sx : {-1.0f, 1.0f}) b.Box({sx * 0.25f, 0.08f, 0}, {0.04f, 0.04f, 0.8f}, kDark);
}

void Trailer(MeshBuilder& b) {
  const Color paint = kPaint;
  b.Box({0, 0.9f, 0}, {2.2f, 0.15f, 4.0f}, paint);
  for (float side : {-1.0f, 1.0f}) b.Box({side * 1.05f, 1.25f, 0}, {0.1f, 0.6f, 4.0f}, paint);
  b.Box({0, 1.25f, -1.95f}, {2.2f, 0.6f, 0.1f}, paint);
  b.Box({0, 1.25f, 1.95f}, {2.2f, 0.6f, 0.1f}, paint);
  b.Box({0, 0.7f, 2.6f}, {0.15f, 0.12f, 1.4f}, kSteel);
  for (float side : {-1.0f, 1.0f}) b.Wheel({side * 1.15f, 0.5f, -0.3f}, 0.5f, 0.3f, kTyre, kHub);
}

void Cow(MeshBuilder& b) {
  const Color white = Color::Bytes(245, 245, 240), black = Color::Bytes(30, 30, 30), pink = Color::Bytes(230, 160, 160);
  b.Box({0, 1.0f, 0}, {0.8f, 0.7f, 1.6f}, white);
  b.Box({0.2f, 1.2f, 0.2f}, {0.42f, 0.32f, 0.5f}, black);
  b.Box({-0.25f, 0.95f, -0.4f}, {0.32f, 0.5f, 0.4f}, black);
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) b.Box({sx * 0.28f, 0.33f, sz * 0.6f}, {0.16f, 0.66f, 0.16f}, white);
  b.Box({0, 1.25f, 1.0f}, {0.45f, 0.45f, 0.5f}, white);
  b.Box({0, 1.12f, 1.28f}, {0.36f, 0.22f, 0.1f}, pink);
  for (float sx : {-1.0f, 1.0f}) b.Cone({sx * 0.18f, 1.45f, 1.0f}, Vec3::Up(), 0.05f, 0.18f, 5, Color::Bytes(230, 220, 190));
}

void MilkCan(MeshBuilder& b) {
  b.Cylinder({0, 0.3f, 0}, Vec3::Up(), 0.2f, 0.6f, 10, Color::Bytes(200, 205, 210));
  b.Cone({0, 0.6f, 0}, Vec3::Up(), 0.2f, 0.12f, 10, Color::Bytes(200, 205, 210));
  b.Cylinder({0, 0.75f, 0}, Vec3::Up(), 0.09f, 0.1f, 8, Color::Bytes(160, 165, 170));
}

void WheatSack(MeshBuilder& b) {
  const Color jute = Color::Bytes(245, 235, 215);
  b.Box({0, 0.3f, 0}, {0.5f, 0.6f, 0.35f}, jute);
  b.Box({0, 0.64f, 0}, {0.3f, 0.1f, 0.22f}, jute);
  b.Box({0, 0.71f, 0}, {0.12f, 0.06f, 0.12f}, kWood);
}

void CellBase(MeshBuilder& b, Color top) { b.Box({0, 0.025f, 0}, {0.98f, 0.05f, 0.98f}, top); }

// A bar of a cell's row running along x, shaded as a box: its top when `top`, its long sides, and
// its two ends when `ends`.
void RowBar(MeshBuilder& b, Vec3 centre, Vec3 size, Color color, bool top, bool ends) {
  const Vec3 h = size * 0.5f;
  const float x0 = centre.x - h.x, x1 = centre.x + h.x, y0 = centre.y - h.y, y1 = centre.y + h.y, z0 = centre.z - h.z,
              z1 = centre.z + h.z;
  if (top) {
    const Color lit{std::min(1.0f, color.r * 1.08f), std::min(1.0f, color.g * 1.08f), std::min(1.0f, color.b * 1.08f), color.a};
    b.Quad({x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}, Vec3::Up(), lit);
  }
  b.Quad({x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, Vec3::Forward(), color);
  b.Quad({x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}, -Vec3::Forward(), color);
  if (!ends) return;
  b.Quad({x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}, Vec3::Right(), color);
  b.Quad({x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, -Vec3::Right(), color);
}

// Wheat's three rows: stalks with the ears over them. The stalks' tops lie inside the ears, so
// they are left out at every detail. The stalks' ends sit under the ears' a centimetre in and
// face the next cell's across a gap of ten: from a dozen metres on they show as a stray pixel at
// most, and `stalkEnds` false leaves them out (the ears' ends stay, as the rows' ends read by them).
void WheatRows(MeshBuilder& b, bool stalkEnds) {
  for (int i = 0; i < 3; ++i) {
    const float z = i * 0.3f - 0.3f;
    RowBar(b, {0, 0.35f, z}, {0.9f, 0.6f, 0.06f}, Color::Bytes(190, 170, 70), false, stalkEnds);
    RowBar(b, {0, 0.72f, z}, {0.92f, 0.16f, 0.1f}, kGold, true, true);
  }
}

// Stubble's three rows; their ends are 8 cm high and 5 cm across.
void StubbleRows(MeshBuilder& b, bool ends) {
  for (int i = 0; i < 3; ++i) RowBar(b, {0, 0.09f, i * 0.3f - 0.3f}, {0.9f, 0.08f, 0.05f}, kGold, true, ends);
}

// Cells come in thousands, so each keeps to a few dozen triangles. The growing stages are the
// plants alone: they stand on the field's base (cell_earth or cell_ploughed scaled to the field).
void Cell(MeshBuilder& b, std::string_view kind) {
  b.skipUndersides = true;
  if (kind == "cell_earth") {
    CellBase(b, kEarth);
  } else if (kind == "cell_ploughed") {
    CellBase(b, kDarkEarth);
    for (int i = 0; i < 3; ++i) b.Box({-0.33f + 0.33f * i, 0.08f, 0}, {0.14f, 0.07f, 0.96f}, kEarth);
  } else if (kind == "seedling") {
    for (int i = 0; i < 4; ++i) b.Cone({-0.3f + 0.2f * i, 0.05f, (i % 2) * 0.3f - 0.15f}, Vec3::Up(), 0.06f, 0.18f, 4, kLeaf);
  } else if (kind == "plant") {
    for (int i = 0; i < 4; ++i)
      b.Cone({(i % 2) * 0.5f - 0.25f, 0.05f, (i / 2) * 0.5f - 0.25f}, Vec3::Up(), 0.18f, 0.45f, 5, Color::Bytes(60, 170, 60));
  } else if (kind == "wheat" || kind == "wheat_mid") {
    WheatRows(b, kind == "wheat");
  } else {  // stubble, stubble_mid
    StubbleRows(b, kind == "stubble");
  }
}

// The cells again for the low quality levels, where a field of thousands of them costs most of
// the frame: a handful of triangles each, the same colours and heights, so the field reads the same
// from the driver's seat.
void LowCell(MeshBuilder& b, std::string_view kind) {
  b.skipUndersides = true;
  const auto top = [&](float y, float x0, float x1, float z0, float z1, Color c) {
    b.Quad({x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}, Vec3::Up(), c);
  };
  if (kind == "cell_earth_low") {
    top(0.05f, -0.49f, 0.49f, -0.49f, 0.49f, kEarth);
  } else if (kind == "cell_ploughed_low") {
    top(0.05f, -0.49f, 0.49f, -0.49f, 0.49f, kDarkEarth);
    for (int i = 0; i < 3; ++i) top(0.115f, -0.4f + 0.33f * i, -0.26f + 0.33f * i, -0.48f, 0.48f, kEarth);
  } else if (kind == "seedling_low") {
    for (int i = 0; i < 2; ++i) b.Cone({i * 0.4f - 0.2f, 0.05f, i * 0.3f - 0.15f}, Vec3::Up(), 0.08f, 0.18f, 3, kLeaf);
  } else if (kind == "plant_low") {
    for (int i = 0; i < 2; ++i) b.Cone({i * 0.5f - 0.25f, 0.05f, i * 0.5f - 0.25f}, Vec3::Up(), 0.24f, 0.45f, 4, Color::Bytes(60, 170, 60));
  } else if (kind == "wheat_low") {
    // One block of standing stalks with the golden ears on top.
    const Color stalk = Color::Bytes(190, 170, 70);
    const float x = 0.46f, z = 0.35f, y0 = 0.05f, y1 = 0.8f;
    top(y1, -x, x, -z, z, kGold);
    b.Quad({-x, y0, z}, {x, y0, z}, {x, y1, z}, {-x, y1, z}, Vec3::Forward(), stalk);
    b.Quad({-x, y0, -z}, {x, y0, -z}, {x, y1, -z}, {-x, y1, -z}, -Vec3::Forward(), stalk);
    b.Quad({x, y0, -z}, {x, y0, z}, {x, y1, z}, {x, y1, -z}, Vec3::Right(), stalk);
    b.Quad({-x, y0, -z}, {-x, y0, z}, {-x, y1, z}, {-x, y1, -z}, -Vec3::Right(), stalk);
  } else if (kind == "plant_far") {
    b.Cone({0, 0.05f, 0}, Vec3::Up(), 0.4f, 0.45f, 4, Color::Bytes(60, 170, 60));
  } else if (kind == "wheat_far") {
    top(0.8f, -0.46f, 0.46f, -0.48f, 0.48f, kGold);  // from afar or above only the ears show, rows closed
  } else {  // stubble_low
    for (int i = 0; i < 3; ++i) top(0.13f, -0.45f, 0.45f, i * 0.3f - 0.325f, i * 0.3f - 0.275f, kGold);
  }
}

void PetrolPump(MeshBuilder& b) {
  b.Box({0, 0.05f, 0}, {1.2f, 0.1f, 0.9f}, Color::Bytes(150, 150, 150));
  b.Box({0, 0.9f, 0}, {0.7f, 1.6f, 0.5f}, Color::Bytes(220, 40, 40));
  b.Box({0, 1.25f, 0.26f}, {0.5f, 0.35f, 0.02f}, Color::Bytes(30, 30, 30));
  b.Box({0, 1.8f, 0}, {0.8f, 0.2f, 0.6f}, Color::Bytes(250, 250, 250));
  b.Box({0.4f, 0.8f, 0}, {0.08f, 0.5f, 0.08f}, kDark);
}

void ParkingMarker(MeshBuilder& b) {
  const Color paint = Color::Bytes(250, 250, 250), fill = Color::Bytes(60, 150, 240);
  b.Box({0, 0.01f, 0}, {3.0f, 0.02f, 5.0f}, fill);
  for (float side : {-1.0f, 1.0f}) b.Box({side * 1.5f, 0.03f, 0}, {0.15f, 0.03f, 5.0f}, paint);
  b.Box({0, 0.03f, -2.5f}, {3.15f, 0.03f, 0.15f}, paint);
  b.Box({-0.35f, 0.04f, 0}, {0.2f, 0.02f, 1.6f}, paint);  // a "P"
  b.Box({0.05f, 0.04f, 0.7f}, {0.6f, 0.02f, 0.2f}, paint);
  b.Box({0.05f, 0.04f, 0.1f}, {0.6f, 0.02f, 0.2f}, paint);
  b.Box({0.35f, 0.04f, 0.4f}, {0.2f, 0.02f, 0.6f}, paint);
}

void DirectionArrow(MeshBuilder& b) {
  const Color c = Color::Bytes(255, 210, 40);
  b.Box({0, 0, -0.3f}, {0.3f, 0.15f, 0.9f}, c);
  const Vec3 tip{0, 0, 0.75f};
  const Vec3 l{-0.5f, 0, 0.15f}, r{0.5f, 0, 0.15f};
  const Vec3 up{0, 0.075f, 0};
  b.Triangle(l + up, r + up, tip + up, Vec3::Up(), c);
  b.Triangle(l - up, r - up, tip - up, -Vec3::Up(), c);
  b.Quad(l - up, r - up, r + up, l + up, -Vec3::Forward(), c);
  b.Quad(l - up, tip - up, tip + up, l + up, Vec3{-1, 0, 1}, c);
  b.Quad(r - up, tip - up, tip + up, r + up, Vec3{1, 0, 1}, c);
}

void Barn(MeshBuilder& b) {
  const Color red = Color::Bytes(170, 40, 35), white = Color::Bytes(240, 240, 235), roof = Color::Bytes(80, 80, 85);
  b.Box({0, 2.5f, 0}, {8, 5, 10}, red);
  // Gable roof: two slanted slabs and the triangles under them.
  b.Box({-2.1f, 6.0f, 0}, {4.8f, 0.2f, 10.4f}, roof, Quat::Euler(0, 0, 35));
  b.Box({2.1f, 6.0f, 0}, {4.8f, 0.2f, 10.4f}, roof, Quat::Euler(0, 0, -35));
  for (float z : {-5.0f, 5.0f}) b.Triangle({-4, 5, z}, {4, 5, z}, {0, 7.8f, z}, {0, 0, z}, red);
  b.Box({0, 1.6f, 5.02f}, {3.2f, 3.2f, 0.05f}, white);
  b.Box({0, 1.6f, 5.05f}, {2.8f, 2.8f, 0.05f}, Color::Bytes(120, 30, 25));
}

void Tree(MeshBuilder& b) {
  b.Cylinder({0, 1.0f, 0}, Vec3::Up(), 0.2f, 2.0f, 6, kWood);
  b.Cone({0, 1.4f, 0}, Vec3::Up(), 1.5f, 2.2f, 8, Color::Bytes(50, 120, 50));
  b.Cone({0, 2.6f, 0}, Vec3::Up(), 1.1f, 1.9f, 8, Color::Bytes(60, 135, 55));
  b.Cone({0, 3.7f, 0}, Vec3::Up(), 0.7f, 1.4f, 8, Color::Bytes(70, 150, 60));
}

void Fence(MeshBuilder& b) {
  for (float x : {-2.0f, 0.0f, 2.0f}) b.Box({x, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, kWood);
  for (float y : {0.45f, 0.95f}) b.Box({0, y, 0}, {4.0f, 0.12f, 0.05f}, Color::Bytes(150, 105, 65));
}

void RoadTile(MeshBuilder& b) {
  b.Box({0, 0.01f, 0}, {4, 0.02f, 4}, Color::Bytes(70, 70, 75));
  b.Box({0, 0.025f, 0}, {0.15f, 0.01f, 1.6f}, Color::Bytes(240, 240, 200));
}

void Ground(MeshBuilder& b) {
  const float h = 200.0f;
  b.Quad({-h, 0, -h}, {h, 0, -h}, {h, 0, h}, {-h, 0, h}, Vec3::Up(), Color::Bytes(160, 205, 125));
}

constexpr std::array<std::string_view, 53> kIds = {
    "tractor_compact", "tractor_classic", "tractor_heavy", "tractor_modern",
    "machine_plaining", "machine_ploughing", "machine_seeding", "machine_watering", "machine_spraying",
    "machine_harvesting", "farmer", "farmer_seated", "suv", "drone", "trailer", "cow", "milk_can", "wheat_sack",
    "cell_earth", "cell_ploughed", "seedling", "plant", "wheat", "stubble", "petrol_pump",
    "parking_marker", "direction_arrow", "barn", "tree", "fence", "road_tile", "ground",
    "box", "cylinder", "cone", "particle", "tractor", "machine", "sphere", "wheel", "plane", "quad", "arrow",
    "cell_earth_low", "cell_ploughed_low", "seedling_low", "plant_low", "wheat_low", "stubble_low", "plant_far",
    "wheat_far", "wheat_mid", "stubble_mid"};

}  // namespace

std::span<const std::string_view> MeshFactory::KnownIds() { return kIds; }

std::optional<MeshFactory::Seat> MeshFactory::DriverSeat(std::string_view tractorId) {
  const TractorLook* k = TractorLookFor(tractorId);
  if (!k) return std::nullopt;
  const float s = k->scale;
  // On the cab floor's top, a little behind the cab's middle so his knees clear the dashboard;
  // sized so his hat stays under the roof (the cab is a metre high at scale 1).
  return Seat{{0, k->rearWheel + 0.65f * s, -0.5f * s}, 0.72f * s};
}

bool MeshFactory::Build(std::string_view id, MeshData& out) {
  out.vertices.clear();
  MeshBuilder b(out);
  // Tractor paint is near white: the scenes tint each body with its catalogue colour.
  if (const TractorLook* t = TractorLookFor(id)) Tractor(b, *t);
  else if (id.starts_with("machine_")) Machine(b, id.substr(8));
  else if (id == "machine") Machine(b, "plaining");
  else if (id == "farmer") Farmer(b);
  else if (id == "farmer_seated") SeatedFarmer(b);
  else if (id == "suv") Suv(b);
  else if (id == "drone") Drone(b);
  else if (id == "trailer") Trailer(b);
  else if (id == "cow") Cow(b);
  else if (id == "milk_can") MilkCan(b);
  else if (id == "wheat_sack") WheatSack(b);
  else if (id == "cell_earth_low" || id == "cell_ploughed_low" || id == "seedling_low" || id == "plant_low" ||
           id == "wheat_low" || id == "stubble_low" || id == "plant_far" || id == "wheat_far")
    LowCell(b, id);
  else if (id.starts_with("cell_") || id == "seedling" || id == "plant" || id == "wheat" || id == "stubble" || id == "wheat_mid" ||
           id == "stubble_mid")
    Cell(b, id);
  else if (id == "petrol_pump") PetrolPump(b);
  else if (id == "parking_marker") ParkingMarker(b);
  else if (id == "direction_arrow" || id == "arrow") DirectionArrow(b);
  else if (id == "barn") Barn(b);
  else if (id == "tree") Tree(b);
  else if (id == "fence") Fence(b);
  else if (id == "road_tile") RoadTile(b);
  else if (id == "ground" || id == "plane") Ground(b);
  else if (id == "box") b.Box({0, 0, 0}, {1, 1, 1}, Color::White());
  else if (id == "cylinder") b.Cylinder({0, 0, 0}, Vec3::Up(), 0.5f, 1.0f, 12, Color::White());
  else if (id == "cone") b.Cone({0, -0.5f, 0}, Vec3::Up(), 0.5f, 1.0f, 12, Color::White());
  else if (id == "sphere") {
    b.Cylinder({0, 0, 0}, Vec3::Up(), 0.5f, 0.5f, 10, Color::White());
    b.Cone({0, 0.25f, 0}, Vec3::Up(), 0.5f, 0.25f, 10, Color::White());
    b.Cone({0, -0.25f, 0}, -Vec3::Up(), 0.5f, 0.25f, 10, Color::White());
  } else if (id == "wheel") b.Wheel({0, 0, 0}, 0.5f, 0.3f, kTyre, kHub);
  else if (id == "particle" || id == "quad")
    b.Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, -Vec3::Forward(), Color::White());
  else return false;
  b.Finish();
  return true;
}

}  // namespace furrow
