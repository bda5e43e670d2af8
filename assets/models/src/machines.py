# The line's machines after the grinder: the car machine (a portal frame the cars are
# built in, its hatch and its two welding arms), the box lift (pad, posts, a conveyor up
# into the machine, and the "Platform" at the conveyor's foot that the game raises to
# meet each box), a roller conveyor segment for the box outputs, and the junk bin with
# the chute that drops the scrap in.
#
# Each is made in the game's own local frame of the object it dresses: G() and S() turn
# the game's points and sizes into Blender's axes.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402

kit.CHILDREN_AT = "world"

G = kit.game_point
S = kit.game_size


def car_machine():
    kit.reset()
    frame = kit.box("CarMachine", S(3.9, 0.25, 5.9), G(0, 3.3, 0), "PaintFrame", bevel=0.08)
    parts = []
    for side in (-1, 1):
        parts.append(kit.box("Wall", S(0.3, 3.2, 5.6), G(1.8 * side, 1.6, 0), "PaintFrame", frame, bevel=0.06))
        parts.append(kit.box("WallPanel", S(0.05, 1.6, 3.6), G(1.96 * side, 1.7, 0), "steel", frame, bevel=0.02))
        for z in (-2.7, 2.7):
            parts.append(kit.box("Post", S(0.42, 3.4, 0.42), G(1.8 * side, 1.7, z), "iron", frame))
        parts.append(kit.box("Rail", S(0.2, 0.2, 5.4), G(1.3 * side, 3.05, 0), "steel_dark", frame, bevel=0.03))
        parts.append(kit.dome("Beacon", 0.16, G(1.8 * side, 3.42, 2.7), "orange", frame, height=0.2, sides=8, rings=2))
    parts.append(kit.box("BackWall", S(3.6, 1.2, 0.3), G(0, 0.6, -2.8), "PaintFrame", frame))
    parts.append(kit.box("Floor", S(3.4, 0.06, 5.6), G(0, 0.03, 0), "iron", frame, bevel=0.02))
    for i in range(5):
        parts.append(kit.box("Hazard", S(0.34, 0.02, 0.2), G(-1.2 + i * 0.6, 0.065, 2.6), "yellow", frame, bevel=0))
    parts.append(kit.box("Sign", S(1.6, 0.4, 0.06), G(0, 3.3, 2.97), "white", frame, bevel=0.02))
    kit.join(frame, parts)
    kit.export("car_machine", occlusion="floor")


def machine_hatch():
    kit.reset()
    door = kit.box("Hatch", S(3.3, 3.1, 0.15), G(0, 0, 0), "yellow", bevel=0.04)
    slats = [kit.box("Slat", S(3.2, 0.05, 0.05), G(0, -1.3 + i * 0.45, 0.08), "orange", door, bevel=0) for i in range(7)]
    kit.join(door, slats)
    kit.export("machine_hatch")


def machine_arm():
    kit.reset()
    arm = kit.cylinder("MachineArm", 0.09, 0.6, G(0, 0, 0), "steel", sides=8, bevel=0.01)
    tip = [kit.box("Joint", S(0.26, 0.2, 0.26), G(0, 0.3, 0), "iron", arm, bevel=0.04),
           kit.cylinder("Torch", 0.05, 0.22, G(0, -0.38, 0), "steel_dark", arm, sides=6, bevel=0, radius_top=0.08),
           kit.box("Hose", S(0.05, 0.5, 0.05), G(0.12, 0, 0), "red", arm, bevel=0)]
    kit.join(arm, tip)
    kit.export("machine_arm")


