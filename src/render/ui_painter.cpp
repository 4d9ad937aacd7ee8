/*
 * Walks a world's canvases once a frame and turns their components into ImGui primitives, which
 * the drawer then sends to GL. Paint resets the per-frame state, opens the ImGui frame and the
 * batches, and hands each visited object to PaintObject, which picks a painting method by
 * component type. Before adding primitives, the code tells batches_ whether flat shapes or atlas
 * reads follow, and an Atlas section is closed with EndAtlas. Painting order matters beyond
 * overlap: a panel can change the veil painted before it, and the first map to get a picture uses
 * up the frame's one. Init must succeed before Paint.
 */
#include "render/ui_painter.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <ostream>

#include <imgui.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/services/mini_map.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "render/gl.h"
#include "render/gl_texture.h"
#include "render/ui_shapes.h"

namespace furrow {

namespace {

ImU32 ToImColor(const Color& c, float alpha = 1.0f) {
  return IM_COL32(Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a * alpha));
}

// Alpha is kept, so the darker edge of a see-through button is as see-through as its face.
Color Shade(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

bool LooksRound(const std::string& sprite) {
  return sprite.find("circle") != std::string::npos || sprite.find("round") != std::string::npos ||
         sprite.find("knob") != std::string::npos;
}

// Rounded corners, except where a corner sits on the window's edge (full-screen panels, bars).
ImDrawFlags Corners(const ScreenRect& r, float w, float h) {
  // A corner is squared when either of its sides touches the window, within half a pixel. In a
  // 1280 x 720 window, a panel at x = 0, y = 100 keeps its two right corners round, while a bar
  // across the whole top keeps none.
  const bool left = r.x <= 0.5f, top = r.y <= 0.5f, right = r.xMax() >= w - 0.5f, bottom = r.yMax() >= h - 0.5f;
  ImDrawFlags f = 0;
  if (!left && !top) f |= ImDrawFlags_RoundCornersTopLeft;
  if (!right && !top) f |= ImDrawFlags_RoundCornersTopRight;
  if (!left && !bottom) f |= ImDrawFlags_RoundCornersBottomLeft;
  if (!right && !bottom) f |= ImDrawFlags_RoundCornersBottomRight;
  // ImGui takes an absence of corner flags to mean all corners rounded, so having none must be
  // said explicitly.
  return f ? f : ImDrawFlags_RoundCornersNone;
}

// Corner radius of panels and buttons: 8 reference pixels, at most half the shorter side.
float Rounding(const ScreenRect& r, float scale) { return std::min({8.0f * scale, r.width * 0.5f, r.height * 0.5f}); }

}  // namespace

// Without a context Init never ran and this body has nothing to free. drawer_ deletes its GL
// objects after the body, so the GL context has to stay current until the members are gone too.
UiPainter::~UiPainter() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  if (flatTexture_) glDeleteTextures(1, &flatTexture_);
  ImGui::DestroyContext(context_);
}

bool UiPainter::Init(std::string& error, const char* fontPath) {
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // With these names null, ImGui writes no settings or log file of its own.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  // The file is opened just to learn whether it can be read, because ImGui treats a missing font
  // file as a usage error. After the close, `probe` serves only as a yes or no.
  std::FILE* probe = fontPath ? std::fopen(fontPath, "rb") : nullptr;
  if (probe) std::fclose(probe);
  for (int i = 0; i < 3; ++i) {
    ImFontConfig config;
    config.OversampleH = i == 2 ? 1 : 2;  // the large glyphs need no sub-pixel steps
    config.OversampleV = 1;
    if (probe) {
      fonts_[i] = io.Fonts->AddFontFromFileTTF(fontPath, kAtlasFontSizes[i], &config);
    } else {
      // The built-in font fills all three slots at 13 pixels, so FontFor needs no special case;
      // larger texts are then scaled up from 13.
      config.SizePixels = 13.0f;
      fonts_[i] = io.Fonts->AddFontDefault(&config);
    }
  }
  if (!probe && log_) *log_ << "furrow: cannot read the UI font " << (fontPath ? fontPath : "(none)") << "; using ImGui's own\n";
  io.BackendRendererName = "furrow";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;  // the drawer draws with a base vertex
  // This comes after the fonts because the drawer bakes and uploads the atlas here; a font added
  // later would be absent from the texture.
  if (!drawer_.Init(error)) return false;
  // The upload and unbind below rely on the new texture being left bound.
  flatTexture_ = NewTexture2D(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, 1, 1, GL_NEAREST);
  const uint8_t white[4] = {255, 255, 255, 255};
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glBindTexture(GL_TEXTURE_2D, 0);
  return true;
}

