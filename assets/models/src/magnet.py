# The player's magnet: a red horseshoe with steel poles on a short arm, held out in front
# (the arm along -y, the poles facing down). Origin where the hand holds it; 0.54 m wide.
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
import kit  # noqa: E402

WIDTH = 0.54

kit.reset()
body = kit.cylinder("Magnet", WIDTH / 2, 0.14, (0, 0, 0), "red", sides=10)
parts = [
    kit.cylinder("Pole", WIDTH / 2 + 0.01, 0.05, (0, 0, -0.09), "steel", body, sides=10),
    kit.cylinder("Core", WIDTH * 0.22, 0.06, (0, 0, -0.1), "steel_dark", body, sides=10),
    kit.box("Handle", (0.1, 0.35, 0.08), (0, 0.3, 0.02), "iron", body, bevel=0.02),
    kit.box("Stripe", (WIDTH * 0.9, 0.06, 0.02), (0, 0, 0.075), "white", body, bevel=0),
]
kit.join(body, parts)
kit.export("magnet")
