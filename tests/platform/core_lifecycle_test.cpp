/*
 * Pins down when components wake, start, update and go, and how objects, scenes, prefabs, parents
 * and transform versions behave as a world changes. Logger components append their callbacks to
 * g_log, and the ordering tests compare that list with the exact sequence wanted. The later table
 * tests do without the log and read the world or its transforms after each change. Those tables
 * run top to bottom on shared objects, so a row can depend on the rows above it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/prefab.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

using namespace furrow;

namespace {

// One list for all Loggers, so entries from different objects show their order relative to each
// other. It outlives the worlds, which is why SetUp empties it.
std::vector<std::string> g_log;

class Logger : public Behaviour {
 public:
  explicit Logger(std::string id) : id_(std::move(id)) {}
  void Awake() override { g_log.push_back(id_ + ".Awake"); }
  void OnEnable() override { g_log.push_back(id_ + ".OnEnable"); }
  void Start() override { g_log.push_back(id_ + ".Start"); }
  void Update() override { g_log.push_back(id_ + ".Update"); }
  void LateUpdate() override { g_log.push_back(id_ + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(id_ + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id_ + ".OnDestroy"); }
  std::string id_;
};

// Spawns a Logger-carrying object from its Update on the first frame.
class Spawner : public Behaviour {
 public:
  void Update() override {
    if (done_) return;
    done_ = true;
    GameObject* o = world().CreateObject("child");
    o->AddComponent<Logger>("late");
  }
  bool done_ = false;
};

// Two classes nothing derives from, for the made-as check.
class Hopper final : public Component {};
class Scales final : public Behaviour {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  World world;
};

TEST_F(LifecycleTest, BuiltSceneIsAwakeBeforeAnythingStarts) {
  world.BeginBuild();
  world.CreateObject("a")->AddComponent<Logger>("a");
  world.CreateObject("b")->AddComponent<Logger>("b");
  EXPECT_TRUE(g_log.empty()) << "nothing wakes while a scene is being built";
  world.EndBuild();
  world.Tick(1.0f / 60);
  // Waking goes object by object, Awake then OnEnable, while Start, Update and LateUpdate are
  // passes over both objects, one pass finishing before the next begins.
  std::vector<std::string> want = {"a.Awake", "a.OnEnable", "b.Awake",  "b.OnEnable", "a.Start",
                                   "b.Start", "a.Update",   "b.Update", "a.LateUpdate", "b.LateUpdate"};
  EXPECT_EQ(g_log, want);
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsNextFrame) {
  world.CreateObject("s")->AddComponent<Spawner>();
  world.Tick(1.0f / 60);
  // AddComponent wakes the child on the spot, within the spawner's Update, but the rest of that
  // frame passes it by, LateUpdate included.
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  g_log.clear();
  world.Tick(1.0f / 60);
  EXPECT_EQ(g_log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* parent = world.CreateObject("p");
  parent->SetActive(false);
  GameObject* child = world.CreateObject("c", parent);
  child->AddComponent<Logger>("c");
  world.Tick(1.0f / 60);
  EXPECT_TRUE(g_log.empty());
  // The child was made under a hidden parent, so its Awake was held back; SetActive delivers it
  // straight away, without a tick. Start is not among the calls, as that waits for a frame.
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  g_log.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsGoAbsent) {
  GameObject* o = world.CreateObject("victim");
  Logger* l = o->AddComponent<Logger>("v");
  Ref<GameObject> ro = o;
  Ref<Logger> rl = l;
  world.Tick(1.0f / 60);
  g_log.clear();
  world.Destroy(o);
  EXPECT_TRUE(ro) << "still there until the frame ends";
  // Destroy was called between frames, so the end of this tick is where it takes effect; the log
  // was emptied beforehand, and OnDestroy is the last entry it gains.
  world.Tick(1.0f / 60);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rl);
  EXPECT_EQ(rl.Get(), nullptr);
  EXPECT_EQ(g_log.back(), "v.OnDestroy");
  EXPECT_EQ(world.Find("victim"), nullptr);
}

TEST_F(LifecycleTest, UnloadedSceneObjectsReadAbsentButSurvivorsStay) {
  GameObject* keep = world.CreateObject("keep");
  keep->DontDestroyOnLoad();
  Ref<GameObject> gone = world.CreateObject("gone");
  // Both objects belong to this scene. A new one is made active before the old is unloaded, and a
  // tick passes before the Ref is read.
  int old = world.activeScene();
  world.SetActiveScene(world.NewSceneId());
  world.UnloadScene(old);
  world.Tick(1.0f / 60);
  EXPECT_FALSE(gone);
  EXPECT_EQ(world.Find("keep"), keep);
}

TEST_F(LifecycleTest, FindPrefersNewestSceneAndActiveObjects) {
  GameObject* first = world.CreateObject("Panel");
  world.SetActiveScene(world.NewSceneId());
  GameObject* second = world.CreateObject("Panel");
  EXPECT_EQ(world.Find("Panel"), second);
  // With the newer Panel hidden, the search falls back to the older scene. Passing true counts
  // hidden objects as well, and then the newer scene wins again.
  second->SetActive(false);
  EXPECT_EQ(world.Find("Panel"), first);
  EXPECT_EQ(world.Find("Panel", true), second);
}

TEST_F(LifecycleTest, PrefabCopyIsPlacedAndAwakeTogether) {
  Prefab p("Tractor", [](GameObject& root) {
    root.AddComponent<Logger>("root");
    GameObject* wheel = root.world().CreateObject("Wheel", &root);
    wheel->transform.SetLocalPosition({1, 0, 0});
    wheel->AddComponent<Logger>("wheel");
  });
  GameObject* t = p.Instantiate(world, {10, 0, 5}, Quat::Euler(0, 90, 0));
  EXPECT_EQ(g_log, (std::vector<std::string>{"root.Awake", "root.OnEnable", "wheel.Awake", "wheel.OnEnable"}));
  // The yaw takes the wheel's local (1, 0, 0) to (0, 0, -1), and adding the root's (10, 0, 5)
  // gives (10, 0, 4).
  Vec3 wheelPos = t->transform.Find("Wheel")->position();
  EXPECT_NEAR(wheelPos.x, 10, 1e-4);
  EXPECT_NEAR(wheelPos.z, 4, 1e-4) << "local +x turned by 90 degrees of yaw points to -z";
}

TEST_F(LifecycleTest, TheStructureVersionMovesWithWhatIsInTheSceneAndNotWithMotion) {
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  // The rows build on each other: the second hiding changes nothing because the first already hid
  // a, and the component destroyed later is the one added in the second row. Destruction lands at
  // the end of a frame, so those rows tick too; the plain frame row shows that ticking by itself
  // leaves the version alone.
  const struct {
    const char* what;
    std::function<void()> change;
    bool structural;
  } cases[] = {
      {"an object made", [&] { world.CreateObject("C"); }, true},
      {"a component added", [&] { a->AddComponent<Logger>("a"); }, true},
      {"hidden", [&] { a->SetActive(false); }, true},
      {"hidden again", [&] { a->SetActive(false); }, false},
      {"shown", [&] { a->SetActive(true); }, true},
      {"moved under another", [&] { b->transform.SetParent(&a->transform); }, true},
      {"moved and turned", [&] { b->transform.SetPosition({3, 0, 1}), b->transform.SetEulerAngles({0, 90, 0}); }, false},
      {"a frame", [&] { world.Tick(0.02f); }, false},
      {"a component destroyed, at the frame's end", [&] { world.Destroy(a->GetComponent<Logger>()), world.Tick(0.02f); }, true},
      {"an object destroyed, at the frame's end", [&] { world.Destroy(b), world.Tick(0.02f); }, true},
  };
  for (const auto& c : cases) {
    const uint64_t before = world.structureVersion();
    c.change();
    EXPECT_EQ(world.structureVersion() != before, c.structural) << c.what;
  }
  World other;
  EXPECT_NE(other.id(), world.id());
}

TEST_F(LifecycleTest, AComponentKnowsTheClassItWasMadeAs) {
  GameObject* o = world.CreateObject("Cart");
  const Component* hopper = o->AddComponent<Hopper>();
  const Component* scales = o->AddComponent<Scales>();
  const Component* logger = o->AddComponent<Logger>("cart");
  const Component* later = world.CreateObject("Other")->AddComponent<Hopper>();
  EXPECT_TRUE(hopper->Is<Hopper>());
  EXPECT_FALSE(hopper->Is<Scales>());
  EXPECT_TRUE(scales->Is<Scales>());
  EXPECT_FALSE(scales->Is<Hopper>());
  EXPECT_FALSE(logger->Is<Hopper>());
  EXPECT_FALSE(logger->Is<Scales>());
  EXPECT_TRUE(later->Is<Hopper>()) << "every object's";
}

TEST_F(LifecycleTest, ATransformFollowsTheParentItsObjectHasNow) {
  // The world pose is worked out from the parent the object has after each way it can change.
  GameObject* barn = world.CreateObject("Barn");
  GameObject* cart = world.CreateObject("Cart");
  barn->transform.SetPosition({10, 0, 0});
  cart->transform.SetPosition({0, 0, 5});
  GameObject* sack = world.CreateObject("Sack", barn);
  sack->transform.SetLocalPosition({1, 2, 0});
  // SetParent keeps the world position, SetParentObject the local one. In the first row the barn
  // rises to y 1 and the sack is at (11, 3, 0). Moved to the cart at (0, 1, 5) it gets the local
  // place (11, 2, -5), and the cart's rise to y 2 gives (11, 4, 0). Back in the barn, which rises
  // to (10, 3, 0), the same local place gives (21, 5, -5); with no parent it is the world position
  // itself.
  const struct {
    const char* what;
    std::function<void()> change;
    GameObject* parent;
    Vec3 at;  // the sack's world position once its parent has moved 1 m up
  } cases[] = {
      {"made under the barn", [] {}, barn, {11, 3, 0}},
      {"put in the cart, where it stood", [&] { sack->transform.SetParent(&cart->transform); }, cart, {11, 4, 0}},
      {"put in the barn at its local place", [&] { sack->SetParentObject(barn); }, barn, {21, 5, -5}},
      {"taken out", [&] { sack->SetParentObject(nullptr); }, nullptr, {11, 2, -5}},
      {"put back in the cart", [&] { sack->SetParentObject(cart); }, cart, {11, 7, 0}},
  };
  for (const auto& c : cases) {
    c.change();
    EXPECT_EQ(sack->transform.parent(), c.parent ? &c.parent->transform : nullptr) << c.what;
    for (GameObject* o : {barn, cart}) o->transform.SetPosition(o->transform.position() + Vec3{0, 1, 0});
    const Vec3 p = sack->transform.position();
    EXPECT_NEAR(p.x, c.at.x, 1e-4f) << c.what;
    EXPECT_NEAR(p.y, c.at.y, 1e-4f) << c.what;
    EXPECT_NEAR(p.z, c.at.z, 1e-4f) << c.what;
  }
  world.DestroyImmediate(sack);
  EXPECT_EQ(sack->transform.parent(), nullptr) << "destroyed, it leaves the cart";
  EXPECT_EQ(cart->transform.childCount(), 0);
}

TEST_F(LifecycleTest, ATransformsVersionNeverComesBackToAValueItHadBefore) {
  // Moves anywhere up the chain and re-parenting each give a value not seen before, even where
  // a sum of counters along the chain would come out the same.
  GameObject* a = world.CreateObject("A");
  GameObject* b = world.CreateObject("B");
  GameObject* child = world.CreateObject("Child", a);
  // Counting one per call, a sum along the chain would start at 3 for a's moves. Under b it would
  // be 1 for b's move plus 1 for the re-parenting, and the scaling of b would bring it back to 3,
  // a value already seen.
  for (int i = 0; i < 3; ++i) a->transform.SetLocalPosition({static_cast<float>(i), 0, 0});
  b->transform.SetLocalPosition({0, 1, 0});
  std::vector<uint64_t> seen{child->transform.version()};
  const std::function<void()> changes[] = {
      [&] { child->transform.SetParent(&b->transform); },
      [&] { a->transform.SetLocalPosition({5, 0, 0}); },  // no longer above the child: no change
      [&] { b->transform.SetLocalScale({2, 2, 2}); },
      [&] { child->transform.SetParent(&a->transform); },
      [&] { child->transform.SetLocalEulerAngles({0, 30, 0}); },
  };
  for (size_t i = 0; i < std::size(changes); ++i) {
    changes[i]();
    const uint64_t v = child->transform.version();
    // Row 1 moves a while the child hangs under b, so the version stays and must not be added to
    // seen twice. The index is tied to the order of the list above.
    if (i == 1) {
      EXPECT_EQ(v, seen.back());
      continue;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), v), 0) << "change " << i;
    seen.push_back(v);
  }
}

TEST_F(LifecycleTest, ATransformsVersionFollowsAMoveAboveItAfterItWasLastAsked) {
  // Versions are remembered between moves; every move anywhere must still show below it.
  GameObject* root = world.CreateObject("Root");
  GameObject* middle = world.CreateObject("Middle", root);
  GameObject* leaf = world.CreateObject("Leaf", middle);
  GameObject* other = world.CreateObject("Other");
  root->transform.SetLocalPosition({1, 0, 0});
  const uint64_t first = leaf->transform.version();
  EXPECT_EQ(leaf->transform.version(), first) << "asked again with nothing moved";
  const std::function<void()> moves[] = {
      [&] { middle->transform.SetLocalPosition({0, 2, 0}); },
      [&] { root->transform.SetLocalEulerAngles({0, 45, 0}); },
      [&] { other->transform.SetParent(&middle->transform); },  // a new child moves nothing above the leaf
      [&] { leaf->transform.SetLocalScale({3, 3, 3}); },
  };
  uint64_t last = first;
  // Asking the middle refreshes whatever is remembered there, so the next move has to reach the
  // leaf past a value that was just renewed. Move 2 gives the middle another child, which leaves
  // the leaf as it was; the others must give larger versions, not merely different ones.
  for (size_t i = 0; i < std::size(moves); ++i) {
    (void)middle->transform.version();  // asked between moves, as a frame does
    moves[i]();
    const uint64_t v = leaf->transform.version();
    if (i == 2) EXPECT_EQ(v, last) << "move " << i;
    else EXPECT_GT(v, last) << "move " << i;
    last = v;
  }
  GameObject* late = world.CreateObject("Late", leaf);
  EXPECT_EQ(late->transform.version(), leaf->transform.version()) << "a new object has its parent's pose";
}

}  // namespace
