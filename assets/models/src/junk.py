# Loose scrap off the junk piles, a few shapes per kind, each about 0.25 m: metal (a bent
# panel, a pipe with a flange, a crushed can) and paint (a can, a bucket, a tube). The
# "Paint" surfaces take the colour the game gives each piece; origin at the middle.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402


def panel():
    kit.reset()
    a = kit.box("JunkPanel", (0.28, 0.2, 0.04), (0, -0.04, 0), "PaintMetal", bevel=0.01)
    b = kit.box("Bend", (0.28, 0.14, 0.04), (0, 0.08, 0.05), "PaintMetal", a, bevel=0.01)
    b.rotation_euler = (0.7, 0, 0)
    kit.join(a, [b, kit.box("Bolt", (0.04, 0.04, 0.05), (0.09, -0.08, 0.01), "steel_dark", a, bevel=0)])
    kit.export("junk_panel")


def pipe():
    kit.reset()
    p = kit.cylinder("JunkPipe", 0.06, 0.28, (0, 0, 0), "PaintMetal", axis="X", sides=6, bevel=0, capped=False)
    kit.join(p, [kit.cylinder("Flange", 0.1, 0.03, (0.13, 0, 0), "steel_dark", p, axis="X", sides=8, bevel=0),
                 kit.cylinder("Inside", 0.05, 0.27, (0, 0, 0), "iron", p, axis="X", sides=8, bevel=0, capped=False)])
    kit.export("junk_pipe")


def can():
    kit.reset()
    c = kit.cylinder("JunkCan", 0.09, 0.16, (0, 0, 0), "PaintMetal", sides=6, bevel=0, radius_top=0.07, smooth=False)
    c.rotation_euler = (0.3, 0.5, 0)
    kit.join(c, [kit.cylinder("Dent", 0.095, 0.03, (0, 0, 0.02), "steel_dark", c, sides=8, bevel=0)])
    kit.export("junk_can")


def paint_can():
    kit.reset()
    c = kit.cylinder("PaintCan", 0.1, 0.2, (0, 0, 0), "steel", sides=8, bevel=0)
    kit.join(c, [kit.cylinder("Label", 0.103, 0.12, (0, 0, -0.01), "PaintLabel", c, sides=8, bevel=0, capped=False),
                 kit.disc("Drip", 0.06, (0, 0, 0.101), "PaintDrip", c, sides=8)])
    kit.export("paint_can")


def paint_bucket():
    kit.reset()
    b = kit.cylinder("PaintBucket", 0.1, 0.18, (0, 0, 0), "PaintBucket", sides=8, bevel=0, radius_top=0.13)
    handle = kit.box("Handle", (0.27, 0.02, 0.02), (0, 0, 0.13), "steel_dark", b, bevel=0)
    kit.join(b, [handle, kit.cylinder("Rim", 0.135, 0.02, (0, 0, 0.09), "white", b, sides=8, bevel=0, capped=False)])
    kit.export("paint_bucket")


def paint_tube():
    kit.reset()
    t = kit.cylinder("PaintTube", 0.06, 0.24, (0, 0, 0), "PaintTube", axis="X", sides=6, bevel=0, radius_top=0.04)
    kit.join(t, [kit.cylinder("Cap", 0.035, 0.06, (0.14, 0, 0), "white", t, axis="X", sides=6, bevel=0),
                 kit.box("Crimp", (0.03, 0.14, 0.03), (-0.12, 0, 0), "steel", t, bevel=0)])
    kit.export("paint_tube")


panel()
pipe()
can()
paint_can()
paint_bucket()
paint_tube()