void UiPainter::Paint(const World& world, int width, int height) {
  drawn_ = 0;
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // ImGui and the layout get at least 1 x 1, so a window with no area does not give them a zero
  // size. The drawer receives the real size and returns without drawing.
  io.DisplaySize = ImVec2(static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui wants a positive time step; nothing painted here depends on its length.
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  ImDrawList& dl = *ImGui::GetForegroundDrawList();
  batches_.Begin(dl, reinterpret_cast<ImTextureID>(static_cast<intptr_t>(flatTexture_)));
  const Vec2 screen{io.DisplaySize.x, io.DisplaySize.y};
  screenW_ = screen.x;
  screenH_ = screen.y;
  mapDrawn_ = false;
  // `first` indexes this frame's vertex buffer. Carried over to the next frame, it would make
  // CutVeil overwrite vertices of something else.
  veil_ = {};
  canvases_.clear();
  Canvas::SortedRoots(world, canvases_);
  // Reads canvases_, so it must follow SortedRoots.
  const GameObject* focused = FocusShown(world, screen);
  for (const Canvas* canvas : canvases_) {
    const float scale = canvas->ScaleFactor(screen);
    bool focusHere = false;
    ScreenRect focusRect;
    canvas->VisitInDrawOrder(screen, [&](GameObject& o, const ScreenRect& r) {
      PaintObject(dl, o, r, scale);
      if (&o == focused) focusHere = true, focusRect = r;
    });
    // After the whole canvas, so the button's own label and parts do not hide the ring; a
    // canvas drawn later still covers it, as it covers the button.
    if (focusHere) PaintFocus(dl, focusRect, scale);
  }
  // The overlay is laid out for 1280 x 720 and scaled by the tighter side: 1920 x 1080 gives 1.5,
  // 800 x 720 gives 0.625.
  if (helpShown_) PaintHelp(dl, std::min(screen.x / 1280.0f, screen.y / 720.0f));
  // The batches must be put in order before Render collects the draw list.
  batches_.End();
  ImGui::Render();
  drawer_.Draw(*ImGui::GetDrawData(), width, height, flatTexture_);
}

void UiPainter::PaintHelp(ImDrawList& dl, float scale) {
  scale = std::max(scale, 0.3f);
  const float size = 20.0f * scale, lineHeight = size * 1.35f;
  constexpr size_t kLines = std::size(kHelpKeys);
  // One line more than there are rows leaves half a line free above and below. At scale 1 a line
  // is 27 pixels, so the 20 rows make a panel 567 high.
  const float w = 760.0f * scale, h = lineHeight * (kLines + 1.0f);
  const ImVec2 lo{(screenW_ - w) * 0.5f, (screenH_ - h) * 0.5f}, hi{lo.x + w, lo.y + h};
  batches_.Shapes({lo.x - 2, lo.y - 2}, {hi.x + 2, hi.y + 2});
  FillRoundedRect(dl, lo, hi, IM_COL32(15, 25, 20, 230), 10.0f * scale);
  batches_.Atlas();
  dl.AddRect(lo, hi, IM_COL32(240, 200, 90, 255), 10.0f * scale, 0, std::max(1.0f, 2.0f * scale));
  ImFont* font = FontFor(size * 1.15f);
  const float pad = 28.0f * scale;
  for (size_t i = 0; i < kLines; ++i) {
    const float y = lo.y + lineHeight * (0.5f + static_cast<float>(i));
    if (!kHelpKeys[i][1]) {
      dl.AddText(font, size * 1.15f, {lo.x + pad, y}, IM_COL32(240, 200, 90, 255), kHelpKeys[i][0]);
      continue;
    }
    dl.AddText(font, size, {lo.x + pad * 1.5f, y}, IM_COL32(255, 255, 255, 255), kHelpKeys[i][0]);
    dl.AddText(font, size, {lo.x + w * 0.36f, y}, IM_COL32(210, 220, 210, 255), kHelpKeys[i][1]);
  }
  batches_.EndAtlas();
  ++drawn_;
}

// Replays the draw order without painting. `top` starts as the focused object once that is reached
// and moves to any later hit target over its centre; `seen` stays set from canvas to canvas, so a
// later canvas can cover the button too. Null results when nothing is focused, the focused object
// has no Button, or the visit never reaches it.
const GameObject* UiPainter::FocusShown(const World& world, Vec2 screen) const {
  const EventSystem* events = EventSystem::Current(world);
  const GameObject* focused = events ? events->focused() : nullptr;
  const Button* button = focused ? focused->GetComponent<Button>() : nullptr;
  if (!button) return nullptr;
  // The topmost hit target over the button's centre, as a pointer there would find it: only what
  // is drawn after the button can cover it.
  bool seen = false;
  Vec2 centre;
  const GameObject* top = nullptr;
  for (const Canvas* canvas : canvases_)
    canvas->VisitInDrawOrder(screen, [&](GameObject& o, const ScreenRect& r) {
      if (&o == focused) seen = true, centre = r.center(), top = &o;
      else if (seen && r.Contains(centre) && EventSystem::IsHitTarget(o)) top = &o;
    });
  // The button's own label or icon may be the topmost target; looking up its parents leads back to
  // the same Button, so it does not count as a cover.
  return top && top->GetComponentInParent<Button>() == button ? focused : nullptr;
}

void UiPainter::PaintFocus(ImDrawList& dl, const ScreenRect& r, float scale) {
  if (r.width <= 0 || r.height <= 0) return;
  ++drawn_;
  // A dark band round a bright one, just outside the button: it shows on sky, grass and panels.
  const float gap = std::max(2.0f, 4.0f * scale), ring = std::max(2.0f, 4.0f * scale);
  // Strokes are centred on their path, hence the half widths. At scale 1 the bright ring spans
  // about 4 to 8 pixels outside the button and the dark one 8 to 12. Each radius grows by the same
  // distance as its path (8 becomes 14 and 18), which keeps the corners concentric.
  const float rounding = Rounding(r, scale) + gap;
  const ImVec2 lo{r.x - gap - ring * 0.5f, r.y - gap - ring * 0.5f};
  const ImVec2 hi{r.xMax() + gap + ring * 0.5f, r.yMax() + gap + ring * 0.5f};
  batches_.Atlas();
  dl.AddRect({lo.x - ring, lo.y - ring}, {hi.x + ring, hi.y + ring}, IM_COL32(20, 20, 20, 220), rounding + ring * 1.5f, 0,
             ring);
  dl.AddRect(lo, hi, IM_COL32(255, 225, 60, 255), rounding + ring * 0.5f, 0, ring);
  batches_.EndAtlas();
}

// Paints the enabled components in their stored order. The search for a Button and a MiniMap has
// to finish first, since either may be stored after the Image whose look it changes.
void UiPainter::PaintObject(ImDrawList& dl, const GameObject& o, const ScreenRect& r, float scale) {
  // One look through the components for the two that change how the others are painted.
  const Button* button = nullptr;
  const MiniMap* map = nullptr;
  for (const auto& c : o.components()) {
    if (c->IsDestroyed()) continue;
    if (!button) button = dynamic_cast<const Button*>(c.get());
    if (!map) map = dynamic_cast<const MiniMap*>(c.get());
  }
  // A mini map's picture is fetched first: where it covers the panel, only the panel's frame is
  // painted under it.
  MapImage picture;
  const bool pictured = map && map->enabled() && MapPictureFor(*map, r, scale, picture);
  // Everything but text stays within the rectangle, its soft rim and a button's focus ring.
  const float reach = 16.0f * scale + 2.0f;
  const ImVec2 lo{r.x - reach, r.y - reach}, hi{r.xMax() + reach, r.yMax() + reach};
  for (const auto& c : o.components()) {
    if (c->IsDestroyed() || !c->enabled()) continue;
    if (const auto* image = dynamic_cast<const Image*>(c.get())) {
      // Leaving before Shapes keeps an invisible image from starting a new pair of batches.
      if (image->DrawColor().a <= 0.0f) continue;
      batches_.Shapes(lo, hi);
      // PaintFrame knows only the rounded rectangle, so partly filled and round images are painted
      // in full even under a map picture. A disabled button is passed as null, and its image is
      // painted as a plain panel.
      if (pictured && image->type != Image::Type::Filled && !LooksRound(image->sprite)) PaintFrame(dl, *image, r, scale);
      else PaintImage(dl, *image, r, scale, button && button->enabled() ? button : nullptr);
    } else if (const auto* raw = dynamic_cast<const RawImage*>(c.get())) {
      batches_.Shapes(lo, hi);
      // This `picture` is a GL texture name and hides the MapImage of the same name. Zero means
      // there is no picture to show, and the colour alone fills the rectangle.
      if (const GLuint picture = pictures_.Get(raw->texture))
        dl.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture)), {r.x, r.y}, {r.xMax(), r.yMax()},
                    {0, 0}, {1, 1}, ToImColor(raw->DrawColor()));
      else
        dl.AddRectFilled({r.x, r.y}, {r.xMax(), r.yMax()}, ToImColor(raw->DrawColor()));
      ++drawn_;
    } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
      batches_.Atlas();
      PaintText(dl, *text, r, scale);
      batches_.EndAtlas();
    } else if (const auto* slider = dynamic_cast<const Slider*>(c.get())) {
      if (!slider->fillRect.Get()) batches_.Shapes(lo, hi), PaintSliderBar(dl, *slider, r, scale);
    } else if (c.get() == map) {
      batches_.Shapes(lo, hi);
      PaintMiniMap(dl, *map, r, scale, pictured ? &picture : nullptr);
    }
  }
}

