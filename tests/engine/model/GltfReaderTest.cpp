/*
 * Checks the glTF reader against small binary files written on the spot. A TestFile starts out as
 * a valid document with one triangle and two nodes; a test may alter its JSON or its buffer before
 * Write turns both into a file, which Read then loads as a model or refuses with a fault text. The
 * tests cover the mirrored axes, the colours and the wording for several kinds of broken file.
 */
#include "engine/model/GltfReader.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace engine;
using nlohmann::json;

namespace {

// A small model file made here: one triangle (its corners 0..2 by 16-bit indices), an
// optional material, and the nodes given.
struct TestFile {
    json doc;
    std::vector<unsigned char> bin;
    // Write is const yet has to remember each path for the destructor, hence mutable.
    mutable std::vector<std::string> written;

    ~TestFile()
    {
        // With an error_code, remove reports a failure instead of throwing, which a destructor
        // must not do. Removing the folder simply fails while another file is still in it.
        std::error_code ignored;
        for (const std::string& path : written) {
            std::filesystem::remove(path, ignored);
            std::filesystem::remove(std::filesystem::path(path).parent_path(), ignored);   // once it is empty
        }
    }

    TestFile()
    {
        const float corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
        const uint16_t indices[] = {0, 1, 2, 0};   // the fourth pads the buffer to four bytes
        // 36 bytes of corners and 8 of indices make 44; the buffer views below start at 0 and 36
        // to match, and the second leaves out the padding.
        bin.resize(sizeof corners + sizeof indices);
        std::memcpy(bin.data(), corners, sizeof corners);
        std::memcpy(bin.data() + sizeof corners, indices, sizeof indices);
        // nlohmann::json makes an object of a braced list whose elements are all pairs starting
        // with a string, and an array of other lists. The extra braces around a single mesh or
        // material are therefore what makes it an array of one.
        doc = {
            {"asset", {{"version", "2.0"}}},
            {"scene", 0},
            {"scenes", {{{"nodes", {0}}}}},
            {"nodes", {{{"name", "Body"}, {"mesh", 0}, {"children", {1}}},
                       {{"name", "Arm"}, {"translation", {1, 2, 3}}, {"rotation", {0, 0.7071068, 0, 0.7071068}}}}},
            {"meshes", {{{"name", "Body"}, {"primitives", {{{"attributes", {{"POSITION", 0}}}, {"indices", 1}, {"material", 0}}}}}}},
            {"materials", {{{"name", "PaintShirt"}, {"pbrMetallicRoughness", {{"baseColorFactor", {0.2140411, 0.2140411, 0.2140411, 1}}}}}}},
            {"accessors", {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}, {"min", {0, 0, 0}}, {"max", {1, 1, 0}}},
                           {{"bufferView", 1}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}}}},
            {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}}, {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 6}}}},
            {"buffers", {{{"byteLength", bin.size()}}}},
        };
    }

    // Written as a binary glTF: header, the JSON chunk, the buffer chunk.
    std::string Write(const std::string& name) const
    {
        // A chunk of binary glTF has to end on a multiple of four bytes, and JSON is padded with
        // spaces. The buffer needs no padding here, being 44 bytes long.
        std::string text = doc.dump();
        while (text.size() % 4) text += ' ';
        // In a folder of this process's own: two suites running at once must not read each other's file.
        const auto folder = std::filesystem::temp_directory_path() / ("gltf-reader-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        const auto path = (folder / ("gltf-reader-test-" + name + ".glb")).string();
        std::ofstream out(path, std::ios::binary);
        auto word = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        word(0x46546C67);
        word(2);
        // The total counts the 12 bytes of the header and, ahead of each chunk, 8 bytes for its
        // length and type.
        word(uint32_t(12 + 8 + text.size() + 8 + bin.size()));
        word(uint32_t(text.size()));
        word(0x4E4F534A);
        out.write(text.data(), std::streamsize(text.size()));
        word(uint32_t(bin.size()));
        word(0x004E4942);
        out.write(reinterpret_cast<const char*>(bin.data()), std::streamsize(bin.size()));
        written.push_back(path);
        // The stream closes as it goes out of scope here, so the file is complete before the
        // caller reads it.
        return path;
    }
};

