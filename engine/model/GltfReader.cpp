/*
 * Turns a glTF file into a Model of unshared triangle corners and a flat list of nodes. Read loads
 * the file, converts each mesh through AddPrimitive, then walks the chosen scene's tree and places
 * each node with PlaceNode. The accessor readers check types and ranges before copying, so the
 * later steps can index their output directly. Helpers that can fail return false with a reason in
 * `fault`, which Read passes on by returning no model. Positions, normals and node placements are
 * all mirrored in x, and these must stay in step.
 */
#include "engine/model/GltfReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/matrix_decompose.hpp>
// The packaged library holds the implementation and its image loader.
#define TINYGLTF_NO_INCLUDE_STB_IMAGE
#define TINYGLTF_NO_INCLUDE_STB_IMAGE_WRITE
#include <tiny_gltf.h>

namespace engine {

namespace {

// glTF colours are linear; the game's colours are as shown on screen.
float ToDisplay(float linear)
{
    // Clamped first, as factors and vertex colours may lie outside 0..1 and pow of a negative base
    // gives NaN.
    linear = std::clamp(linear, 0.0f, 1.0f);
    // The sRGB curve: a straight line close to black, a power curve above it. A linear 0.5 comes
    // out as about 0.735.
    return linear <= 0.0031308f ? 12.92f * linear : 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

// Reads an accessor as `width` floats per element into `out`; integer colours are
// normalised to 0..1. False with `fault` set when the accessor is not that or runs past
// its buffer.
bool ReadFloats(const tinygltf::Model& m, int index, int width, const char* what, std::vector<float>& out, std::string& fault)
{
    if (index < 0 || size_t(index) >= m.accessors.size()) {
        fault = std::string(what) + " names accessor " + std::to_string(index) + ", which does not exist";
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[size_t(index)];
    const int components = tinygltf::GetNumComponentsInType(uint32_t(a.type));
    const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
    const bool integer = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE || a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    // tinygltf answers an unknown type with a negative size, so this test must come before the
    // sizes are cast to size_t below.
    if (components <= 0 || size <= 0 || (a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && !integer)) {
        fault = std::string(what) + " has a component type this reader does not take (" + std::to_string(a.componentType) + ")";
        return false;
    }
    // Three components are also accepted where four are wanted, which lets colours come without
    // alpha.
    if (components != width && !(width == 4 && components == 3)) {
        fault = std::string(what) + " has " + std::to_string(components) + " components, expected " + std::to_string(width);
        return false;
    }
    if (a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size() || a.sparse.isSparse) {
        fault = std::string(what) + " has no buffer view (sparse accessors are not read)";
        return false;
    }
    const tinygltf::BufferView& view = m.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= m.buffers.size()) {
        fault = std::string(what) + "'s buffer view names a buffer that does not exist";
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[size_t(view.buffer)].data;
    const size_t element = size_t(size) * size_t(components);
    // A stride of zero means the elements are packed with no gap between them.
    const size_t stride = view.byteStride ? view.byteStride : element;
    const size_t start = view.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a full stride. Ten elements of 12 bytes at
    // stride 24 end at 9 * 24 + 12 = 228 past the start, so interleaved data that stops there is
    // still accepted.
    const size_t end = a.count ? start + stride * (a.count - 1) + element : start;
    // The range has to fit both the view and the bytes really loaded, since the view's length is
    // only what the file claims.
    if (stride < element || end > view.byteOffset + view.byteLength || end > data.size()) {
        fault = std::string(what) + " runs past the end of its buffer";
        return false;
    }
    out.assign(a.count * size_t(width), 1.0f);   // a missing alpha reads as opaque
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < components; ++c) {
            float v = 0;
            if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) {
                // Copied bytewise because nothing guarantees that the offset and stride in the
                // file are aligned for a float.
                std::memcpy(&v, p + c * 4, 4);
            } else if (a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                v = float(p[c]) / 255.0f;
            } else {
                uint16_t s;
                std::memcpy(&s, p + c * 2, 2);
                v = float(s) / 65535.0f;
            }
            // One NaN or infinity would spread through the bounds and normals, so the whole read
            // fails instead.
            if (!std::isfinite(v)) {
                fault = std::string(what) + " holds a value that is not a number";
                return false;
            }
            out[i * size_t(width) + size_t(c)] = v;
        }
    }
    return true;
}

// Widens 1, 2 or 4 byte indices to 32 bits and checks each against `vertexCount`. AddPrimitive
// relies on that check when it uses them to look up positions, normals and colours. On failure
// `out` may be partly filled.
bool ReadIndices(const tinygltf::Model& m, int index, size_t vertexCount, std::vector<uint32_t>& out, std::string& fault)
{
    if (index < 0 || size_t(index) >= m.accessors.size()) {
        fault = "the indices name accessor " + std::to_string(index) + ", which does not exist";
        return false;
    }
    const tinygltf::Accessor& a = m.accessors[size_t(index)];
    const int size = tinygltf::GetComponentSizeInBytes(uint32_t(a.componentType));
    // Floats need their own test, since they are 4 bytes wide and would pass the size check.
    if (a.type != TINYGLTF_TYPE_SCALAR || (size != 1 && size != 2 && size != 4) || a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT ||
        a.bufferView < 0 || size_t(a.bufferView) >= m.bufferViews.size()) {
        fault = "the indices are not whole numbers in a buffer view";
        return false;
    }
    const tinygltf::BufferView& view = m.bufferViews[size_t(a.bufferView)];
    if (view.buffer < 0 || size_t(view.buffer) >= m.buffers.size()) {
        fault = "the indices' buffer view names a buffer that does not exist";
        return false;
    }
    const std::vector<unsigned char>& data = m.buffers[size_t(view.buffer)].data;
    const size_t stride = view.byteStride ? view.byteStride : size_t(size);
    const size_t start = view.byteOffset + a.byteOffset;
    const size_t end = a.count ? start + stride * (a.count - 1) + size_t(size) : start;
    if (end > view.byteOffset + view.byteLength || end > data.size()) {
        fault = "the indices run past the end of their buffer";
        return false;
    }
    out.resize(a.count);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        uint32_t v = 0;
        if (size == 1) v = p[0];
        else if (size == 2) { uint16_t s; std::memcpy(&s, p, 2); v = s; }
        else std::memcpy(&v, p, 4);
        // The highest valid index is vertexCount - 1, so with 8 corners an index of 8 is already
        // refused.
        if (v >= vertexCount) {
            fault = "an index (" + std::to_string(v) + ") points past the last of " + std::to_string(vertexCount) + " corners";
            return false;
        }
        out[i] = v;
    }
    return true;
}

