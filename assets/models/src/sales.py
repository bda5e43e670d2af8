# The shop side and the stations: a money bill, the sales desk with its till, the sell
# zone's mat, the money area's mat, a pay spot, a station's round pad and its console,
# and the signs on the consoles that tell the stations apart (grinder, lift, car,
# workers, upgrades). Pads and mats take the colour the game gives them ("Paint").
# Made in the game's local frame, turned into Blender's axes by G() and S().
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402

kit.CHILDREN_AT = "world"

G = kit.game_point
S = kit.game_size


def bill():
    kit.reset()
    note = kit.box("Bill", S(0.5, 0.05, 0.26), G(0, 0, 0), "money", bevel=0)
    kit.join(note, [kit.box("Band", S(0.12, 0.055, 0.27), G(0, 0, 0), "white", note, bevel=0),
                    kit.cylinder("Mark", 0.06, 0.056, G(0.15, 0, 0), "green", note, axis="Z", sides=6, bevel=0, smooth=False)])
    kit.export("bill")


def bill_stack():
    """Bundles of bills stacked 0.5 m high on a 0.6 x 0.35 m footprint, each with its band."""
    kit.reset()
    bottom = kit.box("BillStack", S(0.6, 0.1, 0.35), G(0, 0.05, 0), "money", bevel=0)
    bundles = []
    for i in range(1, 5):
        b = kit.box("Bundle", S(0.6, 0.1, 0.35), G(0.02 * (i % 2) - 0.01, 0.05 + 0.1 * i, 0.015 * (i % 3) - 0.015), "money", bottom, bevel=0)
        b.rotation_euler = (0, 0, 0.04 * (i % 3) - 0.04)
        bundles.append(b)
    bundles += [kit.box("Band", S(0.1, 0.5, 0.36), G(0, 0.25, 0), "white", bottom, bevel=0)]
    kit.join(bottom, bundles)
    kit.export("bill_stack")


def sell_desk():
    kit.reset()
    desk = kit.box("SellDesk", S(1.2, 0.9, 0.7), G(0, 0.45, 0), "wood", bevel=0.05)
    kit.join(desk, [
        kit.box("Top", S(1.3, 0.08, 0.8), G(0, 0.94, 0), "white", desk, bevel=0.03),
        kit.box("Till", S(0.4, 0.26, 0.34), G(0.25, 1.11, 0), "steel_dark", desk, bevel=0.04),
        kit.box("TillScreen", S(0.3, 0.14, 0.03), G(0.25, 1.2, 0.16), "teal", desk, bevel=0),
        kit.box("Front", S(1.0, 0.5, 0.03), G(0, 0.45, 0.36), "orange", desk, bevel=0.02),
    ])
    kit.export("sell_desk", occlusion="floor")


def mat(name, size, border, paint):
    """A floor mat of `size` (x, z) with a border stripe around a painted middle."""
    kit.reset()
    w, d = size
    base = kit.box(name, S(w, 0.04, d), G(0, 0.02, 0), border, bevel=0.02)
    parts = [kit.box("Middle", S(w - 0.3, 0.045, d - 0.3), G(0, 0.025, 0), paint, base, bevel=0)]
    for i in range(int(w / 0.5)):
        x = -w / 2 + 0.25 + i * 0.5
        for z in (-d / 2 + 0.075, d / 2 - 0.075):
            s = kit.box("Chevron", S(0.2, 0.046, 0.1), G(x, 0.025, z), "iron", base, bevel=0)
            s.rotation_euler = (0, 0, 0.6)
            parts.append(s)
    kit.join(base, parts)
    return base


def pay_spot():
    kit.reset()
    size = 1.8
    base = kit.box("PaySpot", S(size, 0.05, size), G(0, 0.025, 0), "white", bevel=0.04)
    parts = [kit.box("Inner", S(size - 0.2, 0.055, size - 0.2), G(0, 0.028, 0), "PaintSpot", base, bevel=0.03),
             kit.cylinder("Coin", 0.38, 0.06, G(0, 0.04, 0), "yellow", base, sides=12, bevel=0),
             kit.cylinder("CoinMark", 0.2, 0.065, G(0, 0.045, 0), "orange", base, sides=12, bevel=0)]
    kit.join(base, parts)
    kit.export("pay_spot")


