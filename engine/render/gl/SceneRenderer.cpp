#include "engine/render/gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/model/ClosedShells.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/gl/EdgeSmoothing.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/ShadowMap.h"
#include "engine/scene/GameObject.h"
#include "engine/window/Window.h"

namespace engine {

namespace {
// Every vertex stage starts with the corner's position and its instance's placement.
const char* const kVertexHead = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 iModel0;
layout(location = 2) in vec4 iModel1;
layout(location = 3) in vec4 iModel2;
layout(location = 4) in vec4 iModel3;
)";

// Lit per corner: every corner of a triangle carries the triangle's own normal, so the
// faces come out flat. Light adds up in linear colour and each corner carries its
// colour already back in display colour: in the sun's light, and with the sun's depth
// map also in shade, which the fragment stage blends by the map. A software rasteriser
// spends its time per pixel and per value handed from corner to pixel, so each variant
// (SUN_MAP, REVEAL) hands on only what it uses.
const char* const kLitVertex = R"(
layout(location = 5) in vec4 iColor;     // linear
layout(location = 6) in vec4 iParams;
layout(location = 7) in vec3 aNormal;
layout(location = 8) in vec4 aColor;     // a model's own colour, linear; alpha: whether the material tints it
uniform mat4 uViewProjection;
uniform mat4 uSunViewProjection;
uniform vec3 uEye;
uniform vec3 uSun;        // towards the sun
uniform vec3 uSunColor;   // linear
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 vLit;            // alpha: the material's
#ifdef SUN_MAP
out vec3 vShade;
out vec3 vSunCoord;
#endif
#ifdef REVEAL
out float vLocalY;
flat out float vReveal;
#endif
// linear^(1/2.2) within a tenth of a display step (of 255) up to 1.3, from square roots,
// which a software rasteriser's vertex stage does in one instruction where pow() takes dozens.
vec3 Display(vec3 linear)
{
    vec3 s2 = sqrt(max(linear, 0.0)), s4 = sqrt(s2), s8 = sqrt(s4);
    return 0.8908861 * s2 + 0.1836539 * s4 - 0.0413053 * s8 - 0.0330251 * linear;
}
void main()
{
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
#ifdef REVEAL
    // 0 at the mesh's bottom, 1 at its top (iParams.zw: its lowest and highest y).
    vLocalY = (aPosition.y - iParams.z) / max(iParams.w - iParams.z, 1e-4);
    vReveal = iParams.x;
#endif
    vec3 n = normalize(mat3(model) * aNormal);
    if (dot(n, uEye - world.xyz) < 0.0) n = -n;   // both sides of a face are lit as its front
    float facing = dot(n, uSun);
    // A model's own colour tinted by the material as far as it asks (both come in linear
    // colour, and the tint is all or nothing), then the palette a shade richer.
    vec3 base = aColor.rgb * mix(vec3(1.0), iColor.rgb, aColor.a);
    float grey = dot(base, vec3(0.2126, 0.7152, 0.0722));
    base = max(mix(vec3(grey), base, 1.12), 0.0);
    vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * n.y);
    // Walls darken towards the floor: the sky light the floor and its neighbours block there.
    float occlusion = mix(mix(0.55, 1.0, clamp(world.y / 1.4, 0.0, 1.0)), 1.0, max(n.y, 0.0));
    vec3 shade = base * ambient * occlusion;
    vLit = vec4(Display(shade + base * uSunColor * max(facing, 0.0)), iColor.a);
#ifdef SUN_MAP
    vShade = Display(shade);
    // Looked up a little off the face, so a face never shadows itself.
    vec4 sun = uSunViewProjection * vec4(world.xyz + n * 0.04, 1.0);
    vSunCoord = sun.xyz / sun.w * 0.5 + 0.5;
#endif
}
)";

