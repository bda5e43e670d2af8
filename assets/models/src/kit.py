# The shared kit every model script builds from: the palette, bevelled boxes, rounded
# cylinders, wheels, parts hung under parts, the export and a preview render.
#
# Axes: Blender's z is up and a model faces -y (Blender's front view); the exporter turns
# that into glTF's +z forward, which the game reads as its own forward. Sizes are metres.
# Part names are what the game finds: keep a part the game turns (e.g. "Teeth") as its
# own object. A material whose name starts with "Paint" takes the colour the game gives
# the object (a car kind's colour, a worker's shirt); every other keeps its own.
import math
import os
import sys

import bmesh
import bpy
from mathutils import Vector

# Display colours (sRGB hex): a saturated, calm toy-factory palette.
PALETTE = {
    "white": "f2efe9", "paint": "ffffff",
    "steel": "9aa3ad", "steel_dark": "5d6670", "iron": "3b4149", "rubber": "24262b",
    "concrete": "b9bab5", "concrete_dark": "9c9d98", "lane": "f3c623", "lane_white": "ece9e0",
    "wall": "d8d2c4", "wall_trim": "6f8fa6", "roof": "8a98a3",
    "yellow": "f4b41a", "orange": "f07f2b", "red": "d9433a", "green": "4caf5a", "money": "5cb85c",
    "blue": "3d7fd9", "teal": "2bb3a6", "purple": "8e5bc2", "pink": "e86aa6",
    "glass": "27384a", "light": "fff2b0", "tail": "c42b2b",
    "skin": "f0c29a", "hair": "4a3428", "denim": "3a5a8c", "boot": "3b2f28",
    "wood": "b98a55", "cardboard": "c99a5b", "cardboard_dark": "a97c45",
    "rust": "9a5b3a", "dirt": "7a6a55", "dirt_dark": "6a5c4a",
}


def game_point(x, y, z):
    """A point given in the game's axes (x, y up, z forward) in Blender's: (-x, -z, y)."""
    return (-x, -z, y)


def game_size(x, y, z):
    """A size given in the game's axes in Blender's."""
    return (x, z, y)


def linear(hex_colour):
    """The linear value of a display colour, as a material stores it."""
    out = []
    for i in (0, 2, 4):
        c = int(hex_colour[i:i + 2], 16) / 255.0
        out.append(c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4)
    return out


# Where a part's `at` is measured from when it hangs under a parent: the parent's origin
# ("parent", the default: a limb from its shoulder) or the model's ("world": a machine's
# parts all measured from the floor under its middle).
CHILDREN_AT = "parent"

# A bevel narrower than this is left out: the game's camera sees the factory from 15-20 m
# at 50 degrees, about 3 cm a pixel at 1280x720, and each bevelled box costs 32 more
# triangles than a plain one on a software renderer that pays for every one.
MIN_BEVEL = 0.05


def reset():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def material(name, colour=None):
    """A flat material of a palette colour (by name or hex), made once per name."""
    found = bpy.data.materials.get(name)
    if found:
        return found
    hex_colour = PALETTE.get(colour or name, colour or "ffffff")
    rgb = linear(hex_colour)
    m = bpy.data.materials.new(name)
    m.use_nodes = True
    bsdf = m.node_tree.nodes["Principled BSDF"]
    bsdf.inputs["Base Color"].default_value = (*rgb, 1)
    bsdf.inputs["Roughness"].default_value = 0.8
    m.diffuse_color = (*rgb, 1)
    return m


def _hang(obj, parent):
    if parent is None:
        return
    obj.parent = parent
    if CHILDREN_AT == "world":
        bpy.context.view_layer.update()
        obj.matrix_parent_inverse = parent.matrix_world.inverted()


def _object(name, mesh, at, parent, mat):
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    _hang(obj, parent)
    obj.location = at
    if mat is not None:
        mesh.materials.append(material(mat) if isinstance(mat, str) else mat)
    return obj


def _bevel(obj, width, segments):
    if width < MIN_BEVEL:
        return
    b = obj.modifiers.new("Bevel", "BEVEL")
    b.width = width
    b.segments = segments
    b.limit_method = "ANGLE"
    b.angle_limit = math.radians(50)


