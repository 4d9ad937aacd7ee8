/*
 * Drives a scene manager through whole loads, one world tick at a time, and checks what is visible
 * after each tick. Scenes are registered as lists of build steps; an asynchronous load runs one
 * step per tick with its objects hidden, then a further tick destroys the old scene and wakes the
 * new one. Probe components write their wake, start and destroy calls to a log shared by the
 * fixture, so the tests can compare exact order. The remaining tests cover holding, queueing,
 * dropping and failing loads, and objects that outlive their scene.
 */
#include "platform/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace furrow {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Writes what happens to it into a shared log, and what it could find when it woke.
class Probe : public Behaviour {
 public:
  // Must be set before Awake runs, since every callback writes through it without a check.
  std::vector<std::string>* log = nullptr;
  std::string lookFor;  // an object to look up in Awake
  void Awake() override {
    std::string entry = "awake " + gameObject()->name;
    // Records whether the other object could be found at the moment of waking, which shows if the
    // whole scene existed by then.
    if (!lookFor.empty()) entry += world().Find(lookFor) ? " sees " + lookFor : " misses " + lookFor;
    log->push_back(entry);
  }
  void Start() override { log->push_back("start " + gameObject()->name); }
  void OnDestroy() override { log->push_back("destroy " + gameObject()->name); }
};

class SceneTest : public ::testing::Test {
 protected:
  // scenes is a reference into the world, so the world has to be declared before it. The manager
  // gets the same world as its argument.
  SceneTest() : scenes(world.AddSystem<SceneManager>(world)) {}

  // A step that makes one top-level object carrying a probe.
  SceneManager::Step Make(std::string name, std::string lookFor = {}) {
    // The names are copied into the step because it runs long after Make has returned; the fixture
    // is captured for its log.
    return [this, name, lookFor](World& w) {
      // The probe's fields are filled in after it is added. That works because objects built by a
      // scene step are not woken until the scene takes over.
      Probe* p = w.CreateObject(name)->AddComponent<Probe>();
      p->log = &log;
      p->lookFor = lookFor;
    };
  }
  bool Has(const std::string& entry) const { return std::find(log.begin(), log.end(), entry) != log.end(); }

  std::vector<std::string> log;  // outlives the world, whose teardown still writes to it
  World world;
  SceneManager& scenes;
};