// A shader that may discard keeps a software rasteriser from testing depth early, so
// only the materials that show from the bottom up (REVEAL) get one that does.
const char* const kLitFragment = R"(
in vec4 vLit;
#ifdef SUN_MAP
in vec3 vShade;
in vec3 vSunCoord;
uniform sampler2DShadow uSunDepth;
#endif
#ifdef REVEAL
in float vLocalY;
flat in float vReveal;
#endif
out vec4 fragColor;
void main()
{
#ifdef REVEAL
    // The mesh shows from its bottom up to the reveal line; at -1 not even its base.
    if (vLocalY - 0.5 > vReveal * 0.5 + (vReveal > -0.999 ? 0.001 : -0.001)) discard;
#endif
#ifdef SUN_MAP
    // One lookup: the depth compare with linear filtering blends the four nearest texels,
    // which softens the edge. (Four lookups looked softer but halved the frame rate on the
    // software rasteriser.)
    fragColor = vec4(mix(vShade, vLit.rgb, texture(uSunDepth, vSunCoord)), vLit.a);
#else
    fragColor = vLit;
#endif
}
)";

// The sun's depth pass: where things stand, seen from the sun; a growing car casts only
// what has grown.
const char* const kDepthVertex = R"(
layout(location = 6) in vec4 iParams;
uniform mat4 uSunViewProjection;
out float vLocalY;
flat out float vReveal;
void main()
{
    gl_Position = uSunViewProjection * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
    vLocalY = (aPosition.y - iParams.z) / max(iParams.w - iParams.z, 1e-4);   // as in the lit pass
    vReveal = iParams.x;
}
)";

const char* const kDepthFragment = R"(#version 330 core
in float vLocalY;
flat in float vReveal;
void main()
{
    if (vLocalY - 0.5 > vReveal * 0.5 + (vReveal > -0.999 ? 0.001 : -0.001)) discard;
}
)";

const char* const kDepthSolidFragment = R"(#version 330 core
void main() {}
)";

// Projected shadows: each caster flattened onto the floor along the sun's rays and laid
// over it as a see-through dark; the stencil lets each pixel darken once.
const char* const kProjectedVertex = R"(
layout(location = 6) in vec4 iParams;
uniform mat4 uViewProjection;
uniform vec3 uSun;       // towards the sun
uniform float uFloor;    // the height shadows lie at
uniform float uBoxed;    // 1: the corners are a unit cube's, standing in for the mesh's bounds
uniform vec3 uBoundsMin;
uniform vec3 uBoundsMax;
out float vLocalY;
flat out vec2 vReveal;
void main()
{
    vec3 local = uBoxed > 0.5 ? mix(uBoundsMin, uBoundsMax, aPosition + 0.5) : aPosition;
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(local, 1.0);
    vec3 onFloor = world.xyz - uSun * (max(world.y, uFloor) - uFloor) / uSun.y;
    gl_Position = uViewProjection * vec4(onFloor, 1.0);
    vLocalY = (local.y - iParams.z) / max(iParams.w - iParams.z, 1e-4);
    vReveal = iParams.xy;
}
)";

// Only a growing car's shadow may discard: any other keeps the stencil and depth tests early.
const char* const kProjectedFragment = R"(
in float vLocalY;
flat in vec2 vReveal;
uniform float uDarkness;
out vec4 fragColor;
void main()
{
#ifdef REVEAL
    if (vReveal.y > 0.5 && vLocalY - 0.5 > vReveal.x * 0.5 + (vReveal.x > -0.999 ? 0.001 : -0.001)) discard;
#endif
    fragColor = vec4(0.0, 0.0, 0.0, uDarkness);
}
)";

constexpr int kSunMapSize = 1024;   // a few centimetres a texel over the follow view
constexpr int kSunMapEvery = 2;        // frames between redraws of the sun's map
constexpr float kSunReach = 90.0f;
constexpr float kFlatTop = 0.1f;             // what lies lower than this on the floor casts nothing
constexpr float kProjectedFloor = 0.035f;    // over the floor, its lanes and its zones
constexpr float kProjectedDarkness = 0.38f;
// A projected shadow is the mesh's box above this many corners, or when no instance's
// bounding radius on the screen is larger than this many pixels.
constexpr int kBoxedAbove = 240;
constexpr float kBoxedBelow = 9.0f;
constexpr float kTallest = 9.0f;       // the tallest thing that casts a shadow
const Vec3 kTowardsSun = glm::normalize(Vec3(-0.45f, 0.8f, -0.35f));

