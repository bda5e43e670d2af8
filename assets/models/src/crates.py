# What the grinders make: the cardboard box of metal scrap (0.5 m, taped, a scrap sign)
# and the paint barrel (its "Paint" bands take the barrel's colour), and the carrier a
# figure holds its stack on (a tray with two handles; "Paint" in the load's colour).
# Origin on the floor.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402

BOX = 0.5
BARREL_RADIUS = 0.21
BARREL_HEIGHT = 0.56


def box():
    kit.reset()
    body = kit.box("Box", (BOX, BOX, BOX), (0, 0, BOX / 2), "cardboard", bevel=0.03)
    kit.join(body, [
        kit.box("Tape", (0.12, BOX + 0.01, 0.02), (0, 0, BOX / 2 - 0.005), "cardboard_dark", body, bevel=0),
        kit.box("TapeSide", (0.12, 0.02, 0.18), (0, -BOX / 2 - 0.005, BOX / 2 - 0.09), "cardboard_dark", body, bevel=0),
        kit.box("Sign", (0.2, 0.02, 0.14), (0, -BOX / 2 - 0.006, -0.05), "steel_dark", body, bevel=0),
    ])
    kit.export("box")


def barrel():
    kit.reset()
    body = kit.cylinder("Barrel", BARREL_RADIUS, BARREL_HEIGHT, (0, 0, BARREL_HEIGHT / 2), "PaintBarrel", sides=12, bevel=0.015)
    rims = [kit.cylinder("Rim%d" % i, BARREL_RADIUS + 0.012, 0.035, (0, 0, z), "steel_dark", body, sides=12, bevel=0, capped=False)
            for i, z in enumerate((-BARREL_HEIGHT * 0.2, BARREL_HEIGHT * 0.2))]
    rims.append(kit.cylinder("Lid", BARREL_RADIUS * 0.25, 0.03, (BARREL_RADIUS * 0.45, 0, BARREL_HEIGHT / 2 + 0.01), "steel", body,
                             sides=8, bevel=0))
    rims.append(kit.box("Label", (0.18, 0.02, 0.12), (0, -BARREL_RADIUS - 0.005, 0), "white", body, bevel=0))
    kit.join(body, rims)
    kit.export("barrel")


def carrier():
    """Under a stack of 0.45 m loads: a 0.6 m tray, handles up its sides to the hands."""
    kit.reset()
    tray = kit.box("Carrier", (0.62, 0.6, 0.05), (0, 0, 0.025), "PaintTray")
    parts = [kit.box("Lip", (0.62, 0.04, 0.1), (0, y, 0.05), "PaintTray", tray) for y in (-0.3, 0.3)]
    for x in (-0.33, 0.33):
        parts.append(kit.box("Upright", (0.04, 0.05, 0.62), (x, 0.22, 0.31), "steel_dark", tray))
        parts.append(kit.box("Grip", (0.05, 0.24, 0.05), (x, 0.12, 0.6), "rubber", tray))
    kit.join(tray, parts)
    kit.export("carrier")


box()
barrel()
carrier()