def empty(name, at=(0, 0, 0), parent=None):
    """A bare joint: a part that turns or moves the parts hung under it."""
    obj = bpy.data.objects.new(name, None)
    bpy.context.scene.collection.objects.link(obj)
    _hang(obj, parent)
    obj.location = at
    return obj


def box(name, size, at=(0, 0, 0), mat="steel", parent=None, bevel=0, segments=1):
    """A box of `size` (x, y, z) centred at `at`, its edges rounded by `bevel`."""
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_cube(bm, size=1.0)
    for v in bm.verts:
        v.co = Vector((v.co.x * size[0], v.co.y * size[1], v.co.z * size[2]))
    bm.to_mesh(mesh)
    bm.free()
    obj = _object(name, mesh, at, parent, mat)
    _bevel(obj, min(bevel, min(size) * 0.45), segments)
    return obj


def cylinder(name, radius, depth, at=(0, 0, 0), mat="steel", parent=None, axis="Z", sides=12, bevel=0, radius_top=None,
             smooth=True, capped=True):
    """A cylinder (or a cone frustum with `radius_top`) along `axis`, centred at `at`;
    uncapped it is an open tube or funnel (drawn from both sides)."""
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_cone(bm, cap_ends=capped, cap_tris=False, segments=sides, radius1=radius,
                          radius2=radius if radius_top is None else radius_top, depth=depth)
    _to_mesh(bm, mesh, axis)
    obj = _object(name, mesh, at, parent, mat)
    _bevel(obj, min(bevel, radius * 0.3, depth * 0.3), 1)
    if smooth:
        _smooth(obj)
    return obj


def sphere(name, radius, at=(0, 0, 0), mat="skin", parent=None, scale=(1, 1, 1), rings=6, sides=12):
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_uvsphere(bm, u_segments=sides, v_segments=rings, radius=radius)
    for v in bm.verts:
        v.co = Vector((v.co.x * scale[0], v.co.y * scale[1], v.co.z * scale[2]))
    bm.to_mesh(mesh)
    bm.free()
    obj = _object(name, mesh, at, parent, mat)
    _smooth(obj)
    return obj


def dome(name, radius, at=(0, 0, 0), mat="yellow", parent=None, height=None, sides=12, rings=4):
    """Half a ball standing on `at` (a hard hat, a lamp), `height` tall. Rings of corners
    joined by quads, a fan at the top, a flat base."""
    height = height or radius
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    ring_verts = []
    for r in range(rings):
        a = (math.pi / 2) * r / rings
        ring_verts.append([bm.verts.new((radius * math.cos(a) * math.cos(2 * math.pi * k / sides),
                                         radius * math.cos(a) * math.sin(2 * math.pi * k / sides),
                                         height * math.sin(a))) for k in range(sides)])
    top = bm.verts.new((0, 0, height))
    for r in range(rings - 1):
        lo, hi = ring_verts[r], ring_verts[r + 1]
        for k in range(sides):
            bm.faces.new((lo[k], lo[(k + 1) % sides], hi[(k + 1) % sides], hi[k]))
    for k in range(sides):
        bm.faces.new((ring_verts[-1][k], ring_verts[-1][(k + 1) % sides], top))
    bm.faces.new(list(reversed(ring_verts[0])))   # closed underneath, so its back faces are culled
    bm.to_mesh(mesh)
    bm.free()
    return _object(name, mesh, at, parent, mat)


def wheel(name, radius, width, at, parent=None, hub="steel"):
    """A tyre with a hub, its axle along x, as one part of two colours."""
    tyre = cylinder(name, radius, width, at, "rubber", parent, axis="X", sides=10, bevel=0)
    # The hub is only ever seen face on: a flat disc on each side of the tyre.
    caps = [disc(name + "Hub", radius * 0.55, (at[0] + side * width * 0.52, at[1], at[2]), hub, parent, axis="X", sides=8, facing=side)
            for side in (-1, 1)]
    return join(tyre, caps)