// At scale 1 the frame is 5 pixels, so a 200 x 200 map keeps 190 x 190 inside. A tiny rectangle
// can give a negative size, which is why both callers check the result before using it.
ScreenRect UiPainter::MapInner(const ScreenRect& r, float scale) {
  const float frame = MapFrame(scale);
  return {r.x + frame, r.y + frame, r.width - 2 * frame, r.height - 2 * frame};
}

bool UiPainter::MapPictureFor(const MiniMap& map, const ScreenRect& r, float scale, MapImage& out) {
  const ScreenRect inner = MapInner(r, scale);
  if (!mapPass_ || mapDrawn_ || !map.target || inner.width <= 1 || inner.height <= 1) return false;
  // Only a success claims the frame's shared picture; after a failed pass another map may still
  // ask for it.
  mapDrawn_ = mapPass_(mapUser_, map, inner, out);
  return mapDrawn_;
}

void UiPainter::PaintFrame(ImDrawList& dl, const Image& image, const ScreenRect& r, float scale) {
  const Color c = image.DrawColor();
  if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
  ++drawn_;
  // The panel's own shape without its middle, which the picture covers (it starts inside the
  // corners' centres): a ring of a few large pieces where a stroke along the rim was many slivers.
  const float rounding = Rounding(r, scale);
  const ImDrawFlags corners = Corners(r, screenW_, screenH_);
  // The hollow shape reaches inward only as far as the rounding, so it must be at least as thick
  // as the map's frame or a gap would show beside the picture. At scale 0.2 the rounding is at
  // most 1.6 and the frame 2, so the panel is filled whole; so is one with squared corners.
  if (rounding < MapFrame(scale) || corners != ImDrawFlags_RoundCornersAll) {
    FillRoundedRect(dl, {r.x, r.y}, {r.xMax(), r.yMax()}, ToImColor(c), rounding, corners);
    return;
  }
  FillRoundedRect(dl, {r.x, r.y}, {r.xMax(), r.yMax()}, ToImColor(c), rounding, corners, true);
}

