# The grinder at each of its levels, each bigger and better built than the last: a
# housing with a hopper on top, two toothed rollers inside ("TeethA" and "TeethB" under
# "Teeth", each turned about its own axle, Blender's x, by the game while it grinds) and a chute on the output side (+x in Blender is
# the game's -x, so the chute, which feeds the box output, points along Blender's -x).
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402

LEVELS = [
    # housing width, height, colour, trim, rivets/lamp extras
    dict(size=2.2, height=1.5, colour="red", trim="steel_dark", lamp=False, stripes=False),
    dict(size=2.35, height=1.6, colour="green", trim="steel_dark", lamp=True, stripes=False),
    dict(size=2.5, height=1.7, colour="blue", trim="steel", lamp=True, stripes=True),
    dict(size=2.65, height=1.8, colour="yellow", trim="steel", lamp=True, stripes=True),
]


def grinder(level, size, height, colour, trim, lamp, stripes):
    kit.reset()
    housing = kit.box("Grinder", (size, size, height), (0, 0, height / 2), colour, bevel=0.1)
    parts = [
        kit.box("Base", (size + 0.2, size + 0.2, 0.16), (0, 0, -height / 2 + 0.08), trim, housing, bevel=0.04),
        kit.cylinder("Hopper", size * 0.5, 0.6, (0, 0, height / 2 + 0.28), trim, housing, sides=4, radius_top=size * 0.72,
                     bevel=0, smooth=False, capped=False),
        kit.box("Chute", (0.7, 0.9, 0.3), (-size / 2 - 0.3, 0, -height / 2 + 0.55), trim, housing, bevel=0.04),
        kit.box("Panel", (size * 0.5, 0.04, height * 0.4), (0, -size / 2 - 0.01, 0), "steel", housing, bevel=0.02),
    ]
    parts[1].rotation_euler = (0, 0, 0.785398)
    if stripes:
        for i in range(4):
            s = kit.box("Hazard%d" % i, (0.16, 0.03, 0.12), (-size * 0.3 + i * size * 0.2, -size / 2 - 0.02, height / 2 - 0.12), "iron",
                        housing, bevel=0)
            parts.append(s)
    if lamp:
        parts.append(kit.dome("Lamp", 0.12, (size * 0.36, -size * 0.36, height / 2), "orange", housing, height=0.14, sides=8, rings=2))
    kit.join(housing, parts)
    # Two rollers turning against each other in the hopper's throat.
    teeth = kit.empty("Teeth", (0, 0, height / 2 + 0.05), housing)
    for side in (-1, 1):
        axle = kit.empty("TeethA" if side < 0 else "TeethB", (0, side * 0.24, 0), teeth)
        roller = kit.cylinder("Roller", 0.2, size * 0.7, (0, 0, 0), "steel_dark", axle, axis="X", sides=8, bevel=0, smooth=False)
        cogs = []
        for k in range(4):
            x = -size * 0.3 + k * size * 0.2
            cogs.append(kit.box("Cog", (0.08, 0.52, 0.1), (x, 0, 0), "steel", axle, bevel=0))
            cogs[-1].rotation_euler = (0.6 * side + k * 0.8, 0, 0)
        kit.join(roller, cogs)
    kit.export("grinder_%d" % level, moving=("Roller",), occlusion="floor")


for i, level in enumerate(LEVELS):
    grinder(i, **level)
