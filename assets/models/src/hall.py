# The halls and the yard round them: a floor tile (4 m square), a painted
# lane stripe (1 m long, stretched along a walkway), a wall panel (4 m wide, 4 m tall,
# stood side by side), the second hall's roll-up door, the yard's ground, a fence
# segment, a scrap heap and a stack of tyres. Tiles, stripes and panels take the colour
# the game gives them. Made in the game's axes, turned by G() and S().
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import bpy  # noqa: E402
import kit  # noqa: E402

kit.CHILDREN_AT = "world"
G = kit.game_point
S = kit.game_size

TILE = 4.0
WALL_HEIGHT = 4.0
WALL = 0.4


def floor_tile():
    """Just the tile's top: the floor covers most of the screen, and a software renderer
    pays for every layer of it. The game lays them in two tones."""
    kit.reset()
    mesh = bpy.data.meshes.new("FloorTile")
    h = TILE / 2
    mesh.from_pydata([(-h, -h, 0), (h, -h, 0), (h, h, 0), (-h, h, 0)], [], [(0, 1, 2, 3)])
    obj = bpy.data.objects.new("FloorTile", mesh)
    bpy.context.scene.collection.objects.link(obj)
    mesh.materials.append(kit.material("PaintTile"))
    kit.export("floor_tile")


def lane():
    kit.reset()
    kit.box("Lane", S(1.0, 0.01, 0.16), G(0, 0.012, 0), "PaintLane", bevel=0)
    kit.export("lane")


def wall_panel():
    kit.reset()
    w = TILE
    panel = kit.box("WallPanel", S(w, WALL_HEIGHT - 0.6, WALL), G(0, (WALL_HEIGHT - 0.6) / 2 + 0.6, 0), "PaintWall", bevel=0)
    parts = [kit.box("Base", S(w, 0.6, WALL + 0.06), G(0, 0.3, 0), "wall_trim", panel, bevel=0),
             kit.box("Cap", S(w, 0.12, WALL + 0.1), G(0, WALL_HEIGHT - 0.06, 0), "steel", panel, bevel=0)]
    parts.append(kit.box("Post", S(0.3, WALL_HEIGHT + 0.1, WALL + 0.1), G(w / 2 - 0.15, (WALL_HEIGHT + 0.1) / 2, 0), "steel_dark", panel))
    # The window: a pane on each face of the wall.
    for side in (-1, 1):
        parts.append(kit.pane("Window", w * 0.55, 0.7, G(-0.1, WALL_HEIGHT - 1.0, side * (WALL / 2 + 0.01)), "glass", panel, facing=-side))
    kit.join(panel, parts)
    kit.export("wall_panel", occlusion="floor")


def hall_door():
    kit.reset()
    width = 3.9
    door = kit.box("HallDoor", S(width, WALL_HEIGHT, 0.25), G(0, 0, 0), "orange", bevel=0.03)
    slats = [kit.box("Slat", S(width - 0.1, 0.06, 0.3), G(0, -WALL_HEIGHT / 2 + 0.3 + i * 0.5, 0), "yellow", door, bevel=0)
             for i in range(8)]
    slats.append(kit.box("Handle", S(0.6, 0.1, 0.34), G(0, -WALL_HEIGHT / 2 + 0.5, 0), "iron", door, bevel=0))
    kit.join(door, slats)
    kit.export("hall_door")


def ground():
    """Plain dusty ground, 10 m square; the game stretches it round the hall."""
    kit.reset()
    kit.box("Ground", S(10.0, 0.02, 10.0), G(0, -0.01, 0), "dirt", bevel=0)
    kit.export("ground")


def fence():
    kit.reset()
    length = 4.0
    rail = kit.box("Fence", S(length, 0.08, 0.08), G(0, 1.1, 0), "steel", bevel=0)
    parts = [kit.box("RailLow", S(length, 0.08, 0.08), G(0, 0.45, 0), "steel", rail, bevel=0)]
    parts += [kit.box("Post", S(0.12, 1.3, 0.12), G(x, 0.65, 0), "iron", rail, bevel=0) for x in (-length / 2 + 0.06, 0)]
    parts += [kit.box("Mesh", S(length, 0.9, 0.02), G(0, 0.75, 0), "steel_dark", rail, bevel=0)]
    parts += [kit.box("Stripe", S(0.6, 0.12, 0.03), G(x, 1.1, 0.05), "yellow", rail, bevel=0) for x in (-1.0, 1.0)]
    kit.join(rail, parts)
    kit.export("fence", occlusion="floor")


def scrap_heap():
    kit.reset()
    rng = random.Random(7)
    base = kit.cylinder("ScrapHeap", 2.2, 0.9, G(0, 0.45, 0), "rust", sides=7, bevel=0, radius_top=1.1, smooth=False)
    junk = []
    colours = ["steel", "rust", "iron", "red", "blue", "steel_dark", "yellow"]
    for i in range(16):
        a = rng.uniform(0, 2 * math.pi)
        r = rng.uniform(0.2, 1.8)
        size = (rng.uniform(0.3, 0.9), rng.uniform(0.1, 0.4), rng.uniform(0.3, 0.8))
        y = 0.9 - r * 0.35 + size[1] / 2
        j = kit.box("Junk", S(*size), G(r * math.cos(a), y, r * math.sin(a)), rng.choice(colours), base, bevel=0)
        j.rotation_euler = (rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5), rng.uniform(0, math.pi))
        junk.append(j)
    for i in range(3):
        a = rng.uniform(0, 2 * math.pi)
        t = kit.cylinder("Tyre", 0.35, 0.2, G(1.2 * math.cos(a), 0.6, 1.2 * math.sin(a)), "rubber", base, sides=8, bevel=0, smooth=False)
        t.rotation_euler = (rng.uniform(0.8, 1.4), 0, rng.uniform(0, math.pi))
        junk.append(t)
    kit.join(base, junk)
    kit.export("scrap_heap", occlusion="floor")


def tyre_stack():
    kit.reset()
    bottom = kit.cylinder("TyreStack", 0.4, 0.22, G(0, 0.11, 0), "rubber", sides=10, bevel=0.03)
    tyres = []
    for i in range(1, 4):
        t = kit.cylinder("Tyre", 0.4, 0.22, G(0.03 * (i % 2), 0.11 + i * 0.23, 0.02 * i), "rubber", bottom, sides=10, bevel=0.03)
        t.rotation_euler = (0, 0, 0.3 * i)
        tyres.append(t)
    tyres.append(kit.cylinder("Hub", 0.2, 0.92, G(0, 0.46, 0), "steel_dark", bottom, sides=8, bevel=0))
    kit.join(bottom, tyres)
    kit.export("tyre_stack", occlusion="floor")


floor_tile()
lane()
wall_panel()
hall_door()
ground()
fence()
scrap_heap()
tyre_stack()