def pane(name, width, height, at=(0, 0, 0), mat="glass", parent=None, facing=-1):
    """A flat upright rectangle, `width` along x and `height` along z, its face towards
    -y (`facing` -1, Blender's front) or +y: a window, a label."""
    mesh = bpy.data.meshes.new(name)
    w, h = width / 2, height / 2
    corners = [(-w, 0, -h), (w, 0, -h), (w, 0, h), (-w, 0, h)]
    mesh.from_pydata(corners, [], [(0, 1, 2, 3) if facing < 0 else (3, 2, 1, 0)])
    return _object(name, mesh, at, parent, mat)


def disc(name, radius, at=(0, 0, 0), mat="steel", parent=None, axis="Z", sides=8, facing=1):
    """A flat polygon facing along `axis` (or against it, `facing` -1), lit as seen from
    that side: a hub, a mark."""
    mesh = bpy.data.meshes.new(name)
    bm = bmesh.new()
    bmesh.ops.create_circle(bm, cap_ends=True, cap_tris=False, segments=sides, radius=radius)
    if facing < 0:
        bmesh.ops.reverse_faces(bm, faces=bm.faces)
    _to_mesh(bm, mesh, axis)
    return _object(name, mesh, at, parent, mat)


def join(target, others):
    """Merges `others` into `target` (one mesh, several materials), keeping target's name."""
    for o in [target] + others:
        for m in o.modifiers:
            bpy.context.view_layer.objects.active = o
            bpy.ops.object.modifier_apply(modifier=m.name)
    bpy.ops.object.select_all(action="DESELECT")
    for o in others:
        o.select_set(True)
    target.select_set(True)
    bpy.context.view_layer.objects.active = target
    bpy.ops.object.join()
    return target


def _to_mesh(bm, mesh, axis):
    """Stores a shape made along z in `mesh`, turned to lie along `axis`."""
    if axis == "X":
        bmesh.ops.rotate(bm, verts=bm.verts, cent=(0, 0, 0), matrix=_turn("Y"))
    elif axis == "Y":
        bmesh.ops.rotate(bm, verts=bm.verts, cent=(0, 0, 0), matrix=_turn("X"))
    bm.to_mesh(mesh)
    bm.free()


def _turn(axis):
    from mathutils import Matrix
    return Matrix.Rotation(math.radians(90), 3, axis)


def _smooth(obj):
    mesh = obj.data
    for p in mesh.polygons:
        p.use_smooth = True
    mesh.use_auto_smooth = True
    mesh.auto_smooth_angle = math.radians(40)


# Ambient occlusion baked into the corners' colours: how much of the sky each corner sees
# past the model's own parts (and the floor, for a model that stands on it) within
# AO_REACH metres. A fixed set of directions, so two runs give the same file.
AO_REACH = 1.0
AO_STRENGTH = 0.8
AO_RAYS = 48


def _ao_directions():
    """AO_RAYS directions spread evenly over the upper half of a ball (a spiral)."""
    out = []
    for i in range(AO_RAYS):
        z = 1 - (i + 0.5) / AO_RAYS
        r = math.sqrt(1 - z * z)
        a = i * math.pi * (3 - math.sqrt(5))
        out.append(Vector((r * math.cos(a), r * math.sin(a), z)))
    return out


def bake_occlusion(floor, moving=()):
    """Darkens each corner of the model's still parts by the share of its hemisphere that
    the model (and with `floor` the ground at z = 0) hides: under a car, inside a machine,
    where a wall meets the floor. Stored as a colour per vertex, which the export writes as
    the corners' colours; the game multiplies them into the materials' colours."""
    from mathutils.bvhtree import BVHTree
    bpy.context.view_layer.update()
    meshes = [o for o in bpy.context.scene.objects if o.type == "MESH"]
    verts, polys = [], []
    for o in meshes:
        bpy.context.view_layer.objects.active = o
        for m in list(o.modifiers):
            bpy.ops.object.modifier_apply(modifier=m.name)
        base = len(verts)
        verts += [o.matrix_world @ v.co for v in o.data.vertices]
        polys += [[base + i for i in p.vertices] for p in o.data.polygons]
    tree = BVHTree.FromPolygons(verts, polys)
    hemisphere = _ao_directions()
    for o in meshes:
        if o.name.split(".")[0] in moving:
            continue
        _corners_apart(o.data)
        mesh = o.data
        mesh.color_attributes.new("Occlusion", "FLOAT_COLOR", "POINT")
        layer = mesh.color_attributes["Occlusion"]
        mesh.calc_normals_split()
        to_world = o.matrix_world.to_3x3().inverted().transposed()
        for loop in mesh.loops:
            at = o.matrix_world @ mesh.vertices[loop.vertex_index].co
            n = (to_world @ loop.normal).normalized()
            turn = n.to_track_quat("Z", "Y")
            start = at + n * 0.005
            hidden = 0
            for d in hemisphere:
                ray = turn @ d
                # Only a surface facing the corner hides sky: a corner buried inside another
                # part (a wall's end in a post) sees that part's insides, and would darken
                # the faces it shares with what is in view.
                where, facing = tree.ray_cast(start, ray, AO_REACH)[:2]
                hit = where is not None and facing.dot(ray) < 0
                if where is None and floor and ray.z < -1e-4:
                    hit = -start.z / ray.z < AO_REACH
                hidden += hit
            light = 1 - AO_STRENGTH * hidden / len(hemisphere)
            layer.data[loop.vertex_index].color = (light, light, light, 1)
        mesh.color_attributes.active_color = layer


