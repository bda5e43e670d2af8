# Small things that point and show: the tutorial's arrow (a shaft over a head pointing
# down, origin at the shaft's middle, the tip 1.2 m below it).
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402

kit.CHILDREN_AT = "world"
G = kit.game_point
S = kit.game_size


def arrow():
    kit.reset()
    shaft = kit.box("Arrow", S(0.34, 1.0, 0.34), G(0, 0, 0), "PaintArrow", bevel=0.08)
    head = kit.cylinder("Head", 0.45, 0.7, G(0, -0.85, 0), "PaintArrow", shaft, sides=4, bevel=0, radius_top=0.0, smooth=False)
    head.rotation_euler = (3.14159265, 0, 0.785398)
    rim = kit.box("Rim", S(0.36, 0.08, 0.36), G(0, -0.46, 0), "white", shaft, bevel=0)
    kit.join(shaft, [head, rim])
    kit.export("arrow")


arrow()