// The game's colours are as shown on the screen; light adds up in linear colour.
Vec4 Linear(const Vec4& shown)
{
    auto channel = [](float c) { return std::pow(std::max(c, 0.0f), 2.2f); };
    return {channel(shown.r), channel(shown.g), channel(shown.b), shown.a};
}

float ColumnLength2(const Mat4& m, int c) { return m[c][0] * m[c][0] + m[c][1] * m[c][1] + m[c][2] * m[c][2]; }

// Plane equations of the view volume (Gribb & Hartmann), normals pointing inside.
void Frustum(const Mat4& vp, Vec4 out[6])
{
    const Mat4 t = glm::transpose(vp);
    out[0] = t[3] + t[0];
    out[1] = t[3] - t[0];
    out[2] = t[3] + t[1];
    out[3] = t[3] - t[1];
    out[4] = t[3] + t[2];
    out[5] = t[3] - t[2];
    for (int i = 0; i < 6; ++i) out[i] /= glm::length(Vec3(out[i]));
}

bool Visible(const Vec4 planes[6], const Vec3& centre, float radius)
{
    for (int i = 0; i < 6; ++i)
        if (glm::dot(Vec3(planes[i]), centre) + planes[i].w < -radius) return false;
    return true;
}
}  // namespace

namespace {
std::string Vertex(const char* body) { return std::string(kVertexHead) + body; }

std::unique_ptr<GlProgram> LitProgram(const std::string& defines, const char* name)
{
    return std::make_unique<GlProgram>((Vertex("") + defines + kLitVertex).c_str(), ("#version 330 core\n" + defines + kLitFragment).c_str(), name);
}
}  // namespace

SceneRenderer::SceneRenderer()
    : lit_(LitProgram("#define SUN_MAP\n", "lit")),
      reveal_(LitProgram("#define SUN_MAP\n#define REVEAL\n", "reveal")),
      unshadowedLit_(LitProgram("", "lit without shadows")),
      unshadowedReveal_(LitProgram("#define REVEAL\n", "reveal without shadows")),
      depth_(std::make_unique<GlProgram>(Vertex(kDepthVertex).c_str(), kDepthSolidFragment, "sun depth")),
      depthReveal_(std::make_unique<GlProgram>(Vertex(kDepthVertex).c_str(), kDepthFragment, "sun depth reveal")),
      projected_(std::make_unique<GlProgram>(Vertex(kProjectedVertex).c_str(), ("#version 330 core\n" + std::string(kProjectedFragment)).c_str(), "projected shadows")),
      projectedReveal_(std::make_unique<GlProgram>(Vertex(kProjectedVertex).c_str(), ("#version 330 core\n#define REVEAL\n" + std::string(kProjectedFragment)).c_str(), "projected shadows reveal")),
      sunMap_(std::make_unique<ShadowMap>(kSunMapSize))
{
    glGenBuffers(1, &instanceBuffer_);
    particles_.mesh = &MeshFor(MeshKind::Cube, "");
    SetShadows(Window::SoftwareRasteriser() ? Shadows::Projected : Shadows::Soft);
}

void SceneRenderer::SetShadows(Shadows shadows)
{
    shadows_ = shadows;
    sunMap_->SetFiltered(shadows == Shadows::Soft);
}

void SceneRenderer::SetEdgeSmoothing(bool on)
{
    if (on && !smoothing_) smoothing_ = std::make_unique<EdgeSmoothing>();
    if (!on) smoothing_.reset();
}