// Appends one triangle primitive's corners, mirrored into the game's axes.
bool AddPrimitive(const tinygltf::Model& m, const tinygltf::Primitive& p, const std::string& meshName, ModelMesh& mesh, std::string& fault)
{
    const std::string where = "mesh '" + meshName + "': ";
    // -1 is tinygltf's value for a mode that was never set, and counts as a triangle list.
    if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
        fault = where + "only triangle lists are drawn (mode " + std::to_string(p.mode) + ")";
        return false;
    }
    // Gives the accessor's number, or -1 when the primitive lacks the attribute; 0 is a valid
    // accessor, so callers test the sign.
    auto attribute = [&p](const char* name) {
        auto it = p.attributes.find(name);
        return it == p.attributes.end() ? -1 : it->second;
    };
    std::vector<float> positions, normals, colours;
    if (attribute("POSITION") < 0) {
        fault = where + "a primitive has no POSITION";
        return false;
    }
    // The comma puts the mesh's name in front of the reader's message and then returns false.
    if (!ReadFloats(m, attribute("POSITION"), 3, "POSITION", positions, fault)) return fault = where + fault, false;
    const size_t count = positions.size() / 3;
    if (attribute("NORMAL") >= 0 && !ReadFloats(m, attribute("NORMAL"), 3, "NORMAL", normals, fault)) return fault = where + fault, false;
    if (attribute("COLOR_0") >= 0 && !ReadFloats(m, attribute("COLOR_0"), 4, "COLOR_0", colours, fault)) return fault = where + fault, false;
    // One index picks the position, normal and colour together, so each attribute present must
    // cover every position.
    if ((!normals.empty() && normals.size() != count * 3) || (!colours.empty() && colours.size() != count * 4)) {
        fault = where + "its attributes differ in length";
        return false;
    }
    std::vector<uint32_t> indices;
    if (p.indices >= 0) {
        if (!ReadIndices(m, p.indices, count, indices, fault)) return fault = where + fault, false;
    } else {
        // Without an index list the corners are used in stored order, and the loop below handles
        // both cases alike.
        indices.resize(count);
        for (size_t i = 0; i < count; ++i) indices[i] = uint32_t(i);
    }
    if (indices.size() % 3 != 0) {
        fault = where + "its corner count (" + std::to_string(indices.size()) + ") is not a whole number of triangles";
        return false;
    }

    // White leaves vertex colours unchanged when the primitive has no usable material or base
    // colour.
    Vec4 base(1);
    bool paint = false;
    if (p.material >= 0 && size_t(p.material) < m.materials.size()) {
        const tinygltf::Material& material = m.materials[size_t(p.material)];
        const auto& factor = material.pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4) base = Vec4(float(factor[0]), float(factor[1]), float(factor[2]), float(factor[3]));
        // rfind starting at 0 can only match at the front, so this tests whether the name begins
        // with "Paint". The answer travels in the alpha channel of each corner's colour.
        paint = material.name.rfind("Paint", 0) == 0;
    }
    // Corners are written out per triangle rather than shared: a quad of 4 vertices and 6 indices
    // adds 6 entries to the mesh.
    for (size_t t = 0; t < indices.size(); t += 3) {
        ModelVertex corners[3];
        for (size_t c = 0; c < 3; ++c) {
            const size_t i = indices[t + c];
            // The x axis is flipped, so (2, 1, 3) becomes (-2, 1, 3). Normals below and node
            // placements in PlaceNode need the same flip, or parts would land on the wrong side.
            corners[c].position = {-positions[i * 3], positions[i * 3 + 1], positions[i * 3 + 2]};
            if (!normals.empty()) corners[c].normal = {-normals[i * 3], normals[i * 3 + 1], normals[i * 3 + 2]};
            // Factor and vertex colour are multiplied while still linear; ToDisplay is a curve, so
            // converting before the product would change the result.
            Vec4 linear = base;
            if (!colours.empty()) linear *= Vec4(colours[i * 4], colours[i * 4 + 1], colours[i * 4 + 2], colours[i * 4 + 3]);
            // The fourth channel carries the paint mark, so the alpha of the material and of
            // COLOR_0 goes no further than this.
            corners[c].color = {ToDisplay(linear.r), ToDisplay(linear.g), ToDisplay(linear.b), paint ? 1.0f : 0.0f};
        }
        if (normals.empty()) {
            Vec3 n = glm::cross(corners[1].position - corners[0].position, corners[2].position - corners[0].position);
            // Corners on one line give a cross product of almost zero length, which cannot be
            // normalised; up is used in its place.
            n = glm::length(n) > 1e-12f ? glm::normalize(n) : Vec3(0, 1, 0);
            for (ModelVertex& v : corners) v.normal = n;
        }
        mesh.vertices.insert(mesh.vertices.end(), corners, corners + 3);
    }
    return true;
}

