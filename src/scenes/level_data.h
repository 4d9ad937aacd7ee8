#pragma once
// One level as its data file describes it. The file is checked when loaded (LevelFile), so a
// LevelData that exists is complete: every list has a text and every field has the cells its
// target needs.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "farming/cell_kind.h"
#include "platform/core/math.h"

namespace furrow {

/// A place in the level: position in metres and a heading (yaw) in degrees.
struct Placement {
  Vec3 position;
  float yaw = 0;
};

/// A decoration or landmark drawn by mesh id (tree, barn, fence, road...).
struct PropData {
  std::string mesh;
  Placement at;
  Vec3 scale{1, 1, 1};
};

/// A rectangle of field cells, `cols` along x and `rows` along z from `origin` (the corner).
struct FieldData {
  CellKind cell = CellKind::Tile;  // the cell behaviour, named by its class name in the file
  Vec3 origin;
  int rows = 0;
  int cols = 0;
  float pitch = 1.0f;
  int cellCount() const { return rows * cols; }
  Vec3 centre() const { return origin + Vec3{(cols - 1) * pitch * 0.5f, 0, (rows - 1) * pitch * 0.5f}; }
};

/// One key of the field-introduction fly-over: camera position and the point it looks at.
struct FlyoverKey {
  float time = 0;
  Vec3 position;
  Vec3 lookAt;
};

enum class LevelKind { Field, Transport, Drone };

struct LevelData {
  std::string file;  // where it came from, for messages
  int index = 0;
  LevelKind kind = LevelKind::Field;
  std::string name;
  std::string description;  // the objective typed on the level-selection panel

  // The six instruction lists, in the level script's order.
  std::vector<std::string> StartInstructions, AfterTractorStartInstructions, AfterMachineConnectedInstructions,
      FieldIntroInstructions, FarmingCompleteInstructions, AfterMachineDisconnectedInstructions;

  int MaxSliderValue = 0;

  Placement tractorTrigger;             // the getting-in point beside the vehicle
  Placement connector;                  // the hitching point (shown on getting in in every level)
  std::string machine;                  // machine kind hitched at the connector ("" in transport/drone levels)
  std::optional<Placement> machineAt;   // free-standing machine
  std::optional<FieldData> field;
  std::optional<Placement> fieldEntrance;
  std::optional<Placement> disconnector;
  Placement parking;
  std::optional<Placement> petrolPump;
  std::vector<Placement> directionsTowardsField, directionsTowardsGarage;
  std::vector<PropData> finishedLook;   // shown when the field is finished
  std::vector<PropData> unfinishedLook; // hidden when the field is finished
  std::vector<FlyoverKey> flyover;      // field introduction

  // Transport levels.
  std::optional<Placement> tractorReposition;
  std::optional<Placement> delivery;
  bool Transport_Cow = false, Transport_Milk = false, Transport_Wheat = false;

  // Drone levels.
  std::optional<Placement> suv, staticDrone, droneLaunch;

  std::vector<PropData> props;
};

}  // namespace furrow
