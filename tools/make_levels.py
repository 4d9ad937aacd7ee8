#!/usr/bin/env python3
"""Writes data/levels/level_00.json .. level_24.json, the campaign.

Every level shares the farmyard: the tractor is created at the origin facing +z (the Gameplay
scene's tractorInstantiatePoint), the getting-in point stands on its left, and the parking place
is the same spot, so the way back always ends where the day began. Machines wait in the yard to
the right, fields lie further north and grow from a few dozen cells to over two thousand.

Run from the repository root:  python3 tools/make_levels.py
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "levels")

DRONE = {5, 14, 23}
TRANSPORT = {3: "cow", 9: "milk", 16: "wheat", 20: "milk"}
KINDS = ["Plaining", "Ploughing", "Seeding", "Watering", "Spraying", "Harvesting"]
CELL = {"Plaining": "Tile_Trigger", "Ploughing": "Plowing_Trigger", "Seeding": "Seeding_BushScript",
        "Watering": "Watering_BushScript", "Spraying": "Watering_BushScript",
        "Harvesting": "Harvesting_BushScript"}
# Field sizes (cols x rows) of the eighteen field levels, in play order.
FIELDS = [(6, 6), (8, 6), (8, 8), (10, 8), (12, 10), (14, 10), (16, 12), (18, 14), (20, 16), (22, 18),
          (25, 20), (28, 22), (30, 25), (34, 28), (38, 32), (42, 36), (48, 42), (52, 42)]
MACHINE_NAME = {"Plaining": "leveller", "Ploughing": "plough", "Seeding": "seeder", "Watering": "water tank",
                "Spraying": "sprayer", "Harvesting": "harvester"}
WORK = {"Plaining": "level the rough ground tiles", "Ploughing": "plough the earth",
        "Seeding": "sow the seeds", "Watering": "water the young plants",
        "Spraying": "spray the crop against pests", "Harvesting": "cut the ripe wheat"}
NAMES = ["First Furrow", "Morning Rows", "Green Start", "Cow to Market", "Quiet Acre", "Wings over Wheat",
         "Long Lane", "Sunny Slope", "Riverside", "Milk Run", "Windmill Field", "Oak Corner", "Big Sky",
         "Hedge Row", "Drone Patrol", "Stony Ground", "Grain Haul", "Far Meadow", "Golden Mile",
         "Harvest Moon", "Dairy Dash", "Hilltop", "Broad Acres", "Sky Sprayer", "Last Light"]
TRACTOR_TRIGGER = {"position": [-2.3, 0, 0], "yaw": 0}
PARKING = {"position": [0, 0, 0], "yaw": 0}


def r(v):
    return round(v, 2)


def place(x, z, yaw=0.0):
    return {"position": [r(x), 0, r(z)], "yaw": r(yaw)}


def heading(ax, az, bx, bz):
    return math.degrees(math.atan2(bx - ax, bz - az)) % 360


def markers(ax, az, bx, bz, n=3):
    yaw = heading(ax, az, bx, bz)
    return [place(ax + (bx - ax) * (k + 1) / (n + 1), az + (bz - az) * (k + 1) / (n + 1), yaw) for k in range(n)]


def flyover(cx, cz, w, d):
    """Three keys: from high over the field's near corner, across it, to a view back over it."""
    span = max(w, d)
    h = 8 + span * 0.35
    return [
        {"time": 0, "position": [r(cx - w * 0.6), r(h), r(cz - d * 0.8)], "lookAt": [r(cx), 0, r(cz)]},
        {"time": 2.5, "position": [r(cx + w * 0.6), r(h * 0.8), r(cz - d * 0.2)], "lookAt": [r(cx), 0, r(cz)]},
        {"time": 5, "position": [r(cx), r(h * 0.6), r(cz - d * 0.75)], "lookAt": [r(cx), 0, r(cz + d * 0.1)]},
    ]


def scenery(index):
    """Barn, trees and fences around the yard, out of every route."""
    props = [{"mesh": "barn", "position": [-16, 0, -8], "yaw": 90},
             {"mesh": "fence", "position": [-8, 0, -12]}, {"mesh": "fence", "position": [-4, 0, -12]},
             {"mesh": "fence", "position": [0, 0, -12]}, {"mesh": "fence", "position": [4, 0, -12]}]
    for k in range(6):
        side = -1 if k % 2 == 0 else 1
        props.append({"mesh": "tree", "position": [side * (70 + 6 * ((index + k) % 3)), 0, r(-10 + k * 30)],
                      "scale": [1, r(1 + 0.1 * ((index + k) % 4)), 1]})
    return props