TEST_F(SceneTest, AsyncLoadBuildsInSlicesThenReplacesTheOldScene) {
  scenes.RegisterScene("Old", Make("OldThing"));
  // B3 looks for B1 and B1 for B3: every object of the scene is there before the first Awake.
  scenes.RegisterScene("New", std::vector<SceneManager::Step>{Make("B1", "B3"), Make("B2"), Make("B3", "B1")});
  ASSERT_TRUE(scenes.StartAt("Old"));
  world.Tick(kFrame);
  Ref<GameObject> old = world.Find("OldThing");
  ASSERT_TRUE(old);
  log.clear();

  AsyncOperation* op = scenes.LoadSceneAsync("New");
  ASSERT_NE(op, nullptr);
  EXPECT_FLOAT_EQ(op->progress(), 0.0f);
  EXPECT_FALSE(op->isDone());

  // Building covers the first 0.9 of the progress, shared equally by the steps: three steps give
  // 0.3 per tick. The last 0.1 belongs to activation.
  const float expected[] = {0.3f, 0.6f, 0.9f};
  for (float p : expected) {
    world.Tick(kFrame);
    EXPECT_NEAR(op->progress(), p, 1e-5f);
    EXPECT_FALSE(op->isDone());
    // The running scene goes on, and the half-built one is neither found nor woken.
    EXPECT_TRUE(old);
    EXPECT_EQ(world.Find("B1"), nullptr);
    // The second argument makes the search include hidden objects, which proves that B1 exists
    // although the plain search misses it.
    EXPECT_NE(world.Find("B1", true), nullptr);
    EXPECT_EQ(scenes.activeSceneName(), "Old");
  }
  // The message is evaluated only when the check fails, so front is not called on an empty log.
  EXPECT_TRUE(log.empty()) << log.front();

  // The fourth tick is the hand-over. The old scene is destroyed first, then the new objects wake
  // in the order they were built.
  world.Tick(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_FALSE(op->failed());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(scenes.activeSceneName(), "New");
  EXPECT_FALSE(old);
  EXPECT_EQ(world.Find("OldThing", true), nullptr);
  EXPECT_NE(world.Find("B3"), nullptr);
  const std::vector<std::string> woke = {"destroy OldThing", "awake B1 sees B3", "awake B2", "awake B3 sees B1"};
  EXPECT_EQ(log, woke);

  // Start comes one tick after Awake. The log is not cleared in between, so the expected list
  // repeats the earlier entries.
  world.Tick(kFrame);
  const std::vector<std::string> started = {"destroy OldThing", "awake B1 sees B3", "awake B2", "awake B3 sees B1",
                                            "start B1",         "start B2",         "start B3"};
  EXPECT_EQ(log, started);
}

TEST_F(SceneTest, ObjectsMarkedToSurviveLoadsCarryOver) {
  scenes.RegisterScene("A", [](World& w) {
    GameObject* keeper = w.CreateObject("Keeper");
    w.CreateObject("KeeperChild", keeper);
    // Only the parent is marked; the child was created under it and is expected to survive along
    // with it.
    keeper->DontDestroyOnLoad();
    w.CreateObject("Shared");
    w.CreateObject("Plain");
  });
  scenes.RegisterScene("B", [](World& w) { w.CreateObject("Shared"); });
  ASSERT_TRUE(scenes.StartAt("A"));
  Ref<GameObject> keeper = world.Find("Keeper");
  Ref<GameObject> child = world.Find("KeeperChild");
  Ref<GameObject> plain = world.Find("Plain");
  // These references turn false when their object is destroyed, so they can be tested after the
  // load, where a plain pointer would dangle.
  Ref<GameObject> oldShared = world.Find("Shared");

  scenes.LoadSceneAsync("B");
  for (int i = 0; i < 3; ++i) world.Tick(kFrame);
  EXPECT_EQ(scenes.activeSceneName(), "B");
  EXPECT_TRUE(keeper);
  EXPECT_TRUE(child);
  EXPECT_FALSE(plain);
  EXPECT_FALSE(oldShared);
  GameObject* shared = world.Find("Shared");
  ASSERT_NE(shared, nullptr);
  // Finding the name is not enough, as the old scene had a Shared too; the scene id shows that
  // this one is new.
  EXPECT_EQ(shared->sceneId(), world.activeScene());

  // A survivor and a new object of the same name: the newest scene's wins.
  scenes.RegisterScene("C", [](World& w) { w.CreateObject("Keeper"); });
  scenes.LoadScene("C");
  world.Tick(kFrame);
  GameObject* found = world.Find("Keeper");
  ASSERT_NE(found, nullptr);
  // Both objects named Keeper exist at this point, so the lookup has to choose between them.
  EXPECT_NE(found, keeper.Get());
  EXPECT_TRUE(keeper);
}

TEST_F(SceneTest, ActivationCanBeHeldAtNinetyPercent) {
  scenes.RegisterScene("A", Make("A1"));
  scenes.RegisterScene("B", Make("B1"));
  ASSERT_TRUE(scenes.StartAt("A"));
  AsyncOperation* op = scenes.LoadSceneAsync("B");
  op->allowSceneActivation = false;
  // One build tick and one activation tick would be enough for B, so five show that the load is
  // held, not merely slow.
  for (int i = 0; i < 5; ++i) world.Tick(kFrame);
  EXPECT_NEAR(op->progress(), 0.9f, 1e-6f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(scenes.activeSceneName(), "A");
  op->allowSceneActivation = true;
  world.Tick(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(scenes.activeSceneName(), "B");
}

TEST_F(SceneTest, SyncLoadReplacesTheSceneAtTheEndOfTheFrame) {
  scenes.RegisterScene("A", Make("A1"));
  scenes.RegisterScene("B", std::vector<SceneManager::Step>{Make("B1"), Make("B2")});
  ASSERT_TRUE(scenes.StartAt("A"));
  AsyncOperation* op = scenes.LoadScene("B");
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(scenes.activeSceneName(), "A");
  // Both of B's steps and the hand-over fit in this single tick, where an asynchronous load would
  // take three.
  world.Tick(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(scenes.activeSceneName(), "B");
  EXPECT_NE(world.Find("B2"), nullptr);
  EXPECT_EQ(world.Find("A1", true), nullptr);
}

// A loader waiting for the built mark (0.9) before it lets the scene take over must see it exactly,
// whatever the number of slices, and at once for a scene with nothing to build.
TEST_F(SceneTest, AHeldLoadReadsExactlyTheBuiltMarkAfterItsLastSlice) {
  scenes.RegisterScene("A", Make("A1"));
  ASSERT_TRUE(scenes.StartAt("A"));
  // Zero slices checks that the mark is reached with nothing to build. The larger counts are where
  // adding up rounded shares could miss it: ten additions of 0.09f need not land on 0.9f.
  for (size_t slices : {0u, 1u, 3u, 7u, 10u}) {
    const std::string name = "S" + std::to_string(slices);
    scenes.RegisterScene(name, std::vector<SceneManager::Step>(slices, [](World& w) { w.CreateObject("Piece"); }));
    AsyncOperation* op = scenes.LoadSceneAsync(name);
    op->allowSceneActivation = false;
    // Two ticks more than there are slices, so the load has reached its hold whatever the count.
    for (size_t i = 0; i < slices + 2; ++i) world.Tick(kFrame);
    // Compared exactly, not with a tolerance, because a waiting loader may test for this very
    // value.
    EXPECT_EQ(op->progress(), 0.9f) << slices << " slices";
    EXPECT_FALSE(op->isDone());
    op->allowSceneActivation = true;
    world.Tick(kFrame);
    EXPECT_EQ(scenes.activeSceneName(), name);
  }
}

TEST_F(SceneTest, LoadsQueueInCallOrder) {
  scenes.RegisterScene("A", Make("A1"));
  scenes.RegisterScene("B", Make("B1"));
  scenes.RegisterScene("C", Make("C1"));
  ASSERT_TRUE(scenes.StartAt("A"));
  AsyncOperation* toB = scenes.LoadSceneAsync("B");
  AsyncOperation* toC = scenes.LoadSceneAsync("C");
  // B needs one tick to build and one to take over. C stays at zero progress until then and uses
  // the next two ticks in the same way.
  world.Tick(kFrame);
  world.Tick(kFrame);
  EXPECT_TRUE(toB->isDone());
  EXPECT_FALSE(toC->isDone());
  EXPECT_FLOAT_EQ(toC->progress(), 0.0f);
  world.Tick(kFrame);
  world.Tick(kFrame);
  EXPECT_TRUE(toC->isDone());
  EXPECT_EQ(scenes.activeSceneName(), "C");
  // The initial StartAt counts as a load too, so two queued loads make three.
  EXPECT_EQ(scenes.loadCount(), 3);
}

TEST_F(SceneTest, StartingAgainDropsLoadsStillUnderWay) {
  scenes.RegisterScene("A", Make("A1"));
  scenes.RegisterScene("B", std::vector<SceneManager::Step>{Make("B1"), Make("B2")});
  ASSERT_TRUE(scenes.StartAt("A"));
  AsyncOperation* toB = scenes.LoadSceneAsync("B");
  world.Tick(kFrame);  // half of B is built, hidden
  // Restarts the scene that is already running, which still has to cancel the pending load and
  // remove its half-built objects.
  ASSERT_TRUE(scenes.StartAt("A"));
  EXPECT_TRUE(toB->isDone());
  EXPECT_TRUE(toB->failed());
  EXPECT_EQ(world.Find("B1", true), nullptr);
  // Further ticks would bring B up if the dropped load were still queued.
  for (int i = 0; i < 3; ++i) world.Tick(kFrame);
  EXPECT_EQ(scenes.activeSceneName(), "A");
}

TEST_F(SceneTest, AnUnknownSceneChangesNothing) {
  scenes.RegisterScene("A", Make("A1"));
  ASSERT_TRUE(scenes.StartAt("A"));
  // Both kinds of load return a finished, failed operation at once, not null, so a caller can read
  // the error without ticking.
  for (bool async : {true, false}) {
    AsyncOperation* op = async ? scenes.LoadSceneAsync("Nowhere") : scenes.LoadScene("Nowhere");
    ASSERT_NE(op, nullptr);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_NE(op->error().find("\"Nowhere\""), std::string::npos) << op->error();
    EXPECT_NE(op->error().find("A"), std::string::npos) << op->error();  // names what there is
    world.Tick(kFrame);
    world.Tick(kFrame);
    EXPECT_EQ(scenes.activeSceneName(), "A");
    EXPECT_NE(world.Find("A1"), nullptr);
    // The failed request must not remain in the queue, where it would block later loads.
    EXPECT_FALSE(scenes.loading());
  }
  EXPECT_FALSE(scenes.StartAt("Nowhere"));
  EXPECT_EQ(scenes.activeSceneName(), "A");
}

TEST_F(SceneTest, ABuilderThatThrowsLeavesTheRunningSceneAlone) {
  scenes.RegisterScene("A", Make("A1"));
  // The first step succeeds on purpose: it leaves an object behind that has to be removed when the
  // second step throws.
  scenes.RegisterScene("Broken", std::vector<SceneManager::Step>{
                                     Make("Half"),
                                     [](World&) { throw std::runtime_error("level file damaged"); },
                                 });
  ASSERT_TRUE(scenes.StartAt("A"));
  AsyncOperation* op = scenes.LoadSceneAsync("Broken");
  for (int i = 0; i < 4; ++i) world.Tick(kFrame);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_NE(op->error().find("level file damaged"), std::string::npos);
  EXPECT_EQ(scenes.activeSceneName(), "A");
  EXPECT_NE(world.Find("A1"), nullptr);
  EXPECT_EQ(world.Find("Half", true), nullptr);
  // Half was destroyed while still hidden, so its Awake must not have run.
  EXPECT_FALSE(Has("awake Half"));
}

TEST_F(SceneTest, HiddenObjectsOfABuilderStayHidden) {
  scenes.RegisterScene("A", [this](World& w) {
    GameObject* panel = w.CreateObject("Panel");
    panel->AddComponent<Probe>()->log = &log;
    // Switched off inside the builder, before the scene wakes. The hand-over must respect this and
    // not activate everything it built.
    panel->SetActive(false);
    w.CreateObject("Shown");
  });
  ASSERT_TRUE(scenes.StartAt("A"));
  ASSERT_NE(world.Find("Panel", true), nullptr);
  EXPECT_EQ(world.Find("Panel"), nullptr);
  EXPECT_NE(world.Find("Shown"), nullptr);
  EXPECT_FALSE(Has("awake Panel"));
  // Awake runs inside SetActive, with no tick needed.
  world.Find("Panel", true)->SetActive(true);
  EXPECT_TRUE(Has("awake Panel"));
}

TEST_F(SceneTest, SurvivorsAreBuiltOncePerWorld) {
  // Counts calls of the survivors builder. It must be one across three scene changes, and the
  // object it made must still be there after the last.
  int built = 0;
  scenes.SetSurvivorsBuilder([&built](World& w) {
    ++built;
    w.CreateObject("Ads")->DontDestroyOnLoad();
  });
  scenes.RegisterScene("A", [](World& w) { w.GetSystem<SceneManager>()->EnsureSurvivors(); });
  scenes.RegisterScene("B", Make("B1"));
  ASSERT_TRUE(scenes.StartAt("B"));
  ASSERT_TRUE(scenes.StartAt("A"));
  scenes.LoadScene("B");
  world.Tick(kFrame);
  EXPECT_EQ(built, 1);
  EXPECT_NE(world.Find("Ads"), nullptr);
  EXPECT_EQ(world.GetSystem<SceneManager>(), &scenes);
}

TEST_F(SceneTest, ObjectsMadeWhileLoadingBelongToTheRunningScene) {
  // A behaviour of the old scene that keeps making objects during the load must not leak
  // them into the new scene (or have them wait for its wake-up).
  class Spawner : public Behaviour {
   public:
    // Adds a new object on each update, so some are made while B is partly built.
    void Update() override { world().CreateObject("Spark"); }
  };
  scenes.RegisterScene("A", [](World& w) { w.CreateObject("Gun")->AddComponent<Spawner>(); });
  scenes.RegisterScene("B", std::vector<SceneManager::Step>{Make("B1"), Make("B2")});
  ASSERT_TRUE(scenes.StartAt("A"));
  // Taken before the load, because the active scene will have changed by the end.
  const int oldScene = world.activeScene();
  scenes.LoadSceneAsync("B");
  world.Tick(kFrame);
  GameObject* spark = world.Find("Spark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->sceneId(), oldScene);
  // The building state covers only the steps themselves. If it lasted between ticks, the spawner's
  // objects would be assigned to B.
  EXPECT_FALSE(world.building());
  for (int i = 0; i < 3; ++i) world.Tick(kFrame);
  EXPECT_EQ(scenes.activeSceneName(), "B");
  // The sparks go with the old scene, and so does the object that made them.
  EXPECT_EQ(world.Find("Spark"), nullptr);
}

}  // namespace
}  // namespace furrow