// Sets the box around all corners of a mesh. An empty mesh keeps the bounds it was created with.
void FindBounds(ModelMesh& mesh)
{
    if (mesh.vertices.empty()) return;
    // Starting at a real corner rather than at zero keeps the origin out of the box when the mesh
    // lies away from it.
    mesh.boundsMin = mesh.boundsMax = mesh.vertices.front().position;
    for (const ModelVertex& v : mesh.vertices) {
        mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
        mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
    }
}

// Fills a node's position, rotation and scale from either form glTF allows, a matrix or separate
// parts. Parts that are absent keep the defaults of ModelNode. The mirroring at the end applies to
// both forms.
bool PlaceNode(const tinygltf::Node& source, ModelNode& node, std::string& fault)
{
    if (source.matrix.size() == 16) {
        Mat4 matrix;
        // Both sides store columns first, so element 12 goes to matrix[3][0], the x of the
        // translation.
        for (int i = 0; i < 16; ++i) matrix[i / 4][i % 4] = float(source.matrix[size_t(i)]);
        Vec3 skew;
        Vec4 perspective;
        // Skew and perspective are split off and dropped, as a node holds only position, rotation
        // and scale. A matrix squashed flat along an axis cannot be split and fails here.
        if (!glm::decompose(matrix, node.scale, node.rotation, node.position, skew, perspective)) {
            fault = "node '" + source.name + "' has a matrix that is no placement";
            return false;
        }
    } else {
        if (source.translation.size() == 3)
            node.position = {float(source.translation[0]), float(source.translation[1]), float(source.translation[2])};
        // glTF stores x, y, z, w, while this constructor takes w first.
        if (source.rotation.size() == 4)
            node.rotation = Quat(float(source.rotation[3]), float(source.rotation[0]), float(source.rotation[1]), float(source.rotation[2]));
        if (source.scale.size() == 3) node.scale = {float(source.scale[0]), float(source.scale[1]), float(source.scale[2])};
    }
    // Mirrored in x: a turn keeps its x part and reverses its y and z parts.
    node.position.x = -node.position.x;
    // A quarter turn about y, with w and y both 0.707, becomes one with y at -0.707. Scale needs
    // no change, because mirroring an axis does not alter the stretch along it.
    node.rotation = glm::normalize(Quat(node.rotation.w, node.rotation.x, -node.rotation.y, -node.rotation.z));
    return true;
}

}  // namespace

