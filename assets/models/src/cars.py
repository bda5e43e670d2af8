# Every car kind, each its own silhouette: the cheap rusty hatchback, the city coupe, the
# tall family van and the low sports car (dearer kinds get more chrome and lights).
# Nodes the game uses: "Chassis" (frame, bumpers and wheels in one mesh; keeps its own
# colours; the sports car's wheels are parts of their own under it, "Wheel0" to "Wheel3",
# front left and right first, for the car demo to steer and spin) and "Shell" (the body the machine builds up from the floor: its "Paint" takes
# the kind's colour, windows and lights keep theirs).
# Origin on the floor under the car's middle, front towards -y.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402

KINDS = {
    # length, width, body height, cabin (length, height, offset back), wheel radius, ride, extras
    "car_rust_hatch": dict(length=3.4, width=1.7, body=0.55, cabin=(1.7, 0.55, 0.35), wheel=0.33, ride=0.2, trim="rust",
                           spoiler=False, roofbox=False, chrome=False),
    "car_city_coupe": dict(length=3.7, width=1.75, body=0.5, cabin=(1.6, 0.5, 0.15), wheel=0.34, ride=0.18, trim="steel",
                           spoiler=False, roofbox=False, chrome=True),
    "car_family_van": dict(length=3.9, width=1.85, body=0.7, cabin=(2.7, 0.75, 0.5), wheel=0.36, ride=0.22, trim="steel_dark",
                           spoiler=False, roofbox=True, chrome=True),
    "car_sport_gt": dict(length=3.9, width=1.85, body=0.42, cabin=(1.4, 0.38, 0.25), wheel=0.36, ride=0.12, trim="iron",
                         spoiler=True, roofbox=False, chrome=True, loose_wheels=True),
}


def car(name, length, width, body, cabin, wheel, ride, trim, spoiler, roofbox, chrome, loose_wheels=False):
    kit.reset()
    axle = length / 2 - wheel - 0.25
    floor = ride + 0.08
    chassis = kit.box("Chassis", (width * 0.9, length * 0.92, 0.16), (0, 0, floor), "iron", bevel=0.04)
    bumper = "steel" if chrome else trim
    bits = [
        kit.box("BumperFront", (width * 0.96, 0.16, 0.16), (0, -length / 2 + 0.06, 0.08), bumper, chassis),
        kit.box("BumperBack", (width * 0.96, 0.16, 0.16), (0, length / 2 - 0.06, 0.08), bumper, chassis),
    ]
    wheels = []
    for i in range(4):
        x = (width / 2 - 0.1) * (1 if i % 2 else -1)
        y = -axle if i < 2 else axle
        wheels.append(kit.wheel("Wheel%d" % i, wheel, 0.24, (x, y, wheel - floor), chassis))
    kit.join(chassis, bits if loose_wheels else bits + wheels)

    base = ride + 0.16
    shell = kit.box("Shell", (width * 0.9, length, body), (0, 0, base + body / 2), "PaintBody", bevel=0.14, segments=1)
    # The shell's parts below are placed from the shell's middle.
    base = -body / 2
    cl, ch, back = cabin
    top = base + body
    parts = [
        kit.box("Cabin", (width * 0.86, cl, ch), (0, back, top + ch / 2 - 0.02), "PaintBody", shell, bevel=0.12, segments=1),
        kit.box("Windscreen", (width * 0.74, 0.05, ch * 0.7), (0, back - cl / 2 - 0.005, top + ch * 0.48), "glass", shell, bevel=0.02),
        kit.box("RearWindow", (width * 0.7, 0.05, ch * 0.6), (0, back + cl / 2 + 0.005, top + ch * 0.48), "glass", shell, bevel=0.02),
        kit.box("SideWindows", (width * 0.87, cl * 0.8, ch * 0.62), (0, back, top + ch * 0.5), "glass", shell, bevel=0.02),
    ]
    for side in (-1, 1):
        parts.append(kit.box("Headlight", (0.3, 0.05, 0.12), (side * width * 0.32, -length / 2 - 0.005, top - 0.16), "light", shell, bevel=0.02))
        parts.append(kit.box("Taillight", (0.26, 0.05, 0.1), (side * width * 0.34, length / 2 + 0.005, top - 0.14), "tail", shell, bevel=0.02))
    parts.append(kit.box("Grille", (width * 0.34, 0.05, 0.12), (0, -length / 2 - 0.005, top - 0.2), "steel" if chrome else "iron", shell, bevel=0.01))
    if spoiler:
        parts.append(kit.box("Spoiler", (width * 0.9, 0.3, 0.05), (0, length / 2 - 0.2, top + 0.28), "iron", shell, bevel=0.02))
        for side in (-1, 1):
            parts.append(kit.box("SpoilerPost", (0.06, 0.1, 0.26), (side * width * 0.32, length / 2 - 0.2, top + 0.14), "iron", shell, bevel=0))
        parts.append(kit.box("Stripe", (0.3, length * 0.6, 0.02), (0, -length * 0.18, top + 0.005), "white", shell, bevel=0))
    if roofbox:
        parts.append(kit.box("RoofRack", (width * 0.7, cl * 0.7, 0.16), (0, back, top + ch + 0.06), "steel_dark", shell, bevel=0.04))
    if name == "car_rust_hatch":
        parts.append(kit.box("RustPatch", (0.05, 0.6, 0.25), (width / 2 + 0.005, 0.5, base + body * 0.45), "rust", shell, bevel=0))
        parts.append(kit.box("OddDoor", (0.05, 0.8, body * 0.7), (-width / 2 - 0.005, -0.1, base + body * 0.55), "steel", shell, bevel=0))
    kit.join(shell, parts)
    # Wheels that turn keep no baked shade: it would turn with them.
    kit.export(name, moving=tuple(w.name for w in wheels) if loose_wheels else (), occlusion="floor")


for kind, shape in KINDS.items():
    car(kind, **shape)