def box_lift():
    kit.reset()
    pad = kit.box("BoxLift", S(3, 0.12, 3), G(0, 0.06, 0), "PaintPad", bevel=0.04)
    parts = [kit.box("Edge", S(3.1, 0.05, 0.12), G(0, 0.13, z), "yellow", pad, bevel=0) for z in (-1.5, 1.5)]
    for x in (-1.45, 1.45):
        parts.append(kit.box("Post", S(0.16, 2.2, 0.16), G(x, 1.1, -1.45), "iron", pad, bevel=0.03))
    parts.append(kit.box("Beam", S(3.1, 0.16, 0.16), G(0, 2.2, -1.45), "iron", pad, bevel=0.03))
    parts.append(kit.box("Motor", S(0.5, 0.4, 0.4), G(0, 2.0, -1.45), "PaintPad", pad))
    # The conveyor up into the machine, along the box path (see the lift's "Conveyor").
    belt = kit.box("Belt", S(2.4, 0.1, 0.66), G(2.7, 1.65, 0), "rubber", pad, bevel=0.02)
    belt.rotation_euler = (0, 0.628, 0)
    rails = []
    for z in (-0.36, 0.36):
        r = kit.box("BeltRail", S(2.5, 0.16, 0.06), G(2.7, 1.68, z), "steel", pad, bevel=0.01)
        r.rotation_euler = (0, 0.628, 0)
        rails.append(r)
    for x in (1.9, 3.5):
        rails.append(kit.box("Leg", S(0.1, 1.2 + (x - 1.9) * 0.6, 0.1), G(x, (1.2 + (x - 1.9) * 0.6) / 2, 0.36), "iron", pad, bevel=0))
    kit.join(pad, parts + [belt] + rails)
    # At rest level with the pad, its ram sunk into the floor; raised 0.87 m it meets the
    # conveyor's foot.
    platform = kit.empty("Platform", G(1.6, 0.13, 0), pad)
    plate = kit.box("LiftPlate", S(0.7, 0.06, 0.7), G(1.6, 0.1, 0), "yellow", platform)
    kit.join(plate, [kit.box("PlateEdge", S(0.72, 0.03, 0.08), G(1.6, 0.12, z), "iron", platform) for z in (-0.33, 0.33)] +
             [kit.cylinder("Ram", 0.08, 0.9, G(1.6, -0.38, 0), "steel", platform, sides=6, smooth=False, capped=False)])
    kit.export("box_lift", occlusion="floor")


def conveyor():
    """One metre of roller bed, 2.4 m wide; the rollers ("Roller0".."Roller3") turn."""
    kit.reset()
    bed = kit.box("Conveyor", S(2.4, 0.16, 1.0), G(0, 0.08, 0), "steel_dark")
    sides = [kit.box("Side", S(0.08, 0.16, 1.0), G(1.2 * s, 0.22, 0), "yellow", bed) for s in (-1, 1)]
    kit.join(bed, sides)
    for i in range(4):
        at = G(0, 0.2, -0.375 + i * 0.25)
        roller = kit.empty("Roller%d" % i, at, bed)
        # Open tubes: their ends are hidden in the side rails.
        kit.cylinder("RollerTube", 0.055, 2.3, at, "steel", roller, axis="X", sides=6, smooth=False, capped=False)
    kit.export("conveyor", moving=("RollerTube",), occlusion="floor")


def junk_bin():
    kit.reset()
    floor = kit.box("JunkBin", S(3.0, 0.2, 3.0), G(0, -0.1, 0), "rust", bevel=0.03)
    walls = [
        kit.box("WallL", S(0.2, 0.6, 3.0), G(-1.4, 0.3, 0), "PaintBin", floor, bevel=0.04),
        kit.box("WallR", S(0.2, 0.6, 3.0), G(1.4, 0.3, 0), "PaintBin", floor, bevel=0.04),
        kit.box("WallB", S(3.0, 0.6, 0.2), G(0, 0.3, -1.4), "PaintBin", floor, bevel=0.04),
        kit.box("WallF", S(3.0, 0.6, 0.2), G(0, 0.3, 1.4), "PaintBin", floor, bevel=0.04),
    ]
    for x in (-1.4, 1.4):
        for z in (-1.4, 1.4):
            walls.append(kit.box("Corner", S(0.28, 0.7, 0.28), G(x, 0.35, z), "iron", floor, bevel=0.03))
    walls.append(kit.box("Stripe", S(1.6, 0.12, 0.03), G(0, 0.35, 1.52), "yellow", floor, bevel=0))
    # The chute over the bin's corner where the scrap rides in.
    walls.append(kit.box("Chute", S(0.8, 0.4, 0.8), G(-2.6, 2.1, 1.2), "steel_dark", floor, bevel=0.04))
    # Short: a tall pipe and gantry here hid the player working the pile.
    walls.append(kit.cylinder("ChutePipe", 0.28, 0.6, G(-2.6, 2.6, 1.2), "steel", floor, sides=8, bevel=0))
    kit.join(floor, walls)
    kit.export("junk_bin", occlusion="floor")


car_machine()
machine_hatch()
machine_arm()
box_lift()
conveyor()
junk_bin()
