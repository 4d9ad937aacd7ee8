/*
 * Sets up the scenery behind the menus, and separately gives a tractor its visible body from
 * catalogue data. The stage is built directly into the world by one call. The tractor body can be
 * added to an existing root, or a prefab can carry the same builder, so both routes give the same
 * look.
 */
#include "scenes/menu_backdrop.h"

#include <string>
#include <utility>

#include "platform/audio/audio_listener.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/graphics/camera.h"
#include "platform/graphics/light.h"
#include "platform/graphics/mesh_renderer.h"

namespace furrow {

namespace {

GameObject* Prop(World& world, std::string name, const char* mesh, const Vec3& at, float yaw = 0) {
  GameObject* o = world.CreateObject(std::move(name));
  o->AddComponent<MeshRenderer>(mesh);
  o->transform.SetPositionAndRotation(at, Quat::Euler(0, yaw, 0));
  return o;
}

}  // namespace

GameObject* BuildMenuBackdrop(World& world, const Vec3& eye, const Vec3& target) {
  GameObject* cam = world.CreateObject("MenuCamera");
  cam->AddComponent<Camera>()->fieldOfView = 50.0f;
  cam->AddComponent<AudioListener>();
  // The view direction is the difference of the two points, so they must not coincide.
  cam->transform.SetPositionAndRotation(eye, Quat::LookRotation(target - eye));

  GameObject* sun = world.CreateObject("Sun");
  sun->AddComponent<Light>()->intensity = 1.1f;
  sun->transform.SetRotation(Quat::Euler(50, -30, 0));

  Prop(world, "Ground", "ground", {0, 0, 0});
  Prop(world, "Barn", "barn", {-9, 0, 14}, 20);
  Prop(world, "Tree0", "tree", {7, 0, 12});
  Prop(world, "Tree1", "tree", {11, 0, 18});
  Prop(world, "Tree2", "tree", {-15, 0, 6});
  // Five pieces at x = -10, -6, -2, 2 and 6, beyond the farthest tree at z = 18.
  for (int i = 0; i < 5; ++i) Prop(world, "Fence" + std::to_string(i), "fence", {-10.0f + 4.0f * i, 0, 22});
  return cam;
}

void BuildTractorModel(GameObject& root, const TractorData& tractor) {
  // The mesh sits on a child, leaving the root's own transform alone; a second call would add
  // another body.
  GameObject* body = root.world().CreateObject("Body", &root);
  body->AddComponent<MeshRenderer>("tractor_" + tractor.look, tractor.colour);
}

Prefab TractorDisplayPrefab(const TractorData& tractor) {
  // Captures the tractor by value, so the prefab doesn't depend on the catalogue entry staying
  // alive.
  return Prefab(tractor.name, [tractor](GameObject& root) { BuildTractorModel(root, tractor); });
}

}  // namespace furrow