std::optional<Model> GltfReader::Read(const std::string& path, std::string& fault)
{
    std::error_code ec;
    // The overload with an error code reports a bad path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        fault = "no such file";
        return std::nullopt;
    }
    tinygltf::TinyGLTF loader;
    tinygltf::Model source;
    std::string error, warning;
    // The comparison is exact: only a lower-case ".glb" picks the binary loader, and other names
    // go to the text loader.
    const bool binary = std::filesystem::path(path).extension() == ".glb";
    const bool loaded = binary ? loader.LoadBinaryFromFile(&source, &error, &warning, path) : loader.LoadASCIIFromFile(&source, &error, &warning, path);
    if (!loaded) {
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        fault = "not a readable glTF file: " + (error.empty() ? std::string("unknown reason") : error);
        return std::nullopt;
    }

    Model model;
    model.name = std::filesystem::path(path).stem().string();
    // Each source mesh yields one entry in the same order, even when it has no primitives, so a
    // node's mesh number can serve as an index into model.meshes unchanged.
    for (const tinygltf::Mesh& mesh : source.meshes) {
        ModelMesh out;
        for (const tinygltf::Primitive& p : mesh.primitives)
            if (!AddPrimitive(source, p, mesh.name, out, fault)) return std::nullopt;
        FindBounds(out);
        model.meshes.push_back(std::move(out));
    }

    // A file that names no default scene gets its first one.
    int sceneIndex = source.defaultScene >= 0 ? source.defaultScene : 0;
    if (source.scenes.empty() || size_t(sceneIndex) >= source.scenes.size()) {
        fault = "it holds no scene";
        return std::nullopt;
    }
    // Marks nodes already visited. It stops a node that is its own descendant from recursing
    // forever, and refuses a node with two parents, which a single parent index could not express.
    std::vector<bool> placed(source.nodes.size(), false);
    // Adds a node and then everything below it, depth first. It is a std::function so that it can
    // call itself by name.
    std::function<bool(int, int)> add = [&](int index, int parent) {
        if (index < 0 || size_t(index) >= source.nodes.size()) {
            fault = "a node names node " + std::to_string(index) + ", which does not exist";
            return false;
        }
        if (placed[size_t(index)]) {
            fault = "node '" + source.nodes[size_t(index)].name + "' appears twice in the tree";
            return false;
        }
        placed[size_t(index)] = true;
        const tinygltf::Node& n = source.nodes[size_t(index)];
        ModelNode node;
        node.name = n.name;
        node.parent = parent;
        // A node without a mesh has -1 here, which passes and is kept as it is.
        if (n.mesh >= int(model.meshes.size())) {
            fault = "node '" + n.name + "' names mesh " + std::to_string(n.mesh) + ", which does not exist";
            return false;
        }
        node.mesh = n.mesh;
        if (!PlaceNode(n, node, fault)) return false;
        // Stored before its children are visited, so a parent's index is lower than its children's
        // and one forward pass over the list can build up placements.
        model.nodes.push_back(node);
        // An index rather than a reference, since the list may move in memory as children are
        // added.
        const int self = int(model.nodes.size()) - 1;
        for (int child : n.children)
            if (!add(child, self)) return false;
        return true;
    };
    // Only nodes reachable from this scene's roots are added; a root is marked by parent -1.
    for (int root : source.scenes[size_t(sceneIndex)].nodes)
        if (!add(root, -1)) return std::nullopt;
    if (model.nodes.empty()) {
        fault = "its scene has no nodes";
        return std::nullopt;
    }
    return model;
}

}  // namespace engine