def _corners_apart(mesh):
    """Gives every corner of every face a vertex of its own, keeping the shading's normals,
    so that a colour per vertex is a colour per corner (the exporter writes a corner
    colour by its vertex)."""
    mesh.calc_normals_split()
    normals = [mesh.loops[i].normal.copy() for p in mesh.polygons for i in p.loop_indices]
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.split_edges(bm, edges=bm.edges)
    bm.to_mesh(mesh)
    bm.free()
    mesh.use_auto_smooth = True
    mesh.normals_split_custom_set([n for n in normals])


def export(name, moving=(), occlusion=None):
    """Writes <out>/<name>.glb, `out` being the folder given after `--` (default: ..).
    `occlusion` "self" or "floor" (a model standing on the floor) bakes its ambient
    occlusion into every part but the `moving` ones (turned or swung by the game).
    Every part is left a closed shell where it can be: the game culls the back faces of
    closed shells, which saves far more than leaving out the faces that never show."""
    if occlusion:
        bake_occlusion(occlusion == "floor", moving)
    args = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    out = args[0] if args else os.path.join(os.path.dirname(__file__), "..")
    os.makedirs(out, exist_ok=True)
    path = os.path.join(out, name + ".glb")
    bpy.ops.object.select_all(action="SELECT")
    bpy.ops.export_scene.gltf(filepath=path, export_format="GLB", export_apply=True, export_yup=True, export_normals=True,
                              export_colors=True, export_materials="EXPORT", export_texcoords=False, export_cameras=False,
                              export_lights=False, export_extras=False, export_animations=False)
    print("made", path)
    if "--preview" in args:
        preview(os.path.join(args[args.index("--preview") + 1], name + ".png"))


def preview(path):
    """A small workbench render from the front right and above, to look at the model."""
    scene = bpy.context.scene
    lo = Vector((1e9, 1e9, 1e9))
    hi = -lo
    for o in scene.objects:
        if o.type != "MESH":
            continue
        for corner in o.bound_box:
            w = o.matrix_world @ Vector(corner)
            lo = Vector(map(min, lo, w))
            hi = Vector(map(max, hi, w))
    centre = (lo + hi) / 2
    size = max((hi - lo).length, 0.1)
    cam = bpy.data.objects.new("PreviewCamera", bpy.data.cameras.new("PreviewCamera"))
    scene.collection.objects.link(cam)
    direction = Vector((0.75, -1.0, 0.7)).normalized()
    cam.location = centre + direction * size * 1.5
    cam.rotation_euler = (-direction).to_track_quat("-Z", "Y").to_euler()
    cam.data.lens = 50
    scene.camera = cam
    scene.render.engine = "BLENDER_WORKBENCH"
    scene.display.shading.light = "STUDIO"
    scene.display.shading.color_type = "MATERIAL"
    scene.display.shading.show_cavity = True
    scene.display.shading.show_shadows = True
    scene.view_settings.view_transform = "Standard"
    scene.render.resolution_x = 320
    scene.render.resolution_y = 240
    scene.render.filepath = path
    bpy.ops.render.render(write_still=True)