SceneRenderer::~SceneRenderer()
{
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

const SceneRenderer::Mesh& SceneRenderer::MeshFor(MeshKind kind, const std::string& name)
{
    auto key = std::make_pair(int(kind), kind == MeshKind::Named ? name : std::string());
    auto it = meshes_.find(key);
    if (it != meshes_.end()) return it->second;
    // Each corner: position, normal, colour. The built-in shapes are white and take the
    // material's colour whole; a model's corners carry their own (ModelVertex).
    std::vector<ModelVertex> vertices;
    if (const ModelMesh* model = kind == MeshKind::Named ? ModelLibrary::FindMesh(name) : nullptr) {
        vertices = model->vertices;
    } else {
        std::vector<Vec3> corners = ProceduralMesh::Build(kind, name);
        vertices.reserve(corners.size());
        for (size_t t = 0; t + 2 < corners.size(); t += 3) {
            Vec3 n = glm::cross(corners[t + 1] - corners[t], corners[t + 2] - corners[t]);
            n = glm::length(n) > 1e-9f ? glm::normalize(n) : Vec3(0, 1, 0);
            for (size_t c = 0; c < 3; ++c) vertices.push_back({corners[t + c], n, Vec4(1)});
        }
    }
    Mesh mesh;
    const ClosedShells::Parts shells = ClosedShells::Gather(vertices);
    mesh.closed = shells.closed;
    mesh.openBelow = shells.openBelow;
    mesh.floor = shells.floor;
    mesh.vertices = int(vertices.size());
    if (!vertices.empty()) {
        mesh.boundsMin = mesh.boundsMax = vertices.front().position;
        for (const ModelVertex& v : vertices) {
            mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
            mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
        }
    }
    // Corners a triangle shares with its neighbours on a flat face are stored once and drawn
    // by index, so the vertex stage runs once for each (a software rasteriser shades every
    // corner it is given, and a quad's six corners are four).
    std::vector<ModelVertex> unique;
    std::vector<GLuint> indices;
    indices.reserve(vertices.size());
    std::unordered_map<std::string_view, GLuint> seen;
    seen.reserve(vertices.size());
    for (const ModelVertex& v : vertices) {
        const std::string_view bytes(reinterpret_cast<const char*>(&v), sizeof(ModelVertex));
        auto [it, added] = seen.try_emplace(bytes, GLuint(unique.size()));
        if (added) unique.push_back({v.position, v.normal, Linear(v.color)});
        indices.push_back(it->second);
    }
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(unique.size() * sizeof(ModelVertex)), unique.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<const void*>(offsetof(ModelVertex, position)));
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<const void*>(offsetof(ModelVertex, normal)));
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(ModelVertex), reinterpret_cast<const void*>(offsetof(ModelVertex, color)));
    for (GLuint a = 1; a <= 6; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    return meshes_.emplace(key, mesh).first->second;
}

