#include "engine/render/gl/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/anim/ParticleSystem.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
// Lit per corner: every corner of a triangle carries the triangle's own normal, so the
// faces come out flat, and the fragment stage only writes the colour (a software
// rasteriser spends its time per pixel, not per corner).
const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 iModel0;
layout(location = 2) in vec4 iModel1;
layout(location = 3) in vec4 iModel2;
layout(location = 4) in vec4 iModel3;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iParams;
layout(location = 7) in vec3 aNormal;
layout(location = 8) in vec4 aColor;     // a model's own colour; alpha: how much the material tints it
uniform mat4 uViewProjection;
uniform float uBlob;      // 1 for shadow blobs: their colour carries the corner and the strength
uniform vec3 uEye;
uniform vec3 uSun;        // towards the sun
uniform vec3 uSunColor;
uniform vec3 uSky;
uniform vec3 uGround;
out vec4 vColor;
out float vLocalY;
flat out float vReveal;
void main()
{
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProjection * world;
    // 0 at the mesh's bottom, 1 at its top (iParams.zw: its lowest and highest y).
    vLocalY = (aPosition.y - iParams.z) / max(iParams.w - iParams.z, 1e-4);
    vReveal = iParams.x;
    if (uBlob > 0.5) {
        vColor = vec4(aPosition.x, aPosition.z, 0.0, iColor.a);
        return;
    }
    vec3 n = normalize(mat3(model) * aNormal);
    if (dot(n, uEye - world.xyz) < 0.0) n = -n;   // both sides of a face are lit as its front
    float sun = max(dot(n, uSun), 0.0);
    vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * n.y);
    // Walls darken towards the floor: a cheap stand-in for the light the floor blocks.
    float contact = mix(mix(0.62, 1.0, clamp(world.y / 1.4, 0.0, 1.0)), 1.0, max(n.y, 0.0));
    vec3 albedo = aColor.rgb * mix(vec3(1.0), iColor.rgb, aColor.a);
    vColor = vec4(albedo * (ambient * contact + uSunColor * sun), iColor.a);
}
)";

// Compiled twice: with REVEAL for materials that show from the bottom up, and without,
// since a shader that may discard keeps a software rasteriser from testing depth early.
const char* const kLitFragment = R"(
in vec4 vColor;
in float vLocalY;
flat in float vReveal;
out vec4 fragColor;
void main()
{
#ifdef REVEAL
    // The mesh shows from its bottom up to the reveal line; at -1 not even its base.
    if (vLocalY - 0.5 > vReveal * 0.5 + (vReveal > -0.999 ? 0.001 : -0.001)) discard;
#endif
    fragColor = vColor;
}
)";

const char* const kShadowFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main()
{
    // The blob quad's local corners run -0.5..0.5: a soft round falloff.
    float d = length(vColor.xy);
    float a = vColor.w * smoothstep(0.5, 0.15, d);
    fragColor = vec4(0.0, 0.0, 0.0, a);
}
)";


constexpr float kShadowLargest = 5.0f;   // footprints wider than this (floors, walls) cast none
constexpr float kShadowHeight = 4.0f;    // blobs fade out over this height above the floor
constexpr float kShadowFloor = 0.015f;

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

SceneRenderer::SceneRenderer()
    : lit_(std::make_unique<GlProgram>(kLitVertex, (std::string("#version 330 core\n") + kLitFragment).c_str(), "lit")),
      reveal_(std::make_unique<GlProgram>(kLitVertex, (std::string("#version 330 core\n#define REVEAL\n") + kLitFragment).c_str(), "reveal")),
      shadow_(std::make_unique<GlProgram>(kLitVertex, kShadowFragment, "shadow"))
{
    glGenBuffers(1, &instanceBuffer_);
    shadows_.mesh = &MeshFor(MeshKind::Plane, "");
    particles_.mesh = &MeshFor(MeshKind::Cube, "");
}