void UiPainter::PaintMiniMap(ImDrawList& dl, const MiniMap& map, const ScreenRect& r, float scale,
                             const MapImage* picture) {
  const ScreenRect inner = MapInner(r, scale);
  if (inner.width <= 1 || inner.height <= 1) return;
  if (picture) {
    // The world goes in between the panel and the markers.
    const auto uv = [&](int i) { return ImVec2(picture->uv[i].x, picture->uv[i].y); };
    // The corners run clockwise from the top left, matching the order of `uv`. A quad takes
    // separate coordinates for each corner, so the picture can be turned within an upright
    // rectangle.
    dl.AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(picture->texture)), {inner.x, inner.y},
                    {inner.xMax(), inner.y}, {inner.xMax(), inner.yMax()}, {inner.x, inner.yMax()}, uv(0), uv(1), uv(2),
                    uv(3));
  }
  ++drawn_;
  const ImVec2 centre{inner.x + inner.width * 0.5f, inner.y + inner.height * 0.5f};
  // The followed object sits in the middle facing up: the map turns with it.
  const float s = std::min(inner.width, inner.height);
  // For an inner side of 200 this is 8: the arrow's tip lies 10.4 above the centre, its base 8
  // below, and it is 16 wide.
  const float me = s * 0.04f;
  const ImVec2 me0{centre.x, centre.y - me * 1.3f}, me1{centre.x + me, centre.y + me}, me2{centre.x - me, centre.y + me};
  const float stroke = std::max(1.0f, scale * 1.5f);
  dl.AddTriangleFilled(me0, me1, me2, IM_COL32(255, 255, 255, 255));
  if (!map.hasBearing()) {
    batches_.Atlas();
    dl.AddTriangle(me0, me1, me2, IM_COL32(20, 20, 20, 255), stroke);
    batches_.EndAtlas();
    return;
  }
  // The compass marker on the rim, pointing the way to the target.
  const float a = map.bearingToTarget() * kDeg2Rad;
  // Screen y grows downward, so bearing 0 gives (0, -1), straight up, and 90 degrees gives (1, 0),
  // right: bearings run clockwise.
  const ImVec2 dir{std::sin(a), -std::cos(a)};
  const ImVec2 side{-dir.y, dir.x};
  // With s = 200 the marker is centred 82 from the middle and is 16 long, so its tip is at 90 and
  // its base at 74, inside the map's half side of 100.
  const float rim = s * 0.5f - s * 0.09f, len = s * 0.08f, half = s * 0.05f;
  const ImVec2 tip{centre.x + dir.x * (rim + len * 0.5f), centre.y + dir.y * (rim + len * 0.5f)};
  const ImVec2 base{centre.x + dir.x * (rim - len * 0.5f), centre.y + dir.y * (rim - len * 0.5f)};
  const ImVec2 b0{base.x + side.x * half, base.y + side.y * half}, b1{base.x - side.x * half, base.y - side.y * half};
  // The outlines after both fills (they do not overlap), so the map is one pair of batches.
  dl.AddTriangleFilled(tip, b0, b1, IM_COL32(240, 90, 40, 255));
  batches_.Atlas();
  dl.AddTriangle(me0, me1, me2, IM_COL32(20, 20, 20, 255), stroke);
  dl.AddTriangle(tip, b0, b1, IM_COL32(20, 20, 20, 255), stroke);
  batches_.EndAtlas();
}

// The cases are tried in order: round sprite, partial fill, plain panel, button. The first returns
// before `b` matters, so a round button gets no raised edge. A horizontal or vertical fill only
// shrinks `lo`..`hi` and goes on to the later cases, while rounding and corners still come from
// the full rectangle.
void UiPainter::PaintImage(ImDrawList& dl, const Image& image, const ScreenRect& r, float scale, const Button* b) {
  const Color c = image.DrawColor();
  if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
  ++drawn_;
  const bool pressed = b && b->isPressed();
  const float rounding = Rounding(r, scale);
  ImVec2 lo{r.x, r.y}, hi{r.xMax(), r.yMax()};

  if (LooksRound(image.sprite)) {
    const ImVec2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    dl.AddCircleFilled(centre, std::min(r.width, r.height) * 0.5f, ToImColor(c), 32);
    return;
  }
  if (image.type == Image::Type::Filled) {
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    if (image.fillMethod == Image::FillMethod::Horizontal) {
      hi.x = lo.x + r.width * fill;
    } else if (image.fillMethod == Image::FillMethod::Vertical) {
      // Vertical fills grow from the bottom: height 100 at 0.3 leaves the lowest 30 pixels.
      lo.y = hi.y - r.height * fill;
    } else {
      // Clockwise from the top, as a fan clipped to the rectangle.
      const ImVec2 centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
      // Half the diagonal is the distance from the centre to a corner: 50 for a 60 x 80 rectangle.
      const float radius = std::hypot(r.width, r.height) * 0.5f;
      const int steps = std::max(2, static_cast<int>(64 * fill));
      dl.PushClipRect(lo, hi, true);
      for (int i = 0; i < steps; ++i) {
        // The angle starts at minus a quarter turn, which is up, and increases clockwise because y
        // points down. A fill of 0.25 uses 16 steps to sweep from the top to the right.
        const float a0 = -kPi * 0.5f + 2 * kPi * fill * i / steps, a1 = -kPi * 0.5f + 2 * kPi * fill * (i + 1) / steps;
        dl.AddTriangleFilled(centre, {centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)},
                             {centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)}, ToImColor(c));
      }
      dl.PopClipRect();
      return;
    }
  }
  if (!b) {
    const ImDrawFlags corners = Corners(r, screenW_, screenH_);
    // Only a see-through rectangle with no rounded corner and enough area becomes a veil: 1280 x
    // 720 is 921600 and qualifies, a 1280 x 100 bar is 128000 and does not.
    if (corners == ImDrawFlags_RoundCornersNone && c.a < 1.0f && r.width * r.height >= kVeilArea) {
      PaintVeil(dl, lo, hi, ToImColor(c));
      return;
    }
    FillRoundedRect(dl, lo, hi, ToImColor(c), rounding, corners);
    // Within its rounding and rim the panel covers what is under it whole.
    const float inset = rounding + 1.0f;
    // Only an opaque panel may open the hole; through a see-through one the missing dimming would
    // be visible.
    if (c.a >= 1.0f) CutVeil(dl, {lo.x + inset, lo.y + inset}, {hi.x - inset, hi.y - inset});
    return;
  }
  // A button stands on a darker edge; pressed, it sinks onto it.
  const float edge = std::max(2.0f, 4.0f * scale);
  if (pressed) {
    FillRoundedRect(dl, {lo.x, lo.y + edge}, hi, ToImColor(Shade(c, 0.8f)), rounding);
  } else {
    // The edge shows only below the face: a band, not a second copy of the whole button.
    FillRoundedRect(dl, {lo.x, std::max(lo.y + edge, hi.y - edge - rounding - 1.0f)}, hi, ToImColor(Shade(c, 0.55f)),
                    rounding, ImDrawFlags_RoundCornersBottom);
    FillRoundedRect(dl, lo, {hi.x, hi.y - edge}, ToImColor(c), rounding);
    // A faint highlight along the top of the face: with an edge of 4 it covers rows 2 to 6 and
    // stops 4 pixels short of each side.
    FillRoundedRect(dl, {lo.x + edge, lo.y + edge * 0.5f}, {hi.x - edge, lo.y + edge * 1.5f},
                    ToImColor(Color(1, 1, 1, 0.25f * c.a)), rounding * 0.5f);
  }
  if (!b->interactable) {
    batches_.Atlas();
    dl.AddRect(lo, hi, ToImColor(Color(0.2f, 0.2f, 0.2f, 0.5f * c.a)), rounding, 0, std::max(1.0f, scale * 2));
    batches_.EndAtlas();
  }
}

void UiPainter::PaintVeil(ImDrawList& dl, ImVec2 lo, ImVec2 hi, ImU32 colour) {
  if ((colour & IM_COL32_A_MASK) == 0) return;
  // Taken before any vertex is added, so it is the index of the first of the veil's 16. A second
  // veil in the same frame replaces this record, and only the latest can be cut.
  veil_ = {dl.VtxBuffer.Size, lo, hi, false};
  // Top, bottom, left and right of the hole, which starts as a point at the top left: the bottom
  // band is then the whole rectangle, the others nothing.
  dl.PrimReserve(4 * 6, 4 * 4);
  const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
  for (int band = 0; band < 4; ++band) {
    // Read afresh for each band, because writing four vertices moves the current index on by four.
    const ImDrawIdx base = static_cast<ImDrawIdx>(dl._VtxCurrentIdx);
    // The positions are placeholders; CutVeil below writes the real ones.
    for (int k = 0; k < 4; ++k) dl.PrimWriteVtx(lo, uv, colour);
    dl.PrimWriteIdx(base), dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1)), dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
    dl.PrimWriteIdx(base), dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2)), dl.PrimWriteIdx(static_cast<ImDrawIdx>(base + 3));
  }
  CutVeil(dl, lo, lo);
  // The call above only laid out the bands round an empty hole, so the veil's single real cut is
  // still to be had.
  veil_.cut = false;
}

// Moves the vertices of a veil already in the list, adding none. For a veil of 1280 x 720 and a
// hole from (400, 200) to (800, 500), the top band ends at y = 200, the bottom one starts at y =
// 500, and the side bands fill x 0..400 and 800..1280 between them.
void UiPainter::CutVeil(ImDrawList& dl, ImVec2 lo, ImVec2 hi) {
  if (veil_.first < 0 || veil_.cut) return;
  const ImVec2 vlo = veil_.lo, vhi = veil_.hi;
  // The hole must lie wholly inside the veil, or the bands would spill out or overlap. A panel
  // smaller than twice its inset arrives with its corners swapped and is turned down too.
  if (lo.x < vlo.x || lo.y < vlo.y || hi.x > vhi.x || hi.y > vhi.y || hi.x < lo.x || hi.y < lo.y) return;
  // Each band's corners clockwise from its top left, as ImGui's own rectangles.
  const ImVec2 bands[4][2] = {{vlo, {vhi.x, lo.y}}, {{vlo.x, hi.y}, vhi}, {{vlo.x, lo.y}, {lo.x, hi.y}}, {{hi.x, lo.y}, {vhi.x, hi.y}}};
  // Looked up from the index each time, since the buffer may have moved as it grew after the veil
  // was written.
  ImDrawVert* v = dl.VtxBuffer.Data + veil_.first;
  for (const auto& band : bands) {
    v[0].pos = band[0], v[1].pos = {band[1].x, band[0].y}, v[2].pos = band[1], v[3].pos = {band[0].x, band[1].y};
    v += 4;
  }
  veil_.cut = true;
}

void UiPainter::PaintSliderBar(ImDrawList& dl, const Slider& slider, const ScreenRect& r, float scale) {
  ++drawn_;
  const float rounding = std::min(r.height * 0.5f, 6.0f * scale);
  FillRoundedRect(dl, {r.x, r.y}, {r.xMax(), r.yMax()}, IM_COL32(30, 30, 30, 160), rounding);
  const float inset = std::max(1.0f, 2.0f * scale);
  // At scale 1 a bar 200 wide has a 2 pixel inset, so a value of 0.5 fills 98 of the 196 inside.
  const float w = (r.width - 2 * inset) * std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
  if (w > 0)
    FillRoundedRect(dl, {r.x + inset, r.y + inset}, {r.x + inset + w, r.yMax() - inset}, IM_COL32(90, 200, 70, 255),
                    rounding);
}

// Allows glyphs to be enlarged by about a tenth before taking the next size. With the atlas sizes,
// text of 26 still uses the 24 font (26 * 0.9 = 23.4), 30 uses 48, and anything above about 53
// uses 112.
ImFont* UiPainter::FontFor(float size) const {
  for (int i = 0; i < 2; ++i)
    if (fonts_[i]->FontSize >= size * 0.9f) return fonts_[i];
  return fonts_[2];
}

void UiPainter::PaintText(ImDrawList& dl, const Text& text, const ScreenRect& r, float scale) {
  if (text.text.empty()) return;
  const Color c = text.DrawColor();
  if (c.a <= 0.0f) return;
  ++drawn_;
  const float size = std::max(1.0f, static_cast<float>(text.fontSize) * scale);
  ImFont* font = FontFor(size);
  const float fontScale = size / font->FontSize;
  const float wrap = std::max(r.width, size);

  // Break into lines: at newlines, and where a word would cross the rectangle's width.
  lines_.clear();
  // The lines point into the text's own string and are used only within this call; lines_ is a
  // member so that its storage is reused.
  const char* s = text.text.data();
  const char* end = s + text.text.size();
  // `<=` gives a text ending in a newline its last empty line: "A\n" makes two lines. The inner
  // loop runs at least once for the same reason, so blank lines keep their height.
  while (s <= end) {
    const char* nl = std::find(s, end, '\n');
    const char* p = s;
    do {
      const char* brk = font->CalcWordWrapPositionA(fontScale, p, nl, wrap);
      if (brk <= p && p < nl) brk = p + 1;  // a single glyph wider than the rectangle
      // Spaces at a break are left out of the measured width, which would otherwise shift centred
      // and right-aligned lines.
      const char* lineEnd = brk;
      while (lineEnd > p && lineEnd[-1] == ' ') --lineEnd;
      lines_.push_back({p, lineEnd, font->CalcTextSizeA(size, FLT_MAX, 0, p, lineEnd).x});
      p = brk;
      while (p < nl && *p == ' ') ++p;
    } while (p < nl);
    s = nl + 1;
  }

  // The alignment value counts through a 3 x 3 grid row by row: 4 is column 1, row 1, the centre,
  // and 5 is the right of the middle row.
  const int a = static_cast<int>(text.alignment);
  const int column = a % 3, row = a / 3;
  const float lineHeight = size * 1.15f;
  const float total = lineHeight * static_cast<float>(lines_.size());
  // Two lines of size 20 take 46 pixels, so in a rectangle 100 high a middle row starts 27 down.
  // Text taller than the rectangle gives a negative offset and spills equally above and below.
  float y = row == 0 ? r.y : (row == 1 ? r.y + (r.height - total) * 0.5f : r.yMax() - total);
  const float outline = std::max(1.0f, size / 18.0f);
  const ImU32 colour = ToImColor(c);
  // Scaled by the text's alpha, so the outline fades together with the text.
  const ImU32 outlineColour = ToImColor(text.outlineColor, c.a);
  for (const Line& l : lines_) {
    const float x = column == 0 ? r.x : (column == 1 ? r.x + (r.width - l.width) * 0.5f : r.xMax() - l.width);
    if (text.outline && text.outlineColor.a > 0) {
      // The outline is eight shifted copies painted before the line itself. 0.7 is about 1 /
      // sqrt(2), which puts the diagonal copies as far out as the straight ones.
      static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
      for (const auto& d : kDirs) dl.AddText(font, size, {x + d[0] * outline, y + d[1] * outline}, outlineColour, l.begin, l.end);
    }
    dl.AddText(font, size, {x, y}, colour, l.begin, l.end);
    y += lineHeight;
  }
}

}  // namespace furrow