TEST(GltfReader, ReadsThePartsMirroredIntoTheGameAxesWithTheirColours)
{
    std::string fault;
    // The temporary TestFile lives to the end of this statement, so its file is there while Read
    // runs and gone afterwards.
    auto model = GltfReader::Read(TestFile().Write("good"), fault);
    ASSERT_TRUE(model) << fault;
    EXPECT_EQ(model->name, "gltf-reader-test-good");
    ASSERT_EQ(model->nodes.size(), 2u);
    EXPECT_EQ(model->nodes[0].name, "Body");
    // Parents and meshes are indices with -1 for none: Body is the root and has mesh 0, Arm hangs
    // under node 0 and has no mesh.
    EXPECT_EQ(model->nodes[0].parent, -1);
    EXPECT_EQ(model->nodes[0].mesh, 0);
    EXPECT_EQ(model->nodes[1].name, "Arm");
    EXPECT_EQ(model->nodes[1].parent, 0);
    EXPECT_EQ(model->nodes[1].mesh, -1);
    EXPECT_EQ(model->FindNode("Arm"), 1);
    EXPECT_EQ(model->FindNode("Leg"), -1);

    // x mirrored: a part 1 m to the file's +x stands at the game's -x, and a quarter
    // turn about y turns the other way.
    EXPECT_EQ(model->nodes[1].position, Vec3(-1, 2, 3));
    // The file's rotation is a quarter turn about y that takes +z to +x; mirrored, it has to take
    // +z to -x.
    const Vec3 turned = model->nodes[1].rotation * Vec3(0, 0, 1);
    EXPECT_NEAR(turned.x, -1, 1e-5);
    EXPECT_NEAR(turned.z, 0, 1e-5);

    ASSERT_EQ(model->meshes.size(), 1u);
    const ModelMesh& mesh = model->meshes[0];
    ASSERT_EQ(mesh.vertices.size(), 3u);
    // The file's second corner (1, 0, 0) keeps its place in the list and only changes sign in x,
    // so the bounds run from x = -1 to 0.
    EXPECT_EQ(mesh.vertices[1].position, Vec3(-1, 0, 0));
    EXPECT_EQ(mesh.boundsMin, Vec3(-1, 0, 0));
    EXPECT_EQ(mesh.boundsMax, Vec3(0, 1, 0));
    // No normals in the file: each triangle's own, facing the same way once mirrored.
    for (const ModelVertex& v : mesh.vertices) {
        // The triangle lies in the plane z = 0, so its normal runs along z; the sign is left open
        // here.
        EXPECT_NEAR(std::fabs(v.normal.z), 1, 1e-6);
        // The linear 0.214 of the material is the display grey 0.5; "Paint" tints it.
        EXPECT_NEAR(v.color.r, 0.5f, 0.002f);
        // Alpha carries the tint mark: 1 for this material, 0 for one whose name does not ask for
        // it, as the next test expects.
        EXPECT_EQ(v.color.a, 1.0f);
    }
}

TEST(GltfReader, ColoursOfOtherMaterialsAreTheirOwn)
{
    TestFile file;
    // Only the name changes, so the name alone decides the alpha.
    file.doc["materials"][0]["name"] = "Rubber";
    std::string fault;
    auto model = GltfReader::Read(file.Write("rubber"), fault);
    ASSERT_TRUE(model) << fault;
    EXPECT_EQ(model->meshes[0].vertices[0].color.a, 0.0f);
}

TEST(GltfReader, NamesWhatIsWrongWithABrokenFile)
{
    struct Case {
        const char* name;
        std::function<void(TestFile&)> spoil;
        const char* fault;
    };
    // Byte 36 + 4 belongs to the third index, which becomes 7 where 2 is the highest allowed. A
    // count of 30 corners needs 30 x 12 = 360 bytes from a view of 36. The node case makes Arm the
    // parent of its own parent.
    const Case cases[] = {
        {"index past the corners", [](TestFile& f) { f.bin[36 + 4] = 7; }, "an index (7) points past the last of 3 corners"},
        {"lines", [](TestFile& f) { f.doc["meshes"][0]["primitives"][0]["mode"] = 1; }, "only triangle lists are drawn"},
        {"no positions", [](TestFile& f) { f.doc["meshes"][0]["primitives"][0]["attributes"] = {{"NORMAL", 0}}; }, "has no POSITION"},
        {"accessor past its buffer", [](TestFile& f) { f.doc["accessors"][0]["count"] = 30; }, "runs past the end of its buffer"},
        {"a node twice", [](TestFile& f) { f.doc["nodes"][1]["children"] = {0}; }, "appears twice in the tree"},
        {"no scene", [](TestFile& f) { f.doc.erase("scenes"); f.doc.erase("scene"); }, "holds no scene"},
    };
    for (const Case& c : cases) {
        // A fresh file for each case, so that one case's damage does not carry over to the next.
        TestFile file;
        c.spoil(file);
        std::string fault;
        EXPECT_FALSE(GltfReader::Read(file.Write("broken"), fault)) << c.name;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << c.name << ": " << fault;
    }

    std::string fault;
    EXPECT_FALSE(GltfReader::Read("/nonexistent/model.glb", fault));
    EXPECT_EQ(fault, "no such file");
    const auto garbage = (std::filesystem::temp_directory_path() / "gltf-reader-test-garbage.glb").string();
    // The unnamed stream closes at the end of the statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(garbage) << "not a model at all";
    EXPECT_FALSE(GltfReader::Read(garbage, fault));
    // rfind from position 0 asks whether the text starts this way; what follows the prefix is left
    // open.
    EXPECT_EQ(fault.rfind("not a readable glTF file: ", 0), 0u) << fault;
}

}  // namespace