def start_texts(name, job, vehicle):
    return [f"Welcome to {name}! Today's job: {job}.",
            f"You start on foot. The green arrow over your head points at your {vehicle}: walk to it.",
            f"Walk with the joystick (or W A S D). In the {vehicle.split()[0]}, press START (or E) for the engine. "
            "Tap Next to go."]


def field_level(index, k, kind):
    cols, rows = FIELDS[k]
    cells = cols * rows
    harvesting = kind == "Harvesting"
    target = max(1, int(cells * 0.85))
    if not harvesting:
        target = min(target, cells - 1)
    # Fields lie north of the yard, alternating left and right, further away as the levels go on.
    fz = 45 + k * 4
    fx = (8 if k % 2 == 0 else -8 - cols) if cols < 30 else -cols / 2
    cx, cz = fx + (cols - 1) / 2, fz + (rows - 1) / 2
    entrance = (cx, fz - 2.5)
    # The machine waits in the yard, hitch facing north, with open ground in front of it.
    mx, mz = (14, 8) if k % 2 == 0 else (-14, 8)
    machine = MACHINE_NAME[kind]
    dis = (fx - 10, fz + rows / 2) if fx > 0 else (fx + cols + 10, fz + rows / 2)
    level = {
        "index": index, "kind": "field", "name": NAMES[index],
        "description": f"Hitch the {machine} and {WORK[kind]} on a field of {cells} cells.",
        "instructions": {
            "StartInstructions": start_texts(NAMES[index], f"{WORK[kind]} with the {machine}", "tractor"),
            "AfterTractorStartInstructions": [
                "The engine is running! Drive with GO and BRAKE (or W and S); BRAKE at a standstill reverses.",
                f"The arrow above the tractor points at the {machine}. Drive past it, then reverse until the "
                "tractor's back touches the yellow marker.",
            ],
            "AfterMachineConnectedInstructions": [
                f"The {machine} is hitched.",
                "Follow the arrow and the road markers to the field. Drive in through the gate.",
            ],
            "FieldIntroInstructions": [
                "This is your field.",
                f"Drive over the cells to {WORK[kind]}. The bar at the top fills as you go: reach {target}.",
                "Work row by row. The work button switches the machine's effect on and off.",
            ],
            "FarmingCompleteInstructions": [
                "Great work, the field is done!",
                f"Drive to the unhitch point the arrow shows and leave the {machine} there.",
            ],
            "AfterMachineDisconnectedInstructions": [
                f"The {machine} is unhitched.",
                "Drive back to the farmyard and park where the arrow points to finish the level.",
            ],
        },
        "MaxSliderValue": target,
        "tractorTrigger": TRACTOR_TRIGGER,
        "connector": place(mx, mz + 2.6),
        "machine": kind,
        "machineAt": place(mx, mz),
        "field": {"cell": CELL[kind], "origin": [r(fx), 0, r(fz)], "rows": rows, "cols": cols, "pitch": 1.0},
        "fieldEntrance": place(*entrance),
        "disconnector": place(*dis),
        "parking": PARKING,
        "directionsTowardsField": markers(0, 12, entrance[0], entrance[1]),
        "directionsTowardsGarage": markers(dis[0], dis[1], 0, 6),
        "finishedLook": [{"mesh": "wheat_sack", "position": [r(fx - 2), 0, r(fz + d)]} for d in (0, 1.2, 2.4)],
        "unfinishedLook": [{"mesh": "cone", "position": [r(fx - 2), 0, r(fz)], "scale": [0.5, 0.8, 0.5]}],
        "flyover": flyover(cx, cz, cols, rows),
        "props": scenery(index),
    }
    # A petrol stop on the way in every third field level, and always in the longest ones.
    if k % 3 == 1 or cells >= 1500:
        level["petrolPump"] = place((mx + entrance[0]) / 2 + 6, (mz + entrance[1]) / 2, 270)
    return level