def station_pad():
    kit.reset()
    pad = kit.cylinder("StationPad", 1.2, 0.05, G(0, 0.025, 0), "white", sides=16, bevel=0.01)
    kit.join(pad, [kit.cylinder("Inner", 1.05, 0.055, G(0, 0.028, 0), "PaintPad", pad, sides=16, bevel=0)])
    kit.export("station_pad")


def station_console():
    kit.reset()
    body = kit.box("StationConsole", S(0.6, 1.0, 0.6), G(0, 0.5, 0), "steel_dark")
    kit.join(body, [kit.box("Screen", S(0.46, 0.3, 0.03), G(0, 0.72, 0.3), "teal", body, bevel=0.01),
                    kit.box("Top", S(0.66, 0.06, 0.66), G(0, 1.0, 0), "PaintTrim", body, bevel=0.02),
                    kit.box("Button", S(0.1, 0.06, 0.06), G(-0.12, 0.45, 0.3), "red", body, bevel=0),
                    kit.box("Button2", S(0.1, 0.06, 0.06), G(0.12, 0.45, 0.3), "green", body, bevel=0)])
    kit.export("station_console", occlusion="floor")


def sign(name, build):
    """A sign about 0.5 m across, centred on its origin, in the station's colour."""
    kit.reset()
    build()
    kit.export(name)


def grinder_sign():
    gear = kit.cylinder("SignGrinder", 0.2, 0.12, G(0, 0, 0), "PaintSign", axis="Y", sides=10, bevel=0.01)
    teeth = []
    for i in range(8):
        a = i * math.pi / 4
        t = kit.box("Tooth", S(0.1, 0.1, 0.12), G(0.24 * math.cos(a), 0.24 * math.sin(a), 0), "PaintSign", gear, bevel=0)
        t.rotation_euler = (0, -a, 0)
        teeth.append(t)
    teeth.append(kit.cylinder("Hub", 0.08, 0.14, G(0, 0, 0), "white", gear, axis="Y", sides=8, bevel=0))
    kit.join(gear, teeth)


def lift_sign():
    box = kit.box("SignLift", S(0.3, 0.3, 0.3), G(0, -0.08, 0), "cardboard", bevel=0.02)
    arrow = kit.cylinder("Arrow", 0.16, 0.16, G(0, 0.2, 0), "PaintSign", sides=4, bevel=0, radius_top=0.0, smooth=False)
    kit.join(box, [arrow, kit.box("Stem", S(0.1, 0.12, 0.1), G(0, 0.1, 0), "PaintSign", box, bevel=0)])


def car_sign():
    body = kit.box("SignCar", S(0.5, 0.14, 0.24), G(0, -0.05, 0), "PaintSign", bevel=0.04)
    parts = [kit.box("Cab", S(0.26, 0.12, 0.22), G(-0.02, 0.07, 0), "PaintSign", body, bevel=0.04),
             kit.box("Glass", S(0.27, 0.07, 0.225), G(-0.02, 0.075, 0), "glass", body, bevel=0)]
    for x in (-0.15, 0.15):
        for z in (-0.12, 0.12):
            parts.append(kit.cylinder("Wheel", 0.07, 0.05, G(x, -0.12, z), "rubber", body, axis="Y", sides=8, bevel=0))
    kit.join(body, parts)


def workers_sign():
    hat = kit.dome("SignWorkers", 0.24, G(0, -0.08, 0), "PaintSign", height=0.22)
    kit.join(hat, [kit.cylinder("Brim", 0.3, 0.04, G(0, -0.08, 0), "PaintSign", hat, sides=12, bevel=0),
                   kit.box("Ridge", S(0.06, 0.05, 0.4), G(0, 0.13, 0), "white", hat, bevel=0)])


def upgrades_sign():
    head = kit.cylinder("SignUpgrades", 0.25, 0.22, G(0, 0.1, 0), "PaintSign", sides=4, bevel=0, radius_top=0.0, smooth=False)
    kit.join(head, [kit.box("Shaft", S(0.16, 0.26, 0.16), G(0, -0.13, 0), "PaintSign", head, bevel=0.02)])


bill()
bill_stack()
sell_desk()
kit.reset()
mat("SellZone", (3, 3), "yellow", "PaintZone")
kit.export("sell_zone")
kit.reset()
mat("MoneyMat", (3.2, 2.6), "green", "PaintZone")
kit.export("money_mat")
pay_spot()
station_pad()
station_console()
sign("sign_grinder", grinder_sign)
sign("sign_lift", lift_sign)
sign("sign_car", car_sign)
sign("sign_workers", workers_sign)
sign("sign_upgrades", upgrades_sign)