void SceneRenderer::Collect(const Vec3& eye)
{
    for (auto& [key, batch] : batches_) batch.instances.clear();
    for (MeshRenderer* r : MeshRenderer::live()) {
        const Mat4& m = r->transform().localToWorld();
        float sx = ColumnLength2(m, 0), sy = ColumnLength2(m, 1), sz = ColumnLength2(m, 2);
        if (sx < 1e-8f || sy < 1e-8f || sz < 1e-8f) continue;   // scaled away: put away until needed
        const Material* material = r->sharedMaterial().get();
        const Vec4 color = material ? material->color : Vec4(1);
        if (color.a <= 0.004f) continue;
        const Mesh& mesh = MeshFor(r->mesh, r->meshName);
        const Vec3 extent = mesh.boundsMax - mesh.boundsMin;
        const Vec3 centre(m * Vec4(0.5f * (mesh.boundsMin + mesh.boundsMax), 1));
        const float radius = 0.5f * glm::length(extent) * std::sqrt(std::max({sx, sy, sz}));
        if (!Visible(frustum_, centre, radius)) continue;
        const bool transparent = color.a < 0.99f;
        const bool reveal = material && material->HasProperty("_Float");
        // Flat floors, zones and mats only take shadows; see-through things cast none, nor what asks
        // not to.
        const float top = centre.y + 0.5f * std::sqrt(sy) * extent.y;
        const bool casts = r->castShadows && !transparent && r->mesh != MeshKind::Plane && r->mesh != MeshKind::Quad && top > kFlatTop;
        // Each instance carries its material's colour and reveal, so opaque renderers of one
        // mesh share a draw whatever their materials (every figure is tinted its own); the
        // see-through keep one a material, drawn far to near.
        Batch& batch = transparent ? batches_[{&mesh, material, 0}] : batches_[{&mesh, nullptr, (reveal ? 1 : 0) | (casts ? 2 : 0)}];
        batch.mesh = &mesh;
        batch.transparent = transparent;
        batch.reveal = reveal;
        batch.casts = casts;
        const bool mirrored = glm::determinant(glm::mat3(m)) < 0;
        batch.mirrored = batch.instances.empty() ? mirrored : batch.mirrored || mirrored;
        bool fromAbove = false, sunAbove = false;
        if (mesh.openBelow > 0) {
            const Mat4 inverse = glm::inverse(m);
            fromAbove = (inverse * Vec4(eye, 1)).y > mesh.floor;
            sunAbove = (glm::mat3(inverse) * kTowardsSun).y > 0;
        }
        batch.fromAbove = batch.instances.empty() ? fromAbove : batch.fromAbove && fromAbove;
        batch.sunAbove = batch.instances.empty() ? sunAbove : batch.sunAbove && sunAbove;
        Vec4 params(0, 0, mesh.boundsMin.y, mesh.boundsMax.y);
        if (batch.reveal) params.x = material->GetFloat("_Float"), params.y = 1;
        batch.instances.push_back({m, color, params});
        float depth = glm::length(centre - eye);
        if (batch.instances.size() == 1 || depth < batch.depth) batch.depth = depth;
        if (batch.instances.size() == 1 || radius > batch.largest) batch.largest = radius;
        const float onScreen = radius / std::max(depth, 1e-3f) * pixelsPerRadian_;
        if (batch.instances.size() == 1 || onScreen > batch.onScreen) batch.onScreen = onScreen;
    }
}

void SceneRenderer::CollectParticles()
{
    particles_.instances.clear();
    for (ParticleSystem* effect : ParticleSystem::live()) {
        for (const ParticleSystem::Particle& p : effect->particles()) {
            float life = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
            float size = p.size * (0.4f + 0.6f * life);
            if (size <= 0 || !Visible(frustum_, p.position, size)) continue;
            Mat4 m = glm::translate(Mat4(1), p.position);
            m = glm::rotate(m, p.age * 4.0f + p.position.x, Vec3(0.3f, 1, 0.2f));
            m = glm::scale(m, Vec3(size));
            particles_.instances.push_back({m, Vec4(Vec3(p.color), 1), Vec4(0)});
        }
    }
    stats_.particles = int(particles_.instances.size());
}

void SceneRenderer::Upload(const std::vector<const Batch*>& order)
{
    uploaded_.clear();
    for (const Batch* b : order)
        for (const Instance& instance : b->instances) uploaded_.push_back({instance.model, Linear(instance.color), instance.params});
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = uploaded_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_), nullptr, GL_STREAM_DRAW);   // orphan last frame's
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), uploaded_.data());
}

void SceneRenderer::DrawBatch(const Batch& batch, size_t firstInstance, Pass pass, const Mesh* shape)
{
    if (batch.instances.empty()) return;
    const Mesh& drawn = shape ? *shape : *batch.mesh;
    glBindVertexArray(drawn.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto base = firstInstance * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(1 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + c * sizeof(Vec4)));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offsetof(Instance, params)));
    const GLsizei instances = GLsizei(batch.instances.size());
    // A growing car is cut open at its reveal line, and a see-through shell shows its far
    // side: those keep both sides of every face, as do shells open below seen (or lit)
    // from under their opening.
    const bool cull = pass != Pass::SunDepth && !batch.reveal && !batch.transparent && !batch.mirrored;
    const bool closedBelow = pass == Pass::Lit ? batch.fromAbove : batch.sunAbove;
    const int closed = cull ? drawn.closed + (closedBelow ? drawn.openBelow : 0) : 0;
    auto corners = [&](int from, int to) {
        glDrawElementsInstanced(GL_TRIANGLES, to - from, GL_UNSIGNED_INT, reinterpret_cast<const void*>(size_t(from) * sizeof(GLuint)), instances);
    };
    if (closed > 0) {
        glEnable(GL_CULL_FACE);
        corners(0, closed);
        glDisable(GL_CULL_FACE);
    }
    if (drawn.vertices > closed) corners(closed, drawn.vertices);
    if (pass != Pass::Lit) return;
    ++stats_.drawCalls;
    stats_.instances += int(batch.instances.size());
    stats_.triangles += batch.mesh->vertices / 3 * int(batch.instances.size());
    stats_.closedTriangles += closed / 3 * int(batch.instances.size());
}