SceneRenderer::~SceneRenderer()
{
    for (auto& [key, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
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
    mesh.vertices = int(vertices.size());
    if (!vertices.empty()) {
        mesh.boundsMin = mesh.boundsMax = vertices.front().position;
        for (const ModelVertex& v : vertices) {
            mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
            mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
        }
    }
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(ModelVertex)), vertices.data(), GL_STATIC_DRAW);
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
    shadows_.instances.clear();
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
        Batch& batch = batches_[{&mesh, material}];
        batch.mesh = &mesh;
        batch.transparent = color.a < 0.99f;
        batch.reveal = material && material->HasProperty("_Float");
        Vec4 params(0, 0, mesh.boundsMin.y, mesh.boundsMax.y);
        if (batch.reveal) params.x = material->GetFloat("_Float"), params.y = 1;
        batch.instances.push_back({m, color, params});
        float depth = glm::length(centre - eye);
        if (batch.instances.size() == 1 || depth < batch.depth) batch.depth = depth;
        if (batch.instances.size() == 1 || radius > batch.largest) batch.largest = radius;

        // A blob under whatever stands on or above the floor and is not itself floor or wall.
        const float footX = std::sqrt(sx) * extent.x, footZ = std::sqrt(sz) * extent.z, tall = std::sqrt(sy) * extent.y;
        const float height = centre.y - 0.5f * tall;
        if (!r->castShadows || batch.transparent || footX > kShadowLargest || footZ > kShadowLargest || height > kShadowHeight ||
            height < -0.05f || r->mesh == MeshKind::Plane || r->mesh == MeshKind::Quad || tall < 0.06f)
            continue;
        const float strength = 0.32f * (1.0f - height / kShadowHeight);
        const float size = std::max(footX, footZ) * 1.25f + 0.1f;
        Mat4 blob = glm::translate(Mat4(1), Vec3(centre.x, kShadowFloor, centre.z));
        blob = glm::scale(blob, Vec3(size, 1, size));
        shadows_.instances.push_back({blob, Vec4(0, 0, 0, strength), Vec4(0)});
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
    for (const Batch* b : order) uploaded_.insert(uploaded_.end(), b->instances.begin(), b->instances.end());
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

void SceneRenderer::DrawBatch(const Batch& batch, size_t firstInstance)
{
    if (batch.instances.empty()) return;
    glBindVertexArray(batch.mesh->vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto base = firstInstance * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(1 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + c * sizeof(Vec4)));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offsetof(Instance, color)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(base + offsetof(Instance, params)));
    glDrawArraysInstanced(GL_TRIANGLES, 0, batch.mesh->vertices, GLsizei(batch.instances.size()));
    ++stats_.drawCalls;
    stats_.instances += int(batch.instances.size());
    stats_.triangles += batch.mesh->vertices / 3 * int(batch.instances.size());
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

    glViewport(0, 0, width, height);
    const Vec4 bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!lit_->ok() || !reveal_->ok() || !shadow_->ok()) return;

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
    order.push_back(&shadows_);
    order.insert(order.end(), transparent.begin(), transparent.end());
    Upload(order);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    for (const GlProgram* p : {lit_.get(), reveal_.get()}) {
        p->Use();
        p->Set("uViewProjection", viewProjection_);
        p->Set("uBlob", 0.0f);
        p->Set("uEye", eye);
        p->Set("uSun", glm::normalize(Vec3(-0.45f, 0.8f, -0.35f)));
        p->Set("uSunColor", Vec3(0.62f, 0.58f, 0.5f));
        p->Set("uSky", Vec3(0.62f, 0.68f, 0.78f));
        p->Set("uGround", Vec3(0.38f, 0.36f, 0.34f));
    }

    size_t at = 0;
    const GlProgram* inUse = nullptr;
    auto draw = [&](const Batch& b) {
        const GlProgram* wanted = b.reveal ? reveal_.get() : lit_.get();
        if (wanted != inUse) {
            wanted->Use();
            inUse = wanted;
        }
        DrawBatch(b, at);
        at += b.instances.size();
    };
    for (const Batch* b : opaque) draw(*b);
    inUse = nullptr;
    lit_->Use();
    DrawBatch(particles_, at);
    at += particles_.instances.size();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Blobs lie a hair above the floor; a small offset keeps them from flickering into it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    shadow_->Use();
    shadow_->Set("uViewProjection", viewProjection_);
    shadow_->Set("uBlob", 1.0f);
    DrawBatch(shadows_, at);
    at += shadows_.instances.size();
    glDisable(GL_POLYGON_OFFSET_FILL);

    inUse = nullptr;
    for (const Batch* b : transparent) draw(*b);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine
