#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class Camera;
class EdgeSmoothing;
class GlProgram;
class Material;
class ShadowMap;

// Draws the frame's live mesh renderers and particles from a camera: one instanced
// draw per mesh (and material, for see-through ones), flat-shaded faces lit in linear colour by a sun and a
// sky/ground ambient that darkens near the floor, with soft-edged sun shadows from a
// depth map fitted to the view, and see-through materials last. A material with a "_Float"
// property shows its mesh from the bottom up: -1 nothing, 0 the lower half, 1 and
// above all of it (how a car grows in its machine). Closed shells of opaque meshes skip
// their back faces; open surfaces show both sides. Needs the window's GL context.
class SceneRenderer {
public:
    struct Stats {
        int drawCalls = 0;
        int instances = 0;
        int triangles = 0;
        int closedTriangles = 0;   // of those, the ones in closed shells, drawn without their back faces
        int particles = 0;
    };

    // How the sun's shadows are drawn: from the sun's depth map, soft-edged (each lookup
    // filtered) or sharp (one texel a lookup); projected (what casts, flattened onto the
    // floor along the sun's rays: shadows on the floor only, but no lookup per pixel); or
    // not at all. Soft by default on a graphics card; projected on a software rasteriser,
    // where the map's pass and lookups cost more than the rest of the scene.
    enum class Shadows { Soft, Sharp, Projected, Off };

    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears to the camera's background and draws; sets the camera's pixel size.
    void Render(Camera& camera, int width, int height);
    const Stats& stats() const { return stats_; }
    void SetShadows(Shadows shadows);
    Shadows shadows() const { return shadows_; }
    // Anti-aliasing for a window without multisampling: the scene drawn into a picture of
    // its own and copied to the screen through an edge-smoothing filter (EdgeSmoothing).
    // Off until asked for: on a software rasteriser the extra pass costs a few milliseconds.
    void SetEdgeSmoothing(bool on);
    bool edgeSmoothing() const { return smoothing_ != nullptr; }

    // The camera's view and projection as the last Render used them.
    const Mat4& viewProjection() const { return viewProjection_; }

private:
    struct Instance {
        Mat4 model;
        Vec4 color;
        Vec4 params;   // x: reveal, y: 1 when revealed from "_Float", z and w: the mesh's lowest and highest y
    };
    struct Mesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int vertices = 0;                  // corners, three a triangle (indices into the distinct ones)
        int closed = 0;                    // the leading corners that form closed shells (ClosedShells)
        int openBelow = 0;                 // the corners after those: shells open at their bottom
        float floor = 0;                   // which are closed to an eye above this height
        Vec3 boundsMin{0}, boundsMax{0};   // in the mesh's own units
    };
    struct Batch {
        const Mesh* mesh;
        std::vector<Instance> instances;
        bool transparent = false;
        bool reveal = false;   // its material shows from the bottom up ("_Float")
        bool casts = false;    // draws into the sun's depth map
        bool mirrored = false; // an instance is turned inside out (a negative scale)
        bool fromAbove = false; // the eye is above every instance's floor (Mesh::floor)
        bool sunAbove = false;  // the sun is above every instance's floor
        float depth = 0;       // of its nearest instance, for ordering see-through batches
        float largest = 0;     // bounding radius of its largest instance
        float onScreen = 0;    // the largest bounding radius on the screen of any instance, in pixels
    };

    const Mesh& MeshFor(MeshKind kind, const std::string& name);
    void Collect(const Vec3& eye);
    void CollectParticles();
    void Upload(const std::vector<const Batch*>& order);
    // The passes a batch is drawn in: the view's own, the projected shadows, the sun's depth map.
    enum class Pass { Lit, Projected, SunDepth };
    // Draws the batch's instances with its mesh, or with `shape` in its place. Closed shells
    // skip their back faces in the view's pass, and in the projected shadows, where the
    // faces towards the sun cover the whole shadow.
    void DrawBatch(const Batch& batch, size_t firstInstance, Pass pass, const Mesh* shape = nullptr);

    std::unique_ptr<GlProgram> lit_, reveal_, unshadowedLit_, unshadowedReveal_, depth_, depthReveal_, projected_, projectedReveal_;
    std::unique_ptr<ShadowMap> sunMap_;
    std::unique_ptr<EdgeSmoothing> smoothing_;   // while smoothing is on
    std::map<std::pair<int, std::string>, Mesh> meshes_;
    std::map<std::tuple<const Mesh*, const Material*, int>, Batch> batches_;   // mesh, material (see-through only), kind
    Batch particles_;
    std::vector<Instance> uploaded_;
    unsigned instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    Vec4 frustum_[6];
    Mat4 viewProjection_{1};
    float pixelsPerRadian_ = 1;   // near the middle of the view
    Stats stats_;
    unsigned long long frame_ = 0;
    Shadows shadows_ = Shadows::Soft;
};

}  // namespace engine
