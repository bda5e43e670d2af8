# The walking figures: the worker (hard hat, vest; the player is a worker in another
# vest colour) and two customers (bare-headed with short hair, or in a cap with longer
# hair). Origin at the feet, facing -y.
# Parts the game moves: "ArmL", "ArmR" (pivots at the shoulders), "LegL", "LegR" (at the hips).
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402

HIP = 0.82          # height of the hip pivots
LEG = (0.2, 0.24, 0.8)
TORSO = (0.56, 0.34, 0.62)
SHOULDER = 1.36
ARM = (0.16, 0.18, 0.6)
HEAD = 0.36


def figure(name, hat, cap=False):
    kit.reset()
    torso = kit.box("Figure", TORSO, (0, 0, HIP + TORSO[2] / 2 - 0.02), "PaintShirt", bevel=0.08, segments=1)
    trim = [kit.box("Belt", (TORSO[0] + 0.02, TORSO[1] + 0.02, 0.08), (0, 0, -TORSO[2] / 2 + 0.06), "iron", torso, bevel=0)]
    head = kit.box("Head", (HEAD * 0.86, HEAD * 0.82, HEAD), (0, 0, TORSO[2] / 2 + HEAD / 2 + 0.04), "skin", torso, bevel=0.08, segments=1)
    face = [kit.box("Nose", (0.06, 0.05, 0.07), (0, -HEAD * 0.43, -0.02), "skin", head, bevel=0, segments=1)]
    for side in (-1, 1):
        face.append(kit.pane("Eye" + ("L" if side > 0 else "R"), 0.05, 0.06, (0.08 * side, -HEAD * 0.41 - 0.006, 0.05), "iron", head))
    if hat:
        face.append(kit.dome("Hat", HEAD * 0.54, (0, 0, HEAD / 2 - 0.02), "yellow", head, height=0.2, sides=10, rings=3))
        face.append(kit.cylinder("Brim", HEAD * 0.6, 0.03, (0, -0.04, HEAD / 2 - 0.02), "yellow", head, sides=10, bevel=0, smooth=False))
        trim.append(kit.box("Stripe", (TORSO[0] * 0.9, 0.02, 0.06), (0, -TORSO[1] / 2 - 0.005, 0.1), "white", torso, bevel=0))
    elif cap:
        face.append(kit.box("Hair", (HEAD * 0.92, HEAD * 0.5, HEAD * 0.7), (0, 0.12, 0.02), "hair", head, bevel=0))
        face.append(kit.box("Cap", (HEAD * 0.92, HEAD * 0.9, 0.1), (0, 0, HEAD / 2 + 0.02), "PaintShirt", head, bevel=0.04, segments=1))
        face.append(kit.box("Peak", (HEAD * 0.7, 0.16, 0.03), (0, -HEAD * 0.5, HEAD / 2 - 0.01), "PaintShirt", head, bevel=0))
    else:
        face.append(kit.box("Hair", (HEAD * 0.9, HEAD * 0.86, 0.14), (0, 0.02, HEAD / 2 - 0.02), "hair", head, bevel=0))
    kit.join(head, face)
    kit.join(torso, trim)
    for side, label in ((1, "L"), (-1, "R")):
        arm = kit.empty("Arm" + label, (side * (TORSO[0] / 2 + ARM[0] / 2), 0, SHOULDER - HIP - TORSO[2] / 2 + 0.02), torso)
        sleeve = kit.box("Sleeve" + label, ARM, (0, 0, -ARM[2] / 2 + 0.04), "PaintShirt", arm, bevel=0)
        kit.join(sleeve, [kit.box("Hand" + label, (0.14, 0.15, 0.12), (0, 0, -ARM[2] + 0.02), "skin", arm, bevel=0)])
        leg = kit.empty("Leg" + label, (side * 0.13, 0, HIP), None)
        trouser = kit.box("Trouser" + label, LEG, (0, 0, -LEG[2] / 2 + 0.06), "denim", leg, bevel=0)
        kit.join(trouser, [kit.box("Boot" + label, (0.22, 0.32, 0.12), (0, -0.04, -HIP + 0.06), "boot", leg, bevel=0)])
    kit.export(name)


figure("worker", hat=True)
figure("customer", hat=False)
figure("customer_cap", hat=False, cap=True)