void SceneRenderer::Render(Camera& camera, int width, int height)
{
    stats_ = {};
    camera.pixelWidth = std::max(width, 1);
    camera.pixelHeight = std::max(height, 1);
    const Vec3 eye = camera.transform().position();
    // The game's view looks along +z; OpenGL's along -z: mirror z into view space.
    Mat4 cameraToWorld = glm::translate(Mat4(1), eye) * glm::mat4_cast(camera.transform().rotation());
    Mat4 view = glm::scale(Mat4(1), Vec3(1, 1, -1)) * glm::inverse(cameraToWorld);
    Mat4 projection = glm::perspective(camera.fieldOfView * Math::Deg2Rad, camera.aspect(), camera.nearClipPlane, camera.farClipPlane);
    viewProjection_ = projection * view;
    Frustum(viewProjection_, frustum_);
    pixelsPerRadian_ = 0.5f * float(height) / std::tan(camera.fieldOfView * Math::Deg2Rad * 0.5f);

    GLint target = 0;   // the window's framebuffer, or whatever the caller bound
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    GLuint drawInto = GLuint(target);   // or the edge smoothing's picture
    const Vec4 bg = camera.backgroundColor;
    auto clearView = [&] {
        glBindFramebuffer(GL_FRAMEBUFFER, drawInto);
        glViewport(0, 0, width, height);
        glClearColor(bg.r, bg.g, bg.b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    };
    if (!lit_->ok() || !reveal_->ok() || !unshadowedLit_->ok() || !unshadowedReveal_->ok() || !depth_->ok() || !depthReveal_->ok() || !projected_->ok() || !projectedReveal_->ok()) {
        clearView();
        return;
    }

    const bool smoothed = smoothing_ && smoothing_->Prepare(width, height);
    if (smoothed) drawInto = smoothing_->framebuffer();

    Collect(eye);
    CollectParticles();
    std::vector<const Batch*> opaque, transparent;
    for (auto it = batches_.begin(); it != batches_.end();) {
        if (it->second.instances.empty()) {
            it = batches_.erase(it);   // its material may be gone: never keep a key past its frame
            continue;
        }
        (it->second.transparent ? transparent : opaque).push_back(&it->second);
        ++it;
    }
    std::sort(transparent.begin(), transparent.end(), [](const Batch* a, const Batch* b) { return a->depth > b->depth; });
    // Small things first and floors and walls last, so the big surfaces' hidden pixels fail
    // the depth test before they are shaded; the batches that may discard after those.
    std::stable_sort(opaque.begin(), opaque.end(), [](const Batch* a, const Batch* b) {
        return a->reveal != b->reveal ? !a->reveal : a->largest < b->largest;
    });
    std::vector<const Batch*> order = opaque;
    order.push_back(&particles_);
    order.insert(order.end(), transparent.begin(), transparent.end());
    Upload(order);
    std::vector<size_t> first(order.size());
    for (size_t i = 0, at = 0; i < order.size(); at += order[i]->instances.size(), ++i) first[i] = at;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Shells wind counter-clockwise seen from outside in the game's axes; the view mirrors
    // z into OpenGL's, which turns that clockwise on the screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    // The sun's depth map first, before the view is touched: what casts, seen from the sun, pushed back a little so
    // lit faces never shade themselves.
    const bool sunShadows = sunMap_->ok() && (shadows_ == Shadows::Soft || shadows_ == Shadows::Sharp);
    // Redrawn every other frame: a shadow one frame late is never seen at the game's rate,
    // and on a software rasteriser the pass costs a millisecond or two.
    if (sunShadows && frame_++ % kSunMapEvery == 0) {
        sunMap_->Fit(viewProjection_, eye, kTowardsSun, std::min(kSunReach, camera.farClipPlane), kTallest);
        sunMap_->BeginDepthPass();
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2, 4);
        const GlProgram* inUse = nullptr;
        for (size_t i = 0; i < opaque.size(); ++i) {
            if (!opaque[i]->casts) continue;
            const GlProgram* wanted = opaque[i]->reveal ? depthReveal_.get() : depth_.get();
            if (wanted != inUse) {
                wanted->Use();
                wanted->Set("uSunViewProjection", sunMap_->sunViewProjection());
                inUse = wanted;
            }
            DrawBatch(*opaque[i], first[i], Pass::SunDepth);
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Cleared only now: a software rasteriser that had to finish a lone clear before the
    // sun's pass would write the whole screen out and read it back in.
    clearView();

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sunMap_->texture());
    const GlProgram* lit = sunShadows ? lit_.get() : unshadowedLit_.get();
    const GlProgram* reveal = sunShadows ? reveal_.get() : unshadowedReveal_.get();
    for (const GlProgram* p : {lit, reveal}) {
        p->Use();
        p->Set("uViewProjection", viewProjection_);
        p->Set("uSunViewProjection", sunMap_->sunViewProjection());
        p->Set("uSunDepth", 0);
        p->Set("uEye", eye);
        p->Set("uSun", kTowardsSun);
        p->Set("uSunColor", Vec3(1.05f, 0.97f, 0.84f));
        p->Set("uSky", Vec3(0.36f, 0.42f, 0.54f));
        p->Set("uGround", Vec3(0.15f, 0.13f, 0.11f));
    }

    const GlProgram* inUse = nullptr;
    auto draw = [&](size_t i) {
        const GlProgram* wanted = order[i]->reveal ? reveal : lit;
        if (wanted != inUse) {
            wanted->Use();
            inUse = wanted;
        }
        DrawBatch(*order[i], first[i], Pass::Lit);
    };
    for (size_t i = 0; i < opaque.size(); ++i) draw(i);
    draw(opaque.size());   // the particles

    if (shadows_ == Shadows::Projected) {
        // Over the floor and under everything standing on it: the depth test hides the
        // flattened shape wherever a nearer surface is, a small offset keeps it off the floor.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1, -4);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, 0, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
        for (const GlProgram* p : {projected_.get(), projectedReveal_.get()}) {
            p->Use();
            p->Set("uViewProjection", viewProjection_);
            p->Set("uSun", kTowardsSun);
            p->Set("uFloor", kProjectedFloor);
            p->Set("uDarkness", kProjectedDarkness);
        }
        for (size_t i = 0; i < opaque.size(); ++i) {
            const Batch& batch = *opaque[i];
            if (!batch.casts) continue;
            const GlProgram* p = batch.reveal ? projectedReveal_.get() : projected_.get();
            p->Use();
            // A model's many small triangles would each be set up again, as would those of
            // something a few pixels across: the bounding box casts for them, which is all
            // a shadow on the floor shows of them.
            const Mesh& mesh = *batch.mesh;
            const bool boxed = mesh.vertices > kBoxedAbove || batch.onScreen < kBoxedBelow;
            p->Set("uBoxed", boxed ? 1.0f : 0.0f);
            p->Set("uBoundsMin", mesh.boundsMin);
            p->Set("uBoundsMax", mesh.boundsMax);
            DrawBatch(batch, first[i], Pass::Projected, boxed ? particles_.mesh : nullptr);
        }
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        inUse = nullptr;
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (size_t i = opaque.size() + 1; i < order.size(); ++i) draw(i);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    if (smoothed) smoothing_->Finish(GLuint(target));
}

}  // namespace engine