def transport_level(index, n, cargo):
    # Tractor and trailer start in the yard; the buyer waits further out each time.
    dx, dz = [(30, 80), (-40, 110), (50, 140), (-60, 170)][n]
    load = {"cow": "a cow", "milk": "fresh milk", "wheat": "sacks of wheat"}[cargo]
    buyer = {"cow": "the cattle market", "milk": "the dairy", "wheat": "the mill"}[cargo]
    level = {
        "index": index, "kind": "transport", "name": NAMES[index],
        "description": f"Take {load} to {buyer} on the trailer.",
        "instructions": {
            "StartInstructions": start_texts(NAMES[index], f"take {load} to {buyer}", "tractor and trailer"),
            "AfterTractorStartInstructions": [
                f"The engine is running and the trailer carries {load}.",
                f"Follow the arrow and the road markers to {buyer}. Drive carefully, the trailer is heavy.",
            ],
            "AfterMachineConnectedInstructions": ["The trailer is ready. Follow the arrow."],
            "FieldIntroInstructions": ["Keep following the arrow."],
            "FarmingCompleteInstructions": ["Keep following the arrow."],
            "AfterMachineDisconnectedInstructions": [
                f"Delivered! {buyer[0].upper() + buyer[1:]} thanks you.",
                "Drive back to the farmyard and park where the arrow points to finish the level.",
            ],
        },
        "MaxSliderValue": 1,
        "tractorTrigger": {"position": [-2.3, 0, 6], "yaw": 0},
        "connector": place(dx, dz),
        "parking": PARKING,
        "tractorReposition": place(0, 6),
        "delivery": place(dx, dz),
        "cargo": [cargo],
        "directionsTowardsField": markers(0, 14, dx, dz, 4),
        "directionsTowardsGarage": markers(dx, dz, 0, 6, 4),
        "props": scenery(index) + [{"mesh": "barn", "position": [r(dx + 10), 0, r(dz + 4)], "yaw": 270}],
    }
    if n % 2 == 0:
        level["petrolPump"] = place(dx / 2 + 6, dz / 2, 270)
    return level


def drone_level(index, n):
    cols, rows = [(12, 10), (20, 16), (30, 26)][n]
    cells = cols * rows
    target = int(cells * 0.85)
    fx, fz = -cols / 2, 60 + n * 10
    cx, cz = fx + (cols - 1) / 2, fz + (rows - 1) / 2
    launch = (8, fz - 12)
    # On the straight line from the SUV's spot (5, 0) to the pad, clear of the pad itself.
    ez = launch[1] - 7
    entrance = (5 + (launch[0] - 5) * ez / launch[1], ez, math.degrees(math.atan2(launch[0] - 5, launch[1])))
    return {
        "index": index, "kind": "drone", "name": NAMES[index],
        "description": f"Drive the SUV to the launch pad and spray {cells} plants with the drone.",
        "instructions": {
            "StartInstructions": start_texts(NAMES[index], "spray the crop from the air with the drone", "SUV"),
            "AfterTractorStartInstructions": [
                "The engine is running! The arrow above the SUV points at the drone launch pad.",
                "Follow the arrow and the road markers and drive onto the pad.",
            ],
            "AfterMachineConnectedInstructions": ["Follow the arrow to the launch pad."],
            "FieldIntroInstructions": ["This is the field the drone will spray."],
            "FarmingCompleteInstructions": [
                "Every plant is sprayed, well flown!",
                "Next takes you back to the SUV: drive it to the farmyard and park where the arrow points.",
            ],
            "AfterMachineDisconnectedInstructions": ["Drive back and park where the arrow points."],
        },
        "MaxSliderValue": target,
        "tractorTrigger": {"position": [2.7, 0, 0], "yaw": 0},
        "connector": place(*launch),
        "field": {"cell": "Spraying_BushScript", "origin": [r(fx), 0, r(fz)], "rows": rows, "cols": cols},
        # The SUV never reaches the field; it passes the field's sign on the road to the pad.
        "fieldEntrance": place(*entrance),
        "parking": {"position": [5, 0, 0], "yaw": 0},
        "directionsTowardsField": markers(5, 10, launch[0], launch[1]),
        "directionsTowardsGarage": markers(launch[0], launch[1], 5, 4),
        "finishedLook": [{"mesh": "wheat_sack", "position": [r(fx - 2), 0, r(fz + d)]} for d in (0, 1.2)],
        "flyover": flyover(cx, cz, cols, rows),
        "suv": {"position": [5, 0, 0], "yaw": 0},
        "staticDrone": place(launch[0] + 3, launch[1] + 2),
        "droneLaunch": place(*launch),
        "props": scenery(index),
    }


def main():
    os.makedirs(OUT, exist_ok=True)
    k = 0
    transports = 0
    for index in range(25):
        if index in DRONE:
            level = drone_level(index, sorted(DRONE).index(index))
        elif index in TRANSPORT:
            level = transport_level(index, transports, TRANSPORT[index])
            transports += 1
        else:
            level = field_level(index, k, KINDS[k % len(KINDS)])
            k += 1
        with open(os.path.join(OUT, f"level_{index:02d}.json"), "w") as f:
            json.dump(level, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
